#include "framework/core/KilnBaseScenario.h"

#include <algorithm>

namespace Kiln::Core {

KilnBaseScenario::KilnBaseScenario(std::string aName) : _name(std::move(aName)) {}

KilnBaseScenario::~KilnBaseScenario() = default;

// Inserting after the last entry of equal or lower priority gives the same list as
// appending and sorting stably, without the sort's scratch buffer.
template <typename T>
void KilnBaseScenario::Insert(std::vector<KilnPriorityPair<T>>& aList, ISystem& aSystem, int32_t aPriority)
{
    T* phase = dynamic_cast<T*>(&aSystem);
    if (phase == nullptr)
        return;
    const auto position = std::upper_bound(aList.begin(), aList.end(), aPriority,
                                           [](int32_t aValue, const KilnPriorityPair<T>& aPair) {
                                               return aValue < aPair.Priority();
                                           });
    aList.insert(position, KilnPriorityPair<T>(phase, aPriority));
}

template <typename T>
void KilnBaseScenario::Erase(std::vector<KilnPriorityPair<T>>& aList, ISystem& aSystem)
{
    T* phase = dynamic_cast<T*>(&aSystem);
    if (phase == nullptr)
        return;
    std::erase_if(aList, [phase](const KilnPriorityPair<T>& aPair) { return aPair.System() == phase; });
}

// The walk goes by index from the last entry down and reads the list again before every
// step, because the systems it calls may add and remove systems:
// - a system that removes itself: the next index is the entry that was below it;
// - a system that adds one: the next index is read from the new order, so a newcomer
//   sorted above the caller first runs in the next walk, and one sorted further down may
//   take the place of the entry that was directly below the caller;
// - when removals leave the index past the end of the list, the walk ends: clamping the
//   index would call again systems already called in this walk, so the entries left
//   below wait for the next walk instead.
template <typename T, typename TCall>
void KilnBaseScenario::Walk(const std::vector<KilnPriorityPair<T>>& aList, TCall aCall)
{
    for (auto index = static_cast<std::ptrdiff_t>(aList.size()) - 1; index >= 0; --index) {
        if (index >= static_cast<std::ptrdiff_t>(aList.size()))
            return;
        T* system = aList[static_cast<size_t>(index)].System();
        aCall(*system);
    }
}

ISystem* KilnBaseScenario::Add(ISystem& aSystem, int32_t aPriority)
{
    if (_lockCount > 0) {
        _pending.emplace_back(KilnPriorityPair<ISystem>(&aSystem, aPriority), PendingChange::Add);
        return &aSystem;
    }
    Insert(_systems, aSystem, aPriority);
    Insert(_initializeSystems, aSystem, aPriority);
    Insert(_deinitializeSystems, aSystem, aPriority);
    Insert(_disableSystems, aSystem, aPriority);
    Insert(_enableSystems, aSystem, aPriority);
    Insert(_executeSystems, aSystem, aPriority);
    Insert(_executeFixedSystems, aSystem, aPriority);
    Insert(_cleanupSystems, aSystem, aPriority);
    Insert(_resetSystems, aSystem, aPriority);
    aSystem.AddedToEngine();
    return &aSystem;
}

ISystem* KilnBaseScenario::Remove(ISystem& aSystem)
{
    if (_lockCount > 0) {
        _pending.emplace_back(KilnPriorityPair<ISystem>(&aSystem, 0), PendingChange::Remove);
        return &aSystem;
    }
    Erase(_systems, aSystem);
    Erase(_initializeSystems, aSystem);
    Erase(_deinitializeSystems, aSystem);
    Erase(_disableSystems, aSystem);
    Erase(_enableSystems, aSystem);
    Erase(_executeSystems, aSystem);
    Erase(_executeFixedSystems, aSystem);
    Erase(_cleanupSystems, aSystem);
    Erase(_resetSystems, aSystem);
    aSystem.RemovedFromEngine();
    return &aSystem;
}

void KilnBaseScenario::Initialize()
{
    Walk(_initializeSystems, [](IInitializeSystem& aSystem) { aSystem.Initialize(); });
}

void KilnBaseScenario::Deinitialize()
{
    Walk(_deinitializeSystems, [](IDeinitializeSystem& aSystem) { aSystem.Deinitialize(); });
}

void KilnBaseScenario::Execute()
{
    if (!_enabled)
        return;
    Walk(_executeSystems, [](IExecuteSystem& aSystem) { aSystem.Execute(); });
}

void KilnBaseScenario::ExecuteFixed()
{
    if (!_enabled)
        return;
    Walk(_executeFixedSystems, [](IExecuteFixedSystem& aSystem) { aSystem.ExecuteFixed(); });
}

void KilnBaseScenario::Cleanup()
{
    if (!_enabled)
        return;
    Walk(_cleanupSystems, [](ICleanupSystem& aSystem) { aSystem.Cleanup(); });
}

void KilnBaseScenario::Disable()
{
    Walk(_disableSystems, [](IDisableSystem& aSystem) { aSystem.Disable(); });
    _enabled = false;
}

void KilnBaseScenario::Enable()
{
    Walk(_enableSystems, [](IEnableSystem& aSystem) { aSystem.Enable(); });
    _enabled = true;
}

void KilnBaseScenario::Reset()
{
    Walk(_resetSystems, [](IResetSystem& aSystem) { aSystem.Reset(); });
}

void KilnBaseScenario::Unlock()
{
    --_lockCount;
    if (_lockCount > 0)
        return;
    _lockCount = 0;
    ApplyPending();
}

// Only the entries queued when applying begins are applied and dropped: a change queued
// while applying (a system that locks the scenario again from AddedToEngine) stays queued
// for the next release instead of being lost.
void KilnBaseScenario::ApplyPending()
{
    const size_t count = _pending.size();
    for (size_t i = 0; i < count; ++i) {
        const auto [pair, change] = _pending[i];
        if (change == PendingChange::Remove)
            Remove(*pair.System());
        else
            Add(*pair.System(), pair.Priority());
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace Kiln::Core
