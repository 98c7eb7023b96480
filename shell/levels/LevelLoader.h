#pragma once

#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/scene/TypeRegistry.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AsyncOperation;
}

namespace Brindle {

/// How much of each frame a scene load may take. The engine builds a loading scene a
/// budget of objects per frame; the priority picks that budget.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

} // namespace Brindle

template <>
struct Engine::EnumNames<Brindle::ThreadPriority> {
    static constexpr std::array<std::string_view, 4> names{"Low", "BelowNormal", "Normal", "High"};
};

namespace Brindle {

/// Loads and unloads level scenes additively over several frames, with progress events,
/// one-shot callbacks, timing logs and a short history of loaded scenes.
///
/// Runs one loading or unloading routine at a time: callers start a level change only
/// when none is running (the callbacks and the running operation are shared). Each
/// one-shot callback is cleared before it is called, so it may register its successor.
class LevelLoader : public Engine::Behaviour {
public:
    using Callback = std::function<void()>;
    /// Scene name and progress (0..1). The name is valid for the duration of the call.
    using SceneEvent = Kiln::Core::Event<const std::string&, float>;

    /// At most this many scene names are kept in `scenesHistory`.
    static constexpr size_t MaxHistory = 10;
    /// Seconds between an unload request and the start of the scene's unloading.
    static constexpr float DelayBeforeSceneUnloading = 0.1f;
    /// Progress at which a held-back scene may activate.
    static constexpr float ActivationProgress = 0.9f;

    SceneEvent EventBeginLoading;
    SceneEvent EventProcessLoading;
    SceneEvent EventFinishLoading;
    SceneEvent EventBeginUnloading;
    SceneEvent EventProcessUnloading;
    SceneEvent EventFinishUnloading;

    ThreadPriority loadThreadPriority = ThreadPriority::Normal; ///< per-frame loading budget while a scene loads or unloads
    float delayAfterSceneLoading = 0.25f;                      ///< seconds between a finished load and its announcement
    std::vector<std::string> scenesHistory;                    ///< loaded scene names, oldest first, at most MaxHistory

    /// Starts the loading routine for aSceneName.
    LevelLoader& LoadScene(const std::string& aSceneName);
    /// Starts the unloading routine for aSceneName.
    LevelLoader& UnloadScene(const std::string& aSceneName);
    /// Unloads CurrentScene(), then loads aSceneName once the unload has finished.
    LevelLoader& UnloadCurrentAndLoad(const std::string& aSceneName);

    /// Replace the matching one-shot callback (at most one of each kind is pending).
    LevelLoader& OnBeginLoading(Callback aCallback);
    LevelLoader& OnFinishLoading(Callback aCallback);
    LevelLoader& OnBeginUnloading(Callback aCallback);
    LevelLoader& OnFinishUnloading(Callback aCallback);

    /// The scene loaded last; empty after an unload.
    [[nodiscard]] const std::string& CurrentScene() const noexcept { return _currentScene; }
    [[nodiscard]] bool HasScene() const noexcept { return _hasScene; }

    static void Describe(Engine::TypeBuilder<LevelLoader>& aType)
    {
        aType.Field("loadThreadPriority", &LevelLoader::loadThreadPriority)
            .Field("delayAfterSceneLoading", &LevelLoader::delayAfterSceneLoading);
    }

private:
    Engine::Routine LoadingRoutine(std::string aSceneName);
    Engine::Routine UnloadingRoutine(std::string aSceneName);
    /// Reports a changed progress and lets the scene activate from 0.9 on.
    void TrackProgress(const std::string& aSceneName, SceneEvent& aEvent);
    void ApplyLoadThreadPriority() const;
    void AddToHistory(const std::string& aSceneName);
    void OnUnloadedBeforeLoad(const std::string& aSceneName, float aProgress);
    static void CallOnce(Callback& aCallback);
    [[nodiscard]] double ElapsedMilliseconds() const;

    std::shared_ptr<Engine::AsyncOperation> _operation;
    std::chrono::steady_clock::time_point _stopwatch;
    std::string _nextScene;
    SceneEvent::Id _nextSceneHandler = 0;
    float _progress = 0.0f;
    Callback _beginLoadingCallback;
    Callback _finishLoadingCallback;
    Callback _beginUnloadingCallback;
    Callback _finishUnloadingCallback;
    std::string _currentScene;
    bool _hasScene = false;
};

} // namespace Brindle
