/*
 * Turns an item type into a pool index by table and borrows a free object from that pool, logging
 * a failure with the name the caller gave. SpawnItem goes through the header's Spawn template,
 * which calls SpawnObject and then looks up the component.
 */
#include "gameplay/items/PrefabFactory.h"

#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "platform/log/LogConsole.h"

#include <array>
#include <string>

namespace {

/// Pool index per item type value; index 0 of the pooler is the money pickup.
constexpr std::array<int, ItemTypeCount> PoolIndexByType{1,  2,  3,  4,  5,  6,  7,  8,  9,  11,
                                                         10, 12, 13, 14, 15, 19, 17, 18, 16, 20};

} // namespace

// Value 9 gives pool 11 and value 10 gives pool 10. A value of -1 gives 0, as the range check
// comes before the cast to size_t.
int PrefabFactory::PoolIndexOf(ItemType aType) noexcept
{
    const auto value = static_cast<int32_t>(aType);
    if (value < 0 || value >= ItemTypeCount)
        return 0;
    return PoolIndexByType[static_cast<size_t>(value)];
}

Item* PrefabFactory::SpawnItem(ItemType aType) { return Spawn<Item>(PoolIndexOf(aType), ItemTypeName(aType)); }

Engine::GameObject* PrefabFactory::SpawnObject(int aPoolIndex, std::string_view aWhat)
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (pooler == nullptr) {
        Engine::LogConsole::LogError("PrefabFactory: no ObjectPooler to spawn " + std::string(aWhat) + " from");
        return nullptr;
    }
    Engine::GameObject* object = pooler->GetPooledObject(aPoolIndex);
    if (object == nullptr)
        Engine::LogConsole::LogError("PrefabFactory: pool " + std::to_string(aPoolIndex) + " has no free " + std::string(aWhat));
    return object;
}
