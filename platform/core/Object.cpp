/*
 * Gives each engine object a slot in one shared table and resolves ids back to live objects.
 * Construction takes a slot, destruction returns it.
 */
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    int64_t nextInstanceId = 1;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object()
{
    ObjectTable& table = Table();
    uint32_t index;
    // The slot freed last is reused first; the table grows only when none is free.
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    table.slots[index].object = this;
    _id = {index, table.slots[index].generation};
    _instanceId = table.nextInstanceId++;
}

Object::~Object()
{
    ObjectTable& table = Table();
    Slot& slot = table.slots[_id.index];
    slot.object = nullptr;
    // Outdates ids still held: after {4, 1} dies, slot 4 is at generation 2, so Resolve returns
    // null for the old id.
    ++slot.generation;
    table.freeSlots.push_back(_id.index);
}

Object* Object::Resolve(ObjectId aId) noexcept
{
    const ObjectTable& table = Table();
    if (aId.index >= table.slots.size())
        return nullptr;
    const Slot& slot = table.slots[aId.index];
    return slot.generation == aId.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() noexcept
{
    const ObjectTable& table = Table();
    return table.slots.size() - table.freeSlots.size();
}

} // namespace Engine
