/*
 * Creates the pools of its presets from a system's Execute instead of a routine. AddPreset gathers
 * presets; StartLoading checks that they hold items, sets the parent for the new pools and raises
 * the start event and callback before it returns. Each later Execute advances the loading cursor
 * by one step and reports progress, and does nothing while no load is running.
 */
#include "framework/pools/KilnPoolLoaderSystem.h"

#include "framework/A.h"
#include "framework/pools/KilnPool.h"
#include "framework/pools/KilnPoolPreset.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"

#include <string>

namespace Kiln::Pools {

KilnPoolLoaderSystem& KilnPoolLoaderSystem::AddPreset(std::string_view aFileName)
{
    auto* preset = Engine::Resources::Load<KilnPoolPreset>(aFileName);
    if (preset == nullptr) {
        A::Assert(true, "Can't load `" + std::string(aFileName) + "` pool asset!", "KilnPoolLoaderSystem");
        return *this;
    }
    pools.push_back(preset);
    return *this;
}

KilnPoolLoaderSystem& KilnPoolLoaderSystem::StartLoading()
{
    if (_isStarted) {
        A::Editor::Warning("Already started!", "KilnPoolLoaderSystem");
        return *this;
    }
    if (!_loading.Begin(pools)) {
        A::Assert(true, "Nothig for loading!", "KilnPoolLoaderSystem");
        return *this;
    }
    KilnPool::SetParent(&Engine::GameObject::Create("Pools").transform());
    // Set before the start event, so a listener that calls StartLoading again gets the warning
    // instead of restarting the cursor.
    _isStarted = true;
    EventStart(*this);
    if (PoolLoaderSystemDelegate callback = std::exchange(_startCallback, nullptr))
        callback(*this);
    return *this;
}

KilnPoolLoaderSystem& KilnPoolLoaderSystem::OnStart(PoolLoaderSystemDelegate aCallback)
{
    _startCallback = std::move(aCallback);
    return *this;
}

KilnPoolLoaderSystem& KilnPoolLoaderSystem::OnComplete(PoolLoaderSystemDelegate aCallback)
{
    _completeCallback = std::move(aCallback);
    return *this;
}

void KilnPoolLoaderSystem::Execute()
{
    if (!_isStarted)
        return;
    const bool isDone = _loading.Step(pools, countPerStep);
    EventProcess(*this, _loading.Progress());
    if (!isDone)
        return;
    // Cleared before the completion event, so a listener may call StartLoading from there and have
    // the next load run in later Executes.
    _isStarted = false;
    EventComplete(*this);
    if (PoolLoaderSystemDelegate callback = std::exchange(_completeCallback, nullptr))
        callback(*this);
}

} // namespace Kiln::Pools
