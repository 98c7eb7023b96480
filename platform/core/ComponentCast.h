#pragma once

#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Engine {

class Behaviour;

namespace Detail {

/// Where the T of a component lies, per concrete type met so far: an open-addressed table
/// from the component's vtable to the byte offset of its T part (or "not a T").
///
/// A vtable fixes the result of a cast: it names the most-derived type (or, during
/// construction and destruction, the part being built) and the place of the component
/// inside it, so the offset the first real cast found holds for every later one.
/// The table grows only when a new type shows up, so a steady game allocates nothing;
/// its storage is kept for the process (the casts may run from static destructors).
/// Not thread-safe: components are looked up on the world's thread only.
class CastTable {
public:
    static constexpr std::ptrdiff_t NotFound = PTRDIFF_MIN;

    /// The offset for aKey if known.
    [[nodiscard]] bool Find(const void* aKey, std::ptrdiff_t& aOffset) const noexcept
    {
        if (_capacity == 0)
            return false;
        for (size_t i = SlotOf(aKey);; i = (i + 1) & (_capacity - 1)) {
            const Entry& entry = _entries[i];
            if (entry.key == aKey) {
                aOffset = entry.offset;
                return true;
            }
            if (entry.key == nullptr)
                return false;
        }
    }
    void Insert(const void* aKey, std::ptrdiff_t aOffset);

private:
    struct Entry {
        const void* key;
        std::ptrdiff_t offset;
    };

    [[nodiscard]] size_t SlotOf(const void* aKey) const noexcept
    {
        // Fibonacci hashing of the (aligned) address; the top bits pick the slot.
        const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(aKey)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> _shift);
    }
    void Place(const void* aKey, std::ptrdiff_t aOffset) noexcept;

    Entry* _entries = nullptr;
    size_t _capacity = 0; ///< a power of two, or 0 before the first insert
    size_t _count = 0;
    unsigned _shift = 64;
};

/// The vtable of a component's Object part: the identity the cast table keys on.
[[nodiscard]] inline const void* VtableOf(const Component* aComponent) noexcept
{
    const void* vtable = nullptr;
    static_assert(sizeof(vtable) == sizeof(void*));
    std::memcpy(&vtable, static_cast<const Object*>(aComponent), sizeof(vtable));
    return vtable;
}

template <typename T> constinit inline CastTable castTableOf{};

} // namespace Detail

/// `dynamic_cast<T*>(aComponent)` with the answer remembered per concrete component type,
/// so a look-up that walks many components (GetComponent, GetComponentsInChildren) pays a
/// table probe instead of a type-name comparison per failed step. Same result, nullptr for
/// nullptr.
template <typename T>
[[nodiscard]] T* ComponentCast(Component* aComponent)
{
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return aComponent;
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Behaviour>) {
        return aComponent != nullptr && aComponent->IsBehaviour() ? static_cast<T*>(aComponent) : nullptr;
    } else {
        if (aComponent == nullptr)
            return nullptr;
        Detail::CastTable& table = Detail::castTableOf<std::remove_cv_t<T>>;
        const void* key = Detail::VtableOf(aComponent);
        char* base = reinterpret_cast<char*>(aComponent);
        std::ptrdiff_t offset = 0;
        if (table.Find(key, offset))
            return offset == Detail::CastTable::NotFound ? nullptr : reinterpret_cast<T*>(base + offset);
        T* result = dynamic_cast<T*>(aComponent);
        table.Insert(key, result != nullptr ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(result)) - base
                                            : Detail::CastTable::NotFound);
        return result;
    }
}

} // namespace Engine
