#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace Kiln::Json {

/// Small blocks for tree items, from per-thread free lists of 16-byte size classes carved
/// from 64 KiB chunks; larger requests go to operator new. Parsing a document makes an
/// item per value, and these keep that from being a heap call per value. A block freed on
/// another thread joins that thread's lists. Chunks are kept for the thread's life and
/// reused, so memory stays at the peak a thread has used.
class KilnJSONBlocks {
public:
    /// Largest block served from the free lists, in bytes.
    static constexpr size_t MaxBlock = 256;

    [[nodiscard]] static void* Allocate(size_t aSize);
    static void Free(void* aBlock, size_t aSize) noexcept;
};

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
