#include "framework/json/KilnJSONBlocks.h"

#include <array>
#include <new>

namespace Kiln::Json {
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClassCount = KilnJSONBlocks::MaxBlock / kGranule;
constexpr size_t kChunkSize = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

/// Trivial, so that the per-thread instance needs no guard or destructor on each access.
/// Chunks are never given back: blocks in them may still belong to trees that outlive
/// the thread, and a thread's chunks are reused for its life.
struct ThreadBlocks {
    std::array<FreeBlock*, kClassCount> freeLists;
    char* chunkAt;
    char* chunkEnd;
};

thread_local ThreadBlocks tBlocks{};

ThreadBlocks& Blocks() noexcept { return tBlocks; }

size_t ClassOf(size_t aSize) noexcept { return (aSize + kGranule - 1) / kGranule - 1; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kIsHeapChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kIsHeapChecked = true;
#else
constexpr bool kIsHeapChecked = false;
#endif
#else
constexpr bool kIsHeapChecked = false;
#endif

} // namespace

void* KilnJSONBlocks::Allocate(size_t aSize)
{
    // Under the address checker every block is its own heap block, so it sees misuse.
    if (kIsHeapChecked || aSize == 0 || aSize > MaxBlock)
        return ::operator new(aSize);
    ThreadBlocks& blocks = Blocks();
    const size_t sizeClass = ClassOf(aSize);
    if (FreeBlock* block = blocks.freeLists[sizeClass]) {
        blocks.freeLists[sizeClass] = block->next;
        return block;
    }
    const size_t blockSize = (sizeClass + 1) * kGranule;
    if (static_cast<size_t>(blocks.chunkEnd - blocks.chunkAt) < blockSize) {
        auto* chunk = static_cast<char*>(::operator new(kChunkSize, std::align_val_t(kGranule)));
        blocks.chunkAt = chunk;
        blocks.chunkEnd = chunk + kChunkSize;
    }
    void* block = blocks.chunkAt;
    blocks.chunkAt += blockSize;
    return block;
}

void KilnJSONBlocks::Free(void* aBlock, size_t aSize) noexcept
{
    if (aBlock == nullptr)
        return;
    if (kIsHeapChecked || aSize == 0 || aSize > MaxBlock) {
        ::operator delete(aBlock);
        return;
    }
    ThreadBlocks& blocks = Blocks();
    const size_t sizeClass = ClassOf(aSize);
    auto* block = static_cast<FreeBlock*>(aBlock);
    block->next = blocks.freeLists[sizeClass];
    blocks.freeLists[sizeClass] = block;
}

} // namespace Kiln::Json
