#pragma once

#include <cstddef>

namespace TestSupport {

/// Counts heap allocations made on this thread while it lives (the test binaries
/// replace the global operator new with a counting one).
class AllocationCounter {
public:
    AllocationCounter();
    [[nodiscard]] size_t Count() const;

private:
    size_t _start;
};

} // namespace TestSupport
