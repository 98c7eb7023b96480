#pragma once

#include "contracts/AssistantTargets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

class ConveyorContainer;
class IManufacturer;
class Item;

/// Runs an animal pen: every `_containerCheckDelay` seconds it checks for feed on the feed
/// tray and room on the produce tray; with both, the animal eats for `_productionDelay`
/// seconds, the last placed feed item moves to `_originPosition` (0.125 s) and is eaten,
/// and one product of the species (`IManufacturer` on the same object) lands on the
/// produce tray. One feed item makes one product; a full produce tray stops production.
///
/// The production routine runs while the pen's object is active: deactivating it stops
/// the routine, and `Initialize` (before the first frame, and after the unlock animation)
/// stops it and starts it anew, so exactly one runs. Assistants read the pen as an
/// IAssistantPen: its feed and produce trays, its species' product and the produce limit.
class Animal : public Engine::Behaviour, public IAssistantPen {
public:
    /// Seconds the eaten feed item takes to reach `_originPosition`.
    static constexpr float FeedMoveDuration = 0.125f;
    /// Seconds of the unlock animation's bounce back to full size.
    static constexpr float UnlockDuration = 1.0f;

    /// Delays back to the base values, both trays limited (and their grids reset), the
    /// production routine restarted. Does nothing but log when a tray or the species is missing.
    void Initialize();
    /// For an unlock event: from zero back to the pen's scale (1 s, bounce), then Initialize.
    void PlayUnlockAnimation();

    [[nodiscard]] ConveyorContainer* StartContainer() const noexcept { return _startContainer; }
    [[nodiscard]] ConveyorContainer* FinishContainer() const noexcept { return _endContainer; }
    [[nodiscard]] IManufacturer* Manufacturer() const noexcept { return _manufacturer; }
    [[nodiscard]] int MaximumNumberInputItems() const noexcept { return _maximumNumberInputItems; }
    [[nodiscard]] int MaximumNumberOutputItems() const noexcept { return _maximumNumberOutputItems; }
    /// True while the production routine runs.
    [[nodiscard]] bool IsProducing() const noexcept { return _businessCoroutine.IsRunning(); }
    /// True from the start of the eating wait until the product is on the tray.
    [[nodiscard]] bool IsEating() const noexcept { return _isEating; }

    [[nodiscard]] IAssistantTray* FeedTray() const override;
    [[nodiscard]] IAssistantTray* ProduceTray() const override;
    /// The species' product; the default item type without an IManufacturer (Initialize
    /// reports that).
    [[nodiscard]] ItemType ProductType() const override;
    [[nodiscard]] int MaximumOutputItems() const noexcept override { return _maximumNumberOutputItems; }

    void Start() override;
    void OnDisable() override;

    static void Describe(Engine::TypeBuilder<Animal>& aType);

private:
    Engine::Routine Business();
    [[nodiscard]] bool CanProduce() const;
    /// Eats aFeed and puts one product on the produce tray.
    void Produce(Item& aFeed);
    void StopEating();

    ConveyorContainer* _startContainer = nullptr; ///< the feed tray (Place)
    ConveyorContainer* _endContainer = nullptr;   ///< the produce tray (Pickup)
    Engine::Transform* _originPosition = nullptr; ///< where feed is eaten and produce appears
    float _containerCheckDelay = 1.0f;            ///< seconds between checks
    float _currentContainerCheckDelay = 1.0f;
    float _productionDelay = 0.0f; ///< seconds of eating per product; set in data
    float _currentProductionDelay = 0.0f;
    int _maximumNumberInputItems = 0;  ///< the feed tray's limit
    int _maximumNumberOutputItems = 0; ///< the produce tray's limit
    IManufacturer* _manufacturer = nullptr;
    Engine::RoutineHandle _businessCoroutine;
    Engine::Tween _feedTween;
    Engine::Tween _unlockTween;
    bool _isEating = false;
};
