#pragma once

#include <cstdint>

namespace Kiln::Core {

/// A system seen through one of its phase interfaces, with its priority. Owned by the
/// scenario list that holds it; the system itself is borrowed.
template <typename T>
class KilnPriorityPair {
public:
    KilnPriorityPair(T* aSystem, int32_t aPriority) noexcept : _system(aSystem), _priority(aPriority) {}

    [[nodiscard]] T* System() const noexcept { return _system; }
    void SetSystem(T* aSystem) noexcept { _system = aSystem; }
    /// Higher priorities run first in the phase walks.
    [[nodiscard]] int32_t Priority() const noexcept { return _priority; }
    void SetPriority(int32_t aPriority) noexcept { _priority = aPriority; }

private:
    T* _system;
    int32_t _priority;
};

} // namespace Kiln::Core
