#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gAllocations{0};

void* Allocate(std::size_t aSize)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(aSize == 0 ? 1 : aSize))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t aSize, std::align_val_t aAlignment)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(aAlignment);
    const std::size_t size = (aSize + alignment - 1) / alignment * alignment;
    if (void* memory = std::aligned_alloc(alignment, size == 0 ? alignment : size))
        return memory;
    throw std::bad_alloc();
}

template <typename F>
void* NoThrow(F aAllocate) noexcept
{
    try {
        return aAllocate();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// The counting replacements pair malloc with free. Every form is replaced, the nothrow and
// aligned ones too: a form left to the runtime (or to a sanitizer's runtime) would hand out
// memory that these deletes free with the wrong call.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t aSize) { return Allocate(aSize); }
void* operator new[](std::size_t aSize) { return Allocate(aSize); }
void* operator new(std::size_t aSize, std::align_val_t aAlignment) { return AllocateAligned(aSize, aAlignment); }
void* operator new[](std::size_t aSize, std::align_val_t aAlignment) { return AllocateAligned(aSize, aAlignment); }
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept { return NoThrow([&] { return Allocate(aSize); }); }
void* operator new[](std::size_t aSize, const std::nothrow_t&) noexcept { return NoThrow([&] { return Allocate(aSize); }); }
void* operator new(std::size_t aSize, std::align_val_t aAlignment, const std::nothrow_t&) noexcept
{
    return NoThrow([&] { return AllocateAligned(aSize, aAlignment); });
}
void* operator new[](std::size_t aSize, std::align_val_t aAlignment, const std::nothrow_t&) noexcept
{
    return NoThrow([&] { return AllocateAligned(aSize, aAlignment); });
}
void operator delete(void* aMemory) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::align_val_t) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::align_val_t) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t, std::align_val_t) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t, std::align_val_t) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, const std::nothrow_t&) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, const std::nothrow_t&) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(aMemory); }

namespace TestSupport {

size_t AllocationCount() noexcept { return gAllocations.load(std::memory_order_relaxed); }

AllocationCounter::AllocationCounter() : _start(AllocationCount()) {}

size_t AllocationCounter::Count() const { return AllocationCount() - _start; }

} // namespace TestSupport
