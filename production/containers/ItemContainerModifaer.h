#pragma once

#include "contracts/LoopInterfaces.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/TypeRegistry.h"
#include "production/containers/IGrowing.h"
#include "production/containers/IModifaerItemContainer.h"

#include <vector>

class ItemContainer;

/// Turns an `ItemContainer` into a growing source (a plant bed): each harvest yields one
/// item, hides the ripe produce and closes the source for `_delayTime` seconds while the
/// growth animations play; then the produce shows again and the trigger reopens.
///
/// While regrowing the source's trigger is off, so carriers standing in it get no stays and
/// start no exchange; they are told again (an enter) when it reopens. Driven by the stage
/// loop: `Run` counts the regrowth down once per frame.
class ItemContainerModifaer : public Engine::Behaviour, public IModifaerItemContainer, public IUpdateRun {
public:
    /// A harvest: closes the source, starts the regrowth and hands aInteractor one item from
    /// aItemContainer; true when the carrier took it.
    bool ModifyInteraction(Interactor& aInteractor, ItemContainer& aItemContainer) override;
    /// The regrowth timer: the source reopens in the first frame the countdown goes below 0.
    void Run() override;
    /// Reopens: the container interacts again, the trigger is on and the produce shows.
    void EnableInteracting();
    /// Closes: regrowing, trigger off.
    void DisableInteracting();

    [[nodiscard]] bool IsInteracting() const noexcept { return _isInteracting; }
    /// Seconds of regrowth left.
    [[nodiscard]] float CurrentTime() const noexcept { return _currentTime; }
    [[nodiscard]] float DelayTime() const noexcept { return _delayTime; }

    void AddCached() override;
    void RemoveCached() override;
    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<ItemContainerModifaer>& aType)
    {
        aType.Field("_mainGrowingObject", &ItemContainerModifaer::_mainGrowingObject)
            .Field("_items", &ItemContainerModifaer::_items)
            .Field("_delayTime", &ItemContainerModifaer::_delayTime)
            .Method("EnableInteracting", &ItemContainerModifaer::EnableInteracting)
            .Method("DisableInteracting", &ItemContainerModifaer::DisableInteracting);
    }

private:
    Engine::GameObject* _mainGrowingObject = nullptr;
    IGrowing* _growing = nullptr;
    std::vector<Engine::GameObject*> _items;
    std::vector<IGrowing*> _growingsList;
    Engine::Collider* _collider = nullptr;
    ItemContainer* _container = nullptr;
    float _delayTime = 0.0f; ///< seconds of regrowth after each harvest
    bool _isInteracting = false;
    float _currentTime = 0.0f;
};
