#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local size_t gAllocations = 0;

void* Allocate(std::size_t aSize)
{
    ++gAllocations;
    if (void* memory = std::malloc(aSize == 0 ? 1 : aSize))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t aSize, std::align_val_t aAlignment)
{
    ++gAllocations;
    const auto alignment = static_cast<std::size_t>(aAlignment);
    const std::size_t size = (aSize + alignment - 1) / alignment * alignment;
    if (void* memory = std::aligned_alloc(alignment, size == 0 ? alignment : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t aSize) { return Allocate(aSize); }
void* operator new[](std::size_t aSize) { return Allocate(aSize); }
void* operator new(std::size_t aSize, std::align_val_t aAlignment) { return AllocateAligned(aSize, aAlignment); }
void* operator new[](std::size_t aSize, std::align_val_t aAlignment) { return AllocateAligned(aSize, aAlignment); }
void operator delete(void* aMemory) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::align_val_t) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::align_val_t) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t, std::align_val_t) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t, std::align_val_t) noexcept { std::free(aMemory); }

namespace TestSupport {

AllocationCounter::AllocationCounter() : _start(gAllocations) {}

size_t AllocationCounter::Count() const { return gAllocations - _start; }

} // namespace TestSupport
