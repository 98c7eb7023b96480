#pragma once

#include "framework/json/KilnJSONBlocks.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Kiln::Json {

/// A standard allocator over KilnJSONBlocks, for std::allocate_shared.
template <typename T>
class KilnJSONAllocator {
public:
    using value_type = T;

    KilnJSONAllocator() noexcept = default;
    template <typename U>
    KilnJSONAllocator(const KilnJSONAllocator<U>&) noexcept
    {
    }

    [[nodiscard]] T* allocate(size_t aCount) { return static_cast<T*>(KilnJSONBlocks::Allocate(aCount * sizeof(T))); }
    void deallocate(T* aBlock, size_t aCount) noexcept { KilnJSONBlocks::Free(aBlock, aCount * sizeof(T)); }

    template <typename U>
    bool operator==(const KilnJSONAllocator<U>&) const noexcept
    {
        return true;
    }
};

/// std::make_shared for tree items, with the control block and item in one small block.
template <typename T, typename... Args>
[[nodiscard]] std::shared_ptr<T> KilnJSONMake(Args&&... aArgs)
{
    return std::allocate_shared<T>(KilnJSONAllocator<T>(), std::forward<Args>(aArgs)...);
}

} // namespace Kiln::Json
