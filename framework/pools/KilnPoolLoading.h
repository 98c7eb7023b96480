#pragma once

#include <vector>

namespace Kiln::Pools {

class KilnPoolPreset;

/// Where a pool loader stands in its presets: walks every item of every preset in order,
/// creating a pool for each, a budget of items per step.
class KilnPoolLoading {
public:
    /// Starts at the first item; false when the presets hold no items at all.
    bool Begin(const std::vector<KilnPoolPreset*>& aPresets);
    /// Creates pools for up to aCountPerStep items (at least one); true when all are done.
    bool Step(const std::vector<KilnPoolPreset*>& aPresets, int aCountPerStep);
    /// Items done over all items, 0 to 1.
    [[nodiscard]] float Progress() const noexcept;
    [[nodiscard]] bool IsDone() const noexcept { return _current >= _count; }

private:
    KilnPoolPreset* _currentPool = nullptr;
    int _currentPoolIndex = 0;
    int _currentItemIndex = 0;
    int _current = 0;
    int _count = 0;
};

} // namespace Kiln::Pools
