#pragma once

#include "gameplay/inventory/IInteractable.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <vector>

class Item;
class TrashBoxAnimation;
class UI_ContainerItemType;

/// A bin that swallows any carried item, one per exchange, for nothing. The item falls to
/// `_itemOrigin` (0.125 s) and goes back to the pool as it arrives; the box bounces and
/// plays its effect. Of the carried items the box takes the one of the lowest `ItemType`
/// value first (the top-most of that type), wherever it sits in the stack.
class TrashBox : public Engine::Behaviour, public IInteractable {
public:
    /// Seconds an item falls into the box.
    static constexpr float FallDuration = 0.125f;

    /// False when aInteractor carries nothing; otherwise takes one item as described above.
    /// Writes a verbose log line "Interact" and one per type tried.
    bool Interact(Interactor& aInteractor) override;
    /// Bounces, plays the effect and lets aItem fall in; the fall before it is completed.
    void AddItem(Item& aItem);
    /// aItem back to the pool and off the list of falling items.
    void RemoveItem(Item& aItem);

    /// Items on their way in.
    [[nodiscard]] const std::vector<Item*>& CurrentItems() const noexcept { return _currentItems; }

    void Awake() override;

    static void Describe(Engine::TypeBuilder<TrashBox>& aType);

private:
    Engine::Transform* _itemOrigin = nullptr; ///< the drop point
    Engine::ParticleSystem* _effect = nullptr;
    TrashBoxAnimation* _trashBoxAnimation = nullptr;
    std::vector<Item*> _currentItems;
    UI_ContainerItemType* _containerItemType = nullptr;
    Engine::Tween _movementTween;
};
