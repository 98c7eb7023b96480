/*
 * Walks the items of a list of presets in small steps and creates one pool per item. Begin counts
 * the items and puts the cursor on the first preset; Step moves on from there, and Progress gives
 * the share done. The list is not stored but passed to each call, so Step needs the same list that
 * Begin counted.
 */
#include "framework/pools/KilnPoolLoading.h"

#include "framework/pools/KilnPool.h"
#include "framework/pools/KilnPoolPreset.h"

#include <algorithm>

namespace Kiln::Pools {

bool KilnPoolLoading::Begin(const std::vector<KilnPoolPreset*>& aPresets)
{
    _count = 0;
    for (const KilnPoolPreset* preset : aPresets)
        if (preset != nullptr)
            _count += static_cast<int>(preset->items.size());
    _current = 0;
    _currentPoolIndex = 0;
    _currentItemIndex = 0;
    _currentPool = aPresets.empty() ? nullptr : aPresets.front();
    return _count > 0;
}

bool KilnPoolLoading::Step(const std::vector<KilnPoolPreset*>& aPresets, int aCountPerStep)
{
    // A budget of zero or less would never advance the cursor and the load would not end, so at
    // least one item is taken.
    const int budget = std::max(aCountPerStep, 1);
    for (int done = 0; done < budget && _current < _count; ++done) {
        // Empty or missing presets are passed over, so the walk never reads past a list.
        while (_currentPool == nullptr || _currentItemIndex >= static_cast<int>(_currentPool->items.size())) {
            // Presets changed while loading: what was counted is no longer there.
            if (_currentPoolIndex + 1 >= static_cast<int>(aPresets.size())) {
                // Counting everything as done brings Progress to 1 and ends the caller's loop.
                _current = _count;
                return true;
            }
            // With presets of 2, 0 and 3 items and a budget of 4, one step takes both items of the
            // first, passes over the second and takes two of the third, leaving progress at 4/5.
            ++_currentPoolIndex;
            _currentItemIndex = 0;
            _currentPool = aPresets[static_cast<size_t>(_currentPoolIndex)];
        }
        KilnPool::Add(_currentPool->items[static_cast<size_t>(_currentItemIndex)]);
        ++_currentItemIndex;
        ++_current;
    }
    return IsDone();
}

float KilnPoolLoading::Progress() const noexcept
{
    // With no items there is nothing to divide by, and the load counts as complete.
    return _count > 0 ? static_cast<float>(_current) / static_cast<float>(_count) : 1.0f;
}

} // namespace Kiln::Pools
