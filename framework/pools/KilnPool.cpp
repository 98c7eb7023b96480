/*
 * Keeps the running world's pools in one store and serves objects from them by template name. Add
 * builds a container from a preset item and appends it; the Get overloads look the container up,
 * take a copy from it and hand back its game object. The pools are reached through Store(), so a
 * call acts on whichever world is current at that moment. SetParent affects only pools added after
 * it, since the parent is read when a pool is created.
 */
#include "framework/pools/KilnPool.h"

#include "framework/A.h"
#include "platform/core/World.h"

#include <memory>
#include <string>

namespace Kiln::Pools {
namespace {

/// The pools belong to the world: they refer to its objects and end with it.
class KilnPoolStore final : public Engine::WorldService {
public:
    explicit KilnPoolStore(Engine::World&) {}
    // Clearing runs each container's destructor, which unhooks the copies still tied to it, so
    // none is left pointing at a pool that is gone.
    void OnWorldEnding() override { pools.clear(); }

    Engine::Handle<Engine::Transform> parent;
    // Held by unique_ptr so that a container's address survives growth of the vector: its copies
    // keep a raw pointer to it.
    std::vector<std::unique_ptr<KilnPoolContainer>> pools;
};

KilnPoolStore& Store() { return Engine::World::Current().Service<KilnPoolStore>(); }

} // namespace

void KilnPool::SetParent(Engine::Transform* aParent) { Store().parent = aParent; }

void KilnPool::Add(const KilnPoolPreset::Item& aSource)
{
    KilnPoolStore& store = Store();
    const std::string name = aSource.prefab != nullptr ? aSource.prefab->name() : std::string();
    Engine::Transform* parent = store.parent.Get();
    Engine::GameObject& holder = parent != nullptr ? Engine::GameObject::Create(name, *parent) : Engine::GameObject::Create(name);
    store.pools.push_back(std::make_unique<KilnPoolContainer>(aSource, &holder.transform()));
}

Engine::GameObject* KilnPool::Get(std::string_view aName)
{
    KilnPoolContainer* pool = GetContainer(aName);
    if (pool == nullptr) {
        A::Editor::Warning("Can't find the `" + std::string(aName) + "` in the pool!", "KilnPool");
        return nullptr;
    }
    KilnPoolable* poolable = pool->Get();
    return poolable != nullptr ? &poolable->gameObject() : nullptr;
}

Engine::GameObject* KilnPool::Get(std::string_view aName, Engine::Vector3 aPosition)
{
    Engine::GameObject* object = Get(aName);
    if (object != nullptr)
        object->transform().SetPosition(aPosition);
    return object;
}

Engine::GameObject* KilnPool::Get(std::string_view aName, Engine::Vector3 aPosition, Engine::Quaternion aRotation)
{
    Engine::GameObject* object = Get(aName);
    if (object != nullptr) {
        // Get has already run the extraction callbacks and activated the object, so those still
        // see the pose it had before this move.
        object->transform().SetPosition(aPosition);
        object->transform().SetRotation(aRotation);
    }
    return object;
}

KilnPoolContainer* KilnPool::GetContainer(std::string_view aName)
{
    // The search runs in creation order, so of two pools with the same name only the earlier one
    // is found.
    for (const auto& pool : Store().pools)
        if (pool->name == aName)
            return pool.get();
    return nullptr;
}

std::vector<std::string> KilnPool::GetPoolNames()
{
    std::vector<std::string> names;
    for (const auto& pool : Store().pools)
        names.push_back(pool->name);
    return names;
}

void KilnPool::DebugInfo()
{
    // Initial copies count as growth: a pool with initialSize 3 that never ran empty is still
    // reported with 3.
    for (const auto& pool : Store().pools)
        if (pool->GrowCount() > 0)
            A::LogForce("Pool `" + pool->name + "` grew by " + std::to_string(pool->GrowCount()), "KilnPool");
}

std::vector<KilnPoolContainer*> KilnPool::Pools()
{
    std::vector<KilnPoolContainer*> pools;
    for (const auto& pool : Store().pools)
        pools.push_back(pool.get());
    return pools;
}

} // namespace Kiln::Pools
