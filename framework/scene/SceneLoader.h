#pragma once

#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/scene/TypeRegistry.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AsyncOperation;
}

namespace Kiln::Scene {

/// How much of each frame a scene operation may take: the engine builds a loading scene a
/// budget of objects per frame, and the priority picks the budget.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

} // namespace Kiln::Scene

template <>
struct Engine::EnumNames<Kiln::Scene::ThreadPriority> {
    static constexpr std::array<std::string_view, 4> names{"Low", "BelowNormal", "Normal", "High"};
};

namespace Kiln::Scene {

/// The scene's name; valid for the duration of the call.
using SceneLoaderDelegate = std::function<void(const std::string&)>;
/// The scene's name and the operation's progress, 0 to 1.
using ProgressSceneLoaderDelegate = std::function<void(const std::string&, float)>;

/// Loads and unloads additional scenes over frames, on top of the scenes already open, and
/// reports begin, progress and finish of each operation through events and one-shot
/// callbacks, with the time each took in the verbose log.
///
/// An operation begins one frame after it is asked for; it finishes one frame after the
/// engine reports it done. Several operations may run at once: each follows its own engine
/// operation, and an unload forgets CurrentScene only when it unloaded that scene. A scene
/// that fails to load is logged and never announced as loaded.
class SceneLoader : public Engine::Behaviour {
public:
    Kiln::Core::Event<const std::string&> EventBeginLoading;
    Kiln::Core::Event<const std::string&> EventFinishLoading;
    Kiln::Core::Event<const std::string&> EventBeginUnloading;
    Kiln::Core::Event<const std::string&> EventFinishUnloading;
    /// Raised only when the progress changed since the last report.
    Kiln::Core::Event<const std::string&, float> EventProcessLoading;
    Kiln::Core::Event<const std::string&, float> EventProcessUnloading;

    ThreadPriority loadThreadPriority = ThreadPriority::Normal; ///< engine loading budget during operations
    std::vector<std::string> scenesHistory;                    ///< names of the scenes loaded, oldest first

    SceneLoader& LoadScene(const std::string& aSceneName);
    SceneLoader& UnloadScene(const std::string& aSceneName);
    /// Unloads CurrentScene and, once that has finished, loads aSceneName; loads it at once
    /// when no scene is loaded. Asked again while such a switch runs, only the scene to load
    /// changes.
    SceneLoader& UnloadCurrentAndLoad(const std::string& aSceneName);

    /// One-shot callbacks for the next such moment, replacing any earlier one.
    SceneLoader& OnBeginLoading(SceneLoaderDelegate aCallback);
    SceneLoader& OnFinishLoading(SceneLoaderDelegate aCallback);
    SceneLoader& OnBeginUnloading(SceneLoaderDelegate aCallback);
    SceneLoader& OnFinishUnloading(SceneLoaderDelegate aCallback);

    /// The scene loaded last; empty after it was unloaded.
    [[nodiscard]] const std::string& CurrentScene() const noexcept { return _currentScene; }
    [[nodiscard]] bool HasScene() const noexcept { return _hasScene; }
    /// The progress reported last, 0 to 1.
    [[nodiscard]] float Progress() const noexcept { return _progress; }

    static void Describe(Engine::TypeBuilder<SceneLoader>& aType);

private:
    Engine::Routine Loading(std::string aSceneName);
    Engine::Routine Unloading(std::string aSceneName);
    /// Reports a changed progress of aOperation; aLastProgress is the routine's own last value.
    void TrackProgress(const Engine::AsyncOperation& aOperation, const std::string& aSceneName, float& aLastProgress,
                       Kiln::Core::Event<const std::string&, float>& aEvent);
    void ApplyLoadThreadPriority() const;
    void OnUnloadedBeforeLoad();

    std::shared_ptr<Engine::AsyncOperation> _operation; ///< the operation started last
    std::string _nextScene;
    Kiln::Core::Event<const std::string&>::Id _nextSceneHandler = 0;
    float _progress = 0.0f;
    SceneLoaderDelegate _beginLoadingCallback;
    SceneLoaderDelegate _finishLoadingCallback;
    SceneLoaderDelegate _beginUnloadingCallback;
    SceneLoaderDelegate _finishUnloadingCallback;
    std::string _currentScene;
    bool _hasScene = false;
};

} // namespace Kiln::Scene
