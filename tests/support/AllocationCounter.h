#pragma once

#include <cstddef>

namespace TestSupport {

/// Heap allocations made by the process so far. Linking this library replaces the global
/// operator new with a counting one (tests and benchmarks alike).
[[nodiscard]] size_t AllocationCount() noexcept;

/// Counts heap allocations made while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    [[nodiscard]] size_t Count() const;

private:
    size_t _start;
};

} // namespace TestSupport
