/*
 * Spreads the creation of preset pools over several frames with a routine. StartLoading resets the
 * loading cursor, creates the "Pools" object as parent for the new pools and starts Loading, which
 * steps the cursor once per frame and reports progress until it is done. While _isStarted is set,
 * a further StartLoading returns at once.
 */
#include "framework/pools/KilnPoolLoader.h"

#include "framework/A.h"
#include "framework/pools/KilnPool.h"
#include "framework/pools/KilnPoolPreset.h"
#include "platform/core/GameObject.h"

namespace Kiln::Pools {

void KilnPoolLoader::Describe(Engine::TypeBuilder<KilnPoolLoader>& aType)
{
    aType.Field("pools", &KilnPoolLoader::pools)
        .Field("countPerStep", &KilnPoolLoader::countPerStep)
        .Field("loadOnStart", &KilnPoolLoader::loadOnStart);
}

void KilnPoolLoader::Start()
{
    if (loadOnStart)
        StartLoading();
}

KilnPoolLoader& KilnPoolLoader::StartLoading()
{
    if (_isStarted)
        return *this;
    if (!_loading.Begin(pools)) {
        A::Assert(true, "Nothing for pooling!", "KilnPoolLoader", this);
        return *this;
    }
    KilnPool::SetParent(&Engine::GameObject::Create("Pools").transform());
    _isStarted = true;
    StartRoutine(Loading());
    return *this;
}

KilnPoolLoader& KilnPoolLoader::OnStart(PoolLoaderDelegate aCallback)
{
    _startCallback = std::move(aCallback);
    return *this;
}

KilnPoolLoader& KilnPoolLoader::OnComplete(PoolLoaderDelegate aCallback)
{
    _completeCallback = std::move(aCallback);
    return *this;
}

Engine::Routine KilnPoolLoader::Loading()
{
    co_await Engine::NextFrame{};
    EventStart(*this);
    // The exchange empties the field before the call, so the callback fires once and may itself
    // register one for the next load.
    if (PoolLoaderDelegate callback = std::exchange(_startCallback, nullptr))
        callback(*this);
    while (true) {
        // With 12 items and countPerStep 5 the steps end at 5, 10 and 12, so the pools are made
        // over three frames.
        const bool isDone = _loading.Step(pools, countPerStep);
        EventProcess(*this, _loading.Progress());
        if (isDone)
            break;
        co_await Engine::NextFrame{};
    }
    EventComplete(*this);
    if (PoolLoaderDelegate callback = std::exchange(_completeCallback, nullptr))
        callback(*this);
    // Still set while the completion listeners run, so a StartLoading call made from one of them
    // returns without starting.
    _isStarted = false;
}

} // namespace Kiln::Pools
