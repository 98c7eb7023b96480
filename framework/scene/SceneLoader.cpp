/*
 * Runs scene loads and unloads as coroutines that poll the engine's async operation frame by
 * frame. A public request only starts a routine; the routine announces the begin, applies the
 * object budget, waits until the operation is done, updates the current scene and announces the
 * finish. A switch chains the two: a temporary handler on the unload's finish event starts the
 * load. Each routine keeps its own operation and last progress, while _progress, _currentScene and
 * the callback slots are shared by routines that overlap.
 */
#include "framework/scene/SceneLoader.h"

#include "framework/A.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace Kiln::Scene {
namespace {

constexpr const char* Sender = "SceneLoader";
/// Progress at which a held-back load is ready: the engine completes it only once
/// activation is allowed, so activation is allowed from here on.
constexpr float ReadyProgress = 0.9f;

using Clock = std::chrono::steady_clock;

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

std::string Milliseconds(Clock::time_point aStart)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::chrono::duration<double, std::milli>(Clock::now() - aStart).count());
    return text;
}

void CallOnce(SceneLoaderDelegate& aCallback, const std::string& aSceneName)
{
    // The slot is emptied before the call, so a callback may register its successor from inside;
    // clearing afterwards would wipe that new one.
    if (SceneLoaderDelegate callback = std::exchange(aCallback, nullptr))
        callback(aSceneName);
}

} // namespace

void SceneLoader::Describe(Engine::TypeBuilder<SceneLoader>& aType)
{
    aType.Field("loadThreadPriority", &SceneLoader::loadThreadPriority);
}

SceneLoader& SceneLoader::LoadScene(const std::string& aSceneName)
{
    StartRoutine(Loading(aSceneName));
    return *this;
}

SceneLoader& SceneLoader::UnloadScene(const std::string& aSceneName)
{
    StartRoutine(Unloading(aSceneName));
    return *this;
}

SceneLoader& SceneLoader::UnloadCurrentAndLoad(const std::string& aSceneName)
{
    // Stored before the checks, so a repeated request counts even when it returns early: with A
    // open, asking for B and then C while A unloads loads only C.
    _nextScene = aSceneName;
    if (!_hasScene)
        return LoadScene(aSceneName);
    // Asked again before the unload has ended: the switch already under way loads the last name.
    if (_nextSceneHandler != 0)
        return *this;
    _nextSceneHandler = EventFinishUnloading.Add([this](const std::string&) { OnUnloadedBeforeLoad(); }, this);
    return UnloadScene(_currentScene);
}

void SceneLoader::OnUnloadedBeforeLoad()
{
    EventFinishUnloading.Remove(_nextSceneHandler);
    // Zero marks that no switch is pending; left set, the next switch from an open scene would
    // return early and start nothing.
    _nextSceneHandler = 0;
    LoadScene(_nextScene);
}

SceneLoader& SceneLoader::OnBeginLoading(SceneLoaderDelegate aCallback)
{
    _beginLoadingCallback = std::move(aCallback);
    return *this;
}

SceneLoader& SceneLoader::OnFinishLoading(SceneLoaderDelegate aCallback)
{
    _finishLoadingCallback = std::move(aCallback);
    return *this;
}

SceneLoader& SceneLoader::OnBeginUnloading(SceneLoaderDelegate aCallback)
{
    _beginUnloadingCallback = std::move(aCallback);
    return *this;
}

SceneLoader& SceneLoader::OnFinishUnloading(SceneLoaderDelegate aCallback)
{
    _finishUnloadingCallback = std::move(aCallback);
    return *this;
}

Engine::Routine SceneLoader::Loading(std::string aSceneName)
{
    A::Verbose("Start loading `" + aSceneName + "` scene.", Sender);
    // This wait leaves time to chain OnBeginLoading after LoadScene. The name is a by-value
    // parameter because the caller's string may be gone when the routine resumes.
    co_await Engine::NextFrame{};

    const Clock::time_point start = Clock::now();
    float progress = 0.0f;
    _progress = 0.0f;
    CallOnce(_beginLoadingCallback, aSceneName);
    EventBeginLoading(aSceneName);
    ApplyLoadThreadPriority();
    const std::shared_ptr<Engine::AsyncOperation> operation = Engine::SceneManager::Current().LoadSceneAsync(aSceneName);
    operation->SetAllowSceneActivation(false);
    _operation = operation;
    while (!operation->isDone()) {
        co_await Engine::NextFrame{};
        TrackProgress(*operation, aSceneName, progress, EventProcessLoading);
        if (operation->progress() >= ReadyProgress)
            operation->SetAllowSceneActivation(true);
    }
    if (operation->HasFailed()) {
        // The engine has named the file and the fault; a failed load is not announced.
        A::Error("Scene `" + aSceneName + "` could not be loaded.", Sender);
        // CurrentScene, the history and the finish callback stay as they were, so that callback
        // waits for the next load that succeeds.
        co_return;
    }
    co_await Engine::NextFrame{};

    // State is brought up to date before the finish event, so its handlers already see this scene
    // as current.
    _progress = 1.0f;
    _currentScene = aSceneName;
    _hasScene = true;
    scenesHistory.push_back(aSceneName);
    A::Verbose("Scene `" + aSceneName + "` loaded in " + Milliseconds(start) + " ms.", Sender);
    EventFinishLoading(aSceneName);
    CallOnce(_finishLoadingCallback, aSceneName);
}

Engine::Routine SceneLoader::Unloading(std::string aSceneName)
{
    A::Verbose("Start unloading `" + aSceneName + "` scene.", Sender);
    co_await Engine::NextFrame{};

    const Clock::time_point start = Clock::now();
    float progress = 0.0f;
    _progress = 0.0f;
    CallOnce(_beginUnloadingCallback, aSceneName);
    EventBeginUnloading(aSceneName);
    ApplyLoadThreadPriority();
    const std::shared_ptr<Engine::AsyncOperation> operation = Engine::SceneManager::Current().UnloadSceneAsync(aSceneName);
    _operation = operation;
    while (!operation->isDone()) {
        co_await Engine::NextFrame{};
        TrackProgress(*operation, aSceneName, progress, EventProcessUnloading);
    }
    co_await Engine::NextFrame{};

    _progress = 1.0f;
    // Another scene may have been loaded meanwhile; it stays the current one.
    if (_currentScene == aSceneName) {
        _hasScene = false;
        _currentScene.clear();
    }
    A::Verbose("Scene `" + aSceneName + "` unloaded in " + Milliseconds(start) + " ms.", Sender);
    // Comes after the current scene is cleared; a pending switch requests its load from inside
    // this event, ahead of the one-shot callback.
    EventFinishUnloading(aSceneName);
    CallOnce(_finishUnloadingCallback, aSceneName);
}

void SceneLoader::TrackProgress(const Engine::AsyncOperation& aOperation, const std::string& aSceneName, float& aLastProgress,
                                Kiln::Core::Event<const std::string&, float>& aEvent)
{
    const float progress = aOperation.progress();
    // Compared with the routine's own last value, because _progress may hold another operation's.
    // Polls of 0, 0.45, 0.45 and 0.9 raise two events, as the routine starts from 0.
    if (Engine::Mathf::Approximately(progress, aLastProgress))
        return;
    aLastProgress = progress;
    _progress = progress;
    aEvent(aSceneName, progress);
}

// The priority is read once as each operation begins, so a change made midway waits for the next
// one.
void SceneLoader::ApplyLoadThreadPriority() const
{
    Engine::SceneManager::Current().SetObjectsPerFrame(ObjectsPerFrame(loadThreadPriority));
}

} // namespace Kiln::Scene
