#pragma once

#include <cstddef>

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

} // namespace Kiln::Json
