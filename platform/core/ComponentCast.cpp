#include "platform/core/ComponentCast.h"

#include <bit>

namespace Engine::Detail {

void CastTable::Insert(const void* aKey, std::ptrdiff_t aOffset)
{
    // Kept at most half full, so a probe ends at an empty slot after a step or two.
    if ((_count + 1) * 2 > _capacity) {
        Entry* const old = _entries;
        const size_t oldCapacity = _capacity;
        _capacity = oldCapacity == 0 ? 16 : oldCapacity * 2;
        _shift = 64u - static_cast<unsigned>(std::countr_zero(_capacity));
        _entries = new Entry[_capacity]();
        _count = 0;
        for (size_t i = 0; i < oldCapacity; ++i)
            if (old[i].key != nullptr)
                Place(old[i].key, old[i].offset);
        delete[] old;
    }
    Place(aKey, aOffset);
}

void CastTable::Place(const void* aKey, std::ptrdiff_t aOffset) noexcept
{
    size_t i = SlotOf(aKey);
    while (_entries[i].key != nullptr && _entries[i].key != aKey)
        i = (i + 1) & (_capacity - 1);
    if (_entries[i].key == nullptr)
        ++_count;
    _entries[i] = {aKey, aOffset};
}

} // namespace Engine::Detail
