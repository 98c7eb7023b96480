#pragma once

#include "contracts/Singleton.h"
#include "gameplay/items/ObjectPoolItem.h"
#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

/// Pools of inactive copies of templates, one pool per entry of `_prefabsToPool` (the
/// entry's position is the pool index). The game expects 21 pools: 0 the money pickup,
/// 1 to 20 the item types as `PrefabFactory` maps them.
///
/// The pooler owns every copy; callers borrow them. A copy is free while it is not active
/// in the hierarchy: borrowers activate what they take and give it back by deactivating it
/// (after making it a child of the pooler's object again). Pools are filled when the pooler
/// wakes and grow only when exhausted; nothing is destroyed during play.
class ObjectPooler : public Singleton<ObjectPooler> {
public:
    void Awake() override;

    /// A free object of pool aIndex, still inactive and wherever it was given back (under
    /// the pooler). The search starts after the slot handed out last and skips that slot;
    /// when no other slot is free a dynamic pool grows by one copy, a fixed one gives
    /// nullptr. An index outside the pool list is logged and gives nullptr.
    [[nodiscard]] Engine::GameObject* GetPooledObject(int aIndex);
    /// Every object of pool aIndex, free or in use, in slot order; empty for a bad index.
    [[nodiscard]] const std::vector<Engine::Handle<Engine::GameObject>>& GetAllPooledObjects(int aIndex) const;
    /// Appends a pool of max(aSize, 2) copies of aPrefab that grows when aExp; returns its index.
    int AddObject(Engine::GameObject* aPrefab, int aSize, bool aExp);

    [[nodiscard]] int PoolCount() const noexcept { return static_cast<int>(_pooledPrefabsList.size()); }

    static void Describe(Engine::TypeBuilder<ObjectPooler>& aType) { aType.Field("_prefabsToPool", &ObjectPooler::_prefabsToPool); }

private:
    using Pool = std::vector<Engine::Handle<Engine::GameObject>>;

    void BuildPool(const ObjectPoolItem& aEntry);
    /// A new free copy of aPrefab under the pooler; nullptr (logged) without a template.
    Engine::GameObject* MakeCopy(const ObjectPoolItem& aEntry);
    [[nodiscard]] bool IsValidIndex(int aIndex) const noexcept { return aIndex >= 0 && aIndex < PoolCount(); }

    std::vector<ObjectPoolItem> _prefabsToPool;
    std::vector<Pool> _pooledPrefabsList;
    std::vector<int> _positions; ///< per pool, the slot handed out last
};
