#pragma once

#include "contracts/ItemType.h"
#include "gameplay/items/IUpgradeable.h"
#include "gameplay/items/ItemStageData.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <vector>

/// A pooled piece of produce or product of one `ItemType`, raised through the stages of
/// `_data` (stage 0 first); each stage shows its own child and adds its `Cost` to the price.
///
/// Invariant after `Reset` or an upgrade: exactly the current stage's `Origin` is active and
/// the item's collider has that stage's centre and size. The collider is what stacks,
/// trays and machines measure, so templates put the `Item` before the collider: machines
/// take an object's first behaviour as the upgradeable one.
///
/// Owned by the `ObjectPooler`; never destroyed during play. It keeps its stage and price
/// while it is free in the pool.
class Item : public Engine::Behaviour, public IUpgradeable {
public:
    [[nodiscard]] ItemType Type() const noexcept { return _type; }
    [[nodiscard]] int CurrentStage() const noexcept { return _currentStage; }
    /// The sale value: stage 0's cost plus the cost of every upgrade since the last reset.
    [[nodiscard]] int FinalCost() const noexcept { return _finalCost; }
    /// Number of stages (the length of the stage table).
    [[nodiscard]] int StageCount() const noexcept { return static_cast<int>(_data.size()); }
    /// Money stage aStage adds to the price; 0 outside the stage table.
    [[nodiscard]] int StageCost(int aStage) const noexcept
    {
        return aStage >= 0 && aStage < StageCount() ? _data[static_cast<size_t>(aStage)].Cost : 0;
    }
    [[nodiscard]] Engine::BoxCollider* Collider() const noexcept { return _collider; }

    /// Back to stage 0 and its price.
    void Reset();
    /// Raises the item to the absolute stage aLevel (a machine's stage; the same stage again
    /// adds its cost again). Refused (false, nothing changed) once the item is at its last
    /// stage, and for a level outside the stage table.
    bool TryUpgrade(int aLevel) override;

    void Start() override;

    static void Describe(Engine::TypeBuilder<Item>& aType)
    {
        aType.Field("_collider", &Item::_collider).Field("_data", &Item::_data).Field("_type", &Item::_type);
    }

private:
    void ApplyStageCollider(int aStage);
    void PopIn(Engine::GameObject& aPart);

    Engine::BoxCollider* _collider = nullptr;
    std::vector<ItemStageData> _data;
    ItemType _type = ItemType::Bakery_Cake;
    int _currentStage = 0;
    int _finalCost = 0;
    Engine::Tween _tween;
    bool _hasStage = false; ///< a reset or upgrade has set the stage (the first frame then keeps it)
};
