#pragma once

#include "platform/core/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class SceneBuilder;
class DataValue;

/// A scene load or unload spread over frames. Loading reports progress up to 0.9 while
/// objects are built, then waits there until activation is allowed; activation wakes
/// the scene's objects and ends the operation with progress 1.
class AsyncOperation {
public:
    [[nodiscard]] float progress() const noexcept { return _progress; }
    [[nodiscard]] bool isDone() const noexcept { return _isDone; }
    [[nodiscard]] bool allowSceneActivation() const noexcept { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool aAllow) noexcept { _allowSceneActivation = aAllow; }
    /// True when the file could not be loaded (the errors were logged).
    [[nodiscard]] bool HasFailed() const noexcept { return _hasFailed; }
    /// The scene being loaded, or nullptr before the first step and after a failure.
    [[nodiscard]] Scene* scene() const noexcept { return _scene; }
    [[nodiscard]] const std::string& sceneName() const noexcept { return _name; }

private:
    friend class SceneManager;
    enum class Stage { Start, Building, Waiting, Done };
    std::string _name;
    bool _isUnload = false;
    Stage _stage = Stage::Start;
    float _progress = 0.0f;
    bool _isDone = false;
    bool _allowSceneActivation = true;
    bool _hasFailed = false;
    Scene* _scene = nullptr;
    std::shared_ptr<DataValue> _data;
    std::shared_ptr<SceneBuilder> _builder;
};

/// Loads scene files ("Scenes/<name>.json") additively, on top of the open scenes.
class SceneManager final : public WorldService {
public:
    explicit SceneManager(World& aWorld);
    ~SceneManager() override;

    [[nodiscard]] static SceneManager& Current();

    /// Starts loading; the work runs at the start of each following frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view aName);
    /// Starts unloading a loaded scene (its objects are destroyed on the next frame).
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view aName);
    /// Loads at once and makes the scene live; nullptr (errors logged) on failure.
    Scene* LoadScene(std::string_view aName);
    [[nodiscard]] Scene* GetSceneByName(std::string_view aName) const;
    /// Objects built per frame while loading (default 400).
    void SetObjectsPerFrame(int aObjects) noexcept { _objectsPerFrame = aObjects < 1 ? 1 : aObjects; }

    /// Resource path of a scene name: "Level0" is "Scenes/Level0"; a path stays as it is.
    [[nodiscard]] static std::string ScenePath(std::string_view aName);

private:
    void Advance();
    void StepLoad(AsyncOperation& aOperation);
    void StepUnload(AsyncOperation& aOperation);
    bool BeginLoad(AsyncOperation& aOperation);
    void Fail(AsyncOperation& aOperation);

    World& _world;
    int _hookId = 0;
    int _objectsPerFrame = 400;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
};

} // namespace Engine
