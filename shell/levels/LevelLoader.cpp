/*
 * Turns a load or unload request into a routine that polls one asynchronous scene operation per
 * frame and reports it through events and one-shot callbacks. Both routines write the same
 * operation, progress and stopwatch fields, so a new request has to wait for the running one. A
 * combined change is chained through the finish-unloading event, whose handler starts the load of
 * the remembered scene. The current scene and its flag change before the finish events, so
 * listeners already read the new state.
 */
#include "shell/levels/LevelLoader.h"

#include "framework/A.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"

#include <cstdio>

namespace Brindle {
namespace {

constexpr const char* Sender = "[LevelLoader]";

/// Objects the scene manager builds per frame at each priority; Normal is its own default.
int ObjectsPerFrame(ThreadPriority aPriority)
{
    switch (aPriority) {
    case ThreadPriority::Low:
        return 100;
    case ThreadPriority::BelowNormal:
        return 200;
    case ThreadPriority::Normal:
        return 400;
    case ThreadPriority::High:
        return 1600;
    }
    return 400;
}

std::string FormatMilliseconds(double aMilliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", aMilliseconds);
    return text;
}

} // namespace

LevelLoader& LevelLoader::LoadScene(const std::string& aSceneName)
{
    StartRoutine(LoadingRoutine(aSceneName));
    return *this;
}

LevelLoader& LevelLoader::UnloadScene(const std::string& aSceneName)
{
    StartRoutine(UnloadingRoutine(aSceneName));
    return *this;
}

LevelLoader& LevelLoader::UnloadCurrentAndLoad(const std::string& aSceneName)
{
    _nextScene = aSceneName;
    // Id 0 means no handler is subscribed. A repeated request before the unload ends replaces the
    // remembered scene without subscribing again, so one finished unload starts one load.
    if (_nextSceneHandler == 0)
        _nextSceneHandler = EventFinishUnloading.Add(
            [this](const std::string& aName, float aProgress) { OnUnloadedBeforeLoad(aName, aProgress); }, this);
    StartRoutine(UnloadingRoutine(_currentScene));
    return *this;
}

LevelLoader& LevelLoader::OnBeginLoading(Callback aCallback)
{
    _beginLoadingCallback = std::move(aCallback);
    return *this;
}

LevelLoader& LevelLoader::OnFinishLoading(Callback aCallback)
{
    _finishLoadingCallback = std::move(aCallback);
    return *this;
}

LevelLoader& LevelLoader::OnBeginUnloading(Callback aCallback)
{
    _beginUnloadingCallback = std::move(aCallback);
    return *this;
}

LevelLoader& LevelLoader::OnFinishUnloading(Callback aCallback)
{
    _finishUnloadingCallback = std::move(aCallback);
    return *this;
}

// Takes the name by value because the routine lives on across its suspensions, when the caller's
// string may be gone.
Engine::Routine LevelLoader::LoadingRoutine(std::string aSceneName)
{
    A::Verbose("Start loading `" + aSceneName + "` scene.", Sender);
    _stopwatch = std::chrono::steady_clock::now();

    _progress = 0.0f;
    CallOnce(_beginLoadingCallback);
    EventBeginLoading(aSceneName, 0.0f);

    ApplyLoadThreadPriority();
    _operation = Engine::SceneManager::Current().LoadSceneAsync(aSceneName);
    // Activation is held back until TrackProgress sees 0.9, so the waiting loop has to keep
    // calling it for the scene to become active.
    _operation->SetAllowSceneActivation(false);
    while (!_operation->isDone()) {
        TrackProgress(aSceneName, EventProcessLoading);
        co_await Engine::NextFrame{};
    }
    if (_operation->HasFailed()) {
        // The scene manager has named the file and the fault; the level is not announced
        // and the finish callback stays pending.
        A::Error("Scene `" + aSceneName + "` could not be loaded.", Sender);
        co_return;
    }
    // This pause falls inside the measured time: with the default 0.25 s the logged duration
    // includes about 250 ms of waiting.
    co_await Engine::WaitForSeconds{delayAfterSceneLoading};

    _progress = 1.0f;
    EventProcessLoading(aSceneName, 1.0f);
    _currentScene = aSceneName;
    _hasScene = true;
    AddToHistory(aSceneName);

    A::Verbose("Scene `" + aSceneName + "` loaded in " + FormatMilliseconds(ElapsedMilliseconds()) + " ms.", Sender);

    // A copy, since a listener may start another level change that rewrites _currentScene while
    // the name is still in use.
    const std::string loadedScene = _currentScene;
    EventFinishLoading(loadedScene, 1.0f);
    CallOnce(_finishLoadingCallback);
}

Engine::Routine LevelLoader::UnloadingRoutine(std::string aSceneName)
{
    A::Verbose("Start unloading `" + aSceneName + "` scene.", Sender);
    _stopwatch = std::chrono::steady_clock::now();
    co_await Engine::WaitForSeconds{DelayBeforeSceneUnloading};

    _progress = 0.0f;
    CallOnce(_beginUnloadingCallback);
    EventBeginUnloading(aSceneName, 0.0f);

    ApplyLoadThreadPriority();
    _operation = Engine::SceneManager::Current().UnloadSceneAsync(aSceneName);
    while (!_operation->isDone()) {
        TrackProgress(aSceneName, EventProcessUnloading);
        co_await Engine::NextFrame{};
    }

    _progress = 1.0f;
    EventProcessUnloading(aSceneName, 1.0f);
    _hasScene = false;
    _currentScene.clear();

    A::Verbose("Scene `" + aSceneName + "` unloaded in " + FormatMilliseconds(ElapsedMilliseconds()) + "ms.", Sender);

    // Announced under the scene loaded most recently; before any load that is the empty name.
    const std::string lastScene = scenesHistory.empty() ? std::string() : scenesHistory.back();
    // Raised before the one-shot callback, so a load chained by UnloadCurrentAndLoad has been
    // requested by the time that callback runs.
    EventFinishUnloading(lastScene, 1.0f);
    CallOnce(_finishUnloadingCallback);
}

// _progress holds the last reported value, which drops repeats: after a start at 0, readings of 0,
// 0.4, 0.4 and 0.9 raise the event for 0.4 and 0.9. The final 1 is raised by the routine itself
// after its loop.
void LevelLoader::TrackProgress(const std::string& aSceneName, SceneEvent& aEvent)
{
    const float progress = _operation->progress();
    if (!Engine::Mathf::Approximately(progress, _progress)) {
        _progress = progress;
        aEvent(aSceneName, progress);
    }
    if (progress >= ActivationProgress)
        _operation->SetAllowSceneActivation(true);
}

void LevelLoader::ApplyLoadThreadPriority() const
{
    Engine::SceneManager::Current().SetObjectsPerFrame(ObjectsPerFrame(loadThreadPriority));
}

// The newest name stays last, which UnloadingRoutine relies on when it reads back(). An eleventh
// name pushes out the first.
void LevelLoader::AddToHistory(const std::string& aSceneName)
{
    scenesHistory.push_back(aSceneName);
    if (scenesHistory.size() > MaxHistory)
        scenesHistory.erase(scenesHistory.begin());
}

void LevelLoader::OnUnloadedBeforeLoad(const std::string&, float)
{
    // Unsubscribed before loading, so a later plain UnloadScene does not load this scene again; id
    // 0 lets the next combined request subscribe afresh.
    EventFinishUnloading.Remove(_nextSceneHandler);
    _nextSceneHandler = 0;
    LoadScene(_nextScene);
}

void LevelLoader::CallOnce(Callback& aCallback)
{
    // Taken out first: the callback may register the next one.
    Callback callback = std::move(aCallback);
    aCallback = nullptr;
    if (callback)
        callback();
}

double LevelLoader::ElapsedMilliseconds() const
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _stopwatch).count();
}

} // namespace Brindle
