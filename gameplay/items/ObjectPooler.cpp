/*
 * Fills pools with inactive copies of templates and lends them out by index. Three lists run in
 * step: entry i of _prefabsToPool describes pool i of _pooledPrefabsList, and _positions[i] is
 * where its last search ended. Awake and AddObject both add pools through BuildPool, which keeps
 * the indexes matched.
 */
#include "gameplay/items/ObjectPooler.h"

#include "platform/log/LogConsole.h"
#include "platform/scene/Instantiate.h"

#include <algorithm>
#include <string>

void ObjectPooler::Awake()
{
    Singleton<ObjectPooler>::Awake();
    if (IsDuplicate())
        return;
    _pooledPrefabsList.clear();
    _positions.clear();
    _pooledPrefabsList.reserve(_prefabsToPool.size());
    _positions.reserve(_prefabsToPool.size());
    for (const ObjectPoolItem& entry : _prefabsToPool)
        BuildPool(entry);
}

void ObjectPooler::BuildPool(const ObjectPoolItem& aEntry)
{
    // The pool and its position are added before any copy is made, so a missing template leaves an
    // empty pool and later indexes do not shift.
    _pooledPrefabsList.emplace_back();
    _positions.push_back(0);
    Pool& pool = _pooledPrefabsList.back();
    pool.reserve(static_cast<size_t>(std::max(aEntry.InitialCount, 0)));
    for (int i = 0; i < aEntry.InitialCount; ++i) {
        Engine::GameObject* copy = MakeCopy(aEntry);
        if (copy == nullptr)
            return;
        pool.emplace_back(copy);
    }
}

Engine::GameObject* ObjectPooler::MakeCopy(const ObjectPoolItem& aEntry)
{
    if (aEntry.Prefab == nullptr) {
        // The index is worked out from the entry's address, so aEntry must be an element of
        // _prefabsToPool, not a copy.
        Engine::LogConsole::LogError("ObjectPooler " + gameObject().name() + ": pool " +
                                     std::to_string(&aEntry - _prefabsToPool.data()) + " has no template");
        return nullptr;
    }
    Engine::GameObject& copy = Engine::Instantiate(*aEntry.Prefab, &transform());
    copy.SetActive(false);
    return &copy;
}

Engine::GameObject* ObjectPooler::GetPooledObject(int aIndex)
{
    if (!IsValidIndex(aIndex)) {
        Engine::LogConsole::LogError("ObjectPooler: no pool " + std::to_string(aIndex) + " (there are " + std::to_string(PoolCount()) +
                                     ")");
        return nullptr;
    }
    Pool& pool = _pooledPrefabsList[static_cast<size_t>(aIndex)];
    const int size = static_cast<int>(pool.size());
    int& position = _positions[static_cast<size_t>(aIndex)];
    // The slots form a ring: with size 4 and position 2 the order is 3, 0, 1. A pool of one has
    // nothing to try and goes straight to the growth step.
    for (int step = 1; step < size; ++step) {
        const int slot = (position + step) % size;
        Engine::GameObject* object = pool[static_cast<size_t>(slot)].Get();
        if (object != nullptr && !object->activeInHierarchy()) {
            position = slot;
            return object;
        }
    }
    const ObjectPoolItem& entry = _prefabsToPool[static_cast<size_t>(aIndex)];
    if (!entry.IsDynamic)
        return nullptr;
    Engine::GameObject* grown = MakeCopy(entry);
    if (grown != nullptr)
        pool.emplace_back(grown);
    return grown;
}

const std::vector<Engine::Handle<Engine::GameObject>>& ObjectPooler::GetAllPooledObjects(int aIndex) const
{
    static const Pool empty;
    if (!IsValidIndex(aIndex))
        return empty;
    return _pooledPrefabsList[static_cast<size_t>(aIndex)];
}

int ObjectPooler::AddObject(Engine::GameObject* aPrefab, int aSize, bool aExp)
{
    // At least two copies, because the search skips the last slot and finds nothing in a pool of
    // one.
    _prefabsToPool.emplace_back(aPrefab, std::max(aSize, 2), aExp);
    BuildPool(_prefabsToPool.back());
    return PoolCount() - 1;
}
