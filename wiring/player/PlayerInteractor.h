#pragma once

#include "contracts/ISwitchable.h"
#include "gameplay/inventory/Interactor.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/screens/ingame/IPlayerInventory.h"

#include <cstdint>
#include <vector>

class IInteractable;
class UI_ActionBar;

namespace Engine {
class Collider;
class GameObject;
} // namespace Engine

/// The player's carrier: carries items like every `Interactor` and reacts to the triggers
/// it walks into. Every item exchange waits for one fill of the action bar
/// (`_interactionDelay` seconds): while the player stays in an `IInteractable`'s trigger
/// and the object's precondition holds, a fill starts; when it completes one `Interact`
/// runs; the next physics step in the trigger starts the next fill. Only one fill runs at
/// a time. Leaving an object's trigger or that object refusing (its precondition fails)
/// drops that object's fill, never the fill another object in reach is timing; `Disable`
/// drops any. A dropped fill moves no item.
///
/// What counts as being in a trigger. The physics world also reports to this component
/// the overlaps of every collider under the player's body (carried items, the magnet),
/// pair by pair. The interactor folds those reports into one membership per trigger: a
/// trigger counts while the body's own collider (the first collider on this object)
/// touches it, with one enter, one stay per physics step and one exit; colliders of the
/// player's own hierarchy never count.
///
/// The object that decides a rule is the other collider's object; each rule looks up the
/// component it needs there (the first one of its type).
///
/// The in-game display's drop button follows the carrying: shown on every pick-up, hidden
/// once nothing is carried; the button clears the stack through `IPlayerInventory`.
class PlayerInteractor : public Interactor, public ISwitchable, public Brindle::IPlayerInventory {
public:
    /// Triggers count again.
    void Enable() override;
    /// Every trigger rule is skipped; a running fill is dropped.
    void Disable() override;

    /// Shows the drop button, then adds as every interactor does.
    Item* AddToInventory(Item& aItem) override;
    /// Removes as every interactor does; hides the drop button once nothing is carried.
    Item* RemoveFromInventory(ItemType aType, bool aIsPlacedInPool, int aStage) override;
    /// Every carried item goes back to the pool; the drop button hides. The drop button
    /// of the in-game display calls this.
    void ClearInventory() override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Forgets the triggers no collider of the player reported in the last physics step.
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& aOther) override;
    void OnTriggerStay(Engine::Collider& aOther) override;
    void OnTriggerExit(Engine::Collider& aOther) override;

    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }
    /// True while an exchange's fill runs.
    [[nodiscard]] bool IsInteracting() const noexcept { return _isInteracting; }
    /// Seconds per item exchange.
    [[nodiscard]] float InteractionDelay() const noexcept { return _interactionDelay; }
    /// Seconds of an area's fill before it starts taking money.
    [[nodiscard]] float UnlockDelay() const noexcept { return _unlockDelay; }
    /// The state last asked of the in-game display's drop button.
    [[nodiscard]] bool IsDropButtonShown() const noexcept { return _isDropButtonShown; }
    /// The number of triggers the player stands in.
    [[nodiscard]] int TriggerCount() const noexcept { return static_cast<int>(_triggers.size()); }

    static void Describe(Engine::TypeBuilder<PlayerInteractor>& aType);

private:
    /// A trigger the body stands in.
    struct Presence {
        Engine::Handle<Engine::Collider> collider;
        IInteractable* interactable = nullptr; ///< looked up once, on entering
        int64_t lastSeen = 0;                  ///< the physics step of its last report
        int64_t lastStay = 0;                  ///< the physics step of its last enter or stay rule
    };

    // Membership: the physics world's pair reports folded into one per trigger.
    void Track(Engine::Collider& aOther);
    [[nodiscard]] bool IsOwn(const Engine::Collider& aOther) const;
    [[nodiscard]] bool BodyTouches(const Engine::Collider& aOther) const;
    [[nodiscard]] int IndexOf(const Engine::Collider& aOther) const;
    void Leave(int aIndex);

    // The rules.
    void Enter(Engine::GameObject& aObject);
    void Stay(const Presence& aPresence);
    void Exit(Engine::GameObject& aObject);

    // The exchange timer.
    [[nodiscard]] bool IsExchangePossible(IInteractable& aInteractable) const;
    void StartExchange(const Presence& aPresence);
    void CompleteExchange();
    /// Drops the running fill and frees the interactor.
    void CancelExchange();
    [[nodiscard]] UI_ActionBar* ActionBar() const;

    // Preconditions of the exchange partners.
    [[nodiscard]] bool CanTakeFromItemContainer() const;
    /// Conveyor ends: a Pickup end needs an item and room, a Place end a carried item of
    /// its type whose top-most one is at stage 0.
    [[nodiscard]] bool CanExchangeWithConveyorContainer(IInteractable& aInteractable) const;
    /// Customer counters need a carried item of their type (a closed counter refuses in
    /// its own Interact and lifts its trigger out of reach).
    [[nodiscard]] bool CanHandToCustomerContainer(IInteractable& aInteractable) const;

    // Rules of stage objects that arrive with their own subsystems.
    /// Pay point: show its fill bar; when the area has one (the player holds money), fill
    /// it over _unlockDelay with the area's start-depositing as completion and play the
    /// bar's enter animation.
    void EnterPayPoint(Engine::GameObject& aObject);
    /// Pay point: hide its fill bar with the exit animation, stop depositing.
    void ExitPayPoint(Engine::GameObject& aObject);
    /// Advert offer: show its rewarded-unlock panel (offers are not on the stage yet).
    void EnterAdvertOffer(Engine::GameObject& aObject);
    /// Advert offer: hide its rewarded-unlock panel.
    void ExitAdvertOffer(Engine::GameObject& aObject);
    /// Floor button: press it (boost on).
    void PressFloorButton(Engine::GameObject& aObject);
    /// Floor button: release it (boost off).
    void ReleaseFloorButton(Engine::GameObject& aObject);
    /// The in-game display's drop button; the state is kept here also without a display.
    void ShowDropButton(bool aShow);

    float _interactionDelay = 1.0f; ///< seconds per item exchange
    float _unlockDelay = 2.0f;      ///< seconds of a pay point's fill before it takes money
    bool _isEnabled = true;
    bool _isInteracting = false;
    bool _isDropButtonShown = false;
    bool _hasReportedMissingBar = false;
    int64_t _step = 0; ///< physics steps counted by FixedUpdate
    Engine::Collider* _collider = nullptr;            ///< the body's own collider
    Engine::Handle<Engine::Collider> _exchangeTrigger; ///< the trigger of the running exchange
    std::vector<Presence> _triggers;
};
