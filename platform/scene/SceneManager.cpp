/*
 * Loads and unloads scenes as queued operations, advanced from a hook in the world's input phase.
 * A load parses its file, lets a SceneBuilder create a limited number of objects per step,
 * resolves references, and makes the scene live on a later step once activation is allowed.
 * LoadScene drives the same stages in a loop of its own, outside the queue. Each operation holds
 * both the parsed data and the builder that points into it, so the data must not be released while
 * building is under way.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/LoadFailures.h"

#include "platform/core/Scene.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneBuilder.h"

namespace Engine {

SceneManager::SceneManager(World& aWorld) : _world(aWorld)
{
    _hookId = _world.AddHook(FramePhase::Input, [this] { Advance(); });
}

// The hook captures this, so it must not stay registered after the manager is gone.
SceneManager::~SceneManager() { _world.RemoveHook(_hookId); }

SceneManager& SceneManager::Current() { return World::Current().Service<SceneManager>(); }

std::string SceneManager::ScenePath(std::string_view aName)
{
    // "Level0" becomes "Scenes/Level0", while a name with a slash such as "Test/Level0" is taken
    // as a full resource path.
    if (aName.find('/') != std::string_view::npos)
        return std::string(aName);
    return "Scenes/" + std::string(aName);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view aName)
{
    auto operation = std::make_shared<AsyncOperation>();
    operation->_name = std::string(aName);
    // No work happens yet: the file is first read when Advance reaches this entry. The queue
    // shares ownership, so the load continues even if the caller drops the result.
    _operations.push_back(operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view aName)
{
    auto operation = std::make_shared<AsyncOperation>();
    operation->_name = std::string(aName);
    operation->_isUnload = true;
    _operations.push_back(operation);
    return operation;
}

Scene* SceneManager::LoadScene(std::string_view aName)
{
    AsyncOperation operation;
    operation._name = std::string(aName);
    // No frame runs between these steps, and operations waiting in the queue are overtaken.
    while (!operation._isDone)
        StepLoad(operation);
    return operation._hasFailed ? nullptr : operation._scene;
}

Scene* SceneManager::GetSceneByName(std::string_view aName) const
{
    // A scene still being built is not live and is not found, so a request to unload it only logs
    // a warning.
    for (const auto& scene : _world.Scenes())
        if (scene->name() == aName && scene->isLive())
            return scene.get();
    return nullptr;
}

void SceneManager::Advance()
{
    // Operations run one at a time, in the order they were asked for.
    while (!_operations.empty()) {
        std::shared_ptr<AsyncOperation> operation = _operations.front();
        if (operation->_isUnload)
            StepUnload(*operation);
        else
            StepLoad(*operation);
        // An unfinished operation stays at the front, so a load waiting for activation also holds
        // back the loads and unloads behind it.
        if (!operation->_isDone)
            return;
        _operations.erase(_operations.begin());
        return; // at most one finished operation per frame, as its users expect a frame between
    }
}

bool SceneManager::BeginLoad(AsyncOperation& aOperation)
{
    const std::string path = ScenePath(aOperation._name);
    // Kept in the operation because the builder's queue points into it across frames.
    aOperation._data = std::make_shared<DataValue>();
    if (!Resources::ReadDataFile(path, *aOperation._data))
        return false;
    const DataValue* objects = aOperation._data->Find("objects");
    if (objects == nullptr) {
        LogConsole::LogError(path + ".json: a scene file holds {\"scene\": \"Name\", \"objects\": [...]}");
        return false;
    }
    // A scene is known by its last path segment: "Scenes/Level0" is "Level0".
    const size_t slash = aOperation._name.rfind('/');
    const std::string sceneName = slash == std::string::npos ? aOperation._name : aOperation._name.substr(slash + 1);
    // From here on a failure leaves a partly built scene in the world, which Fail finds through
    // _scene and unloads.
    aOperation._scene = &_world.CreateScene(sceneName, false);
    aOperation._scene->SetPath(path);
    aOperation._builder = std::make_shared<SceneBuilder>(path + ".json");
    aOperation._builder->BeginScene(*objects, *aOperation._scene);
    // False if "objects" is not an array, which BeginScene has already reported.
    return !aOperation._builder->HasFailed();
}

void SceneManager::Fail(AsyncOperation& aOperation)
{
    LogConsole::LogError("scene \"" + aOperation._name + "\" failed to load");
    LoadFailures::Report("scene \"" + aOperation._name + "\" failed to load");
    // Null when the file could not be read or had no "objects", as no scene was created then.
    if (aOperation._scene != nullptr)
        _world.UnloadScene(*aOperation._scene);
    // Cleared because the unloaded scene must not be reached through the operation; LoadScene
    // returns null in this case.
    aOperation._scene = nullptr;
    aOperation._builder.reset();
    aOperation._data.reset();
    aOperation._hasFailed = true;
    aOperation._isDone = true;
    aOperation._stage = AsyncOperation::Stage::Done;
}

void SceneManager::StepLoad(AsyncOperation& aOperation)
{
    switch (aOperation._stage) {
    case AsyncOperation::Stage::Start:
        if (!BeginLoad(aOperation)) {
            Fail(aOperation);
            return;
        }
        aOperation._stage = AsyncOperation::Stage::Building;
        // The first step goes on to build objects at once instead of spending a frame on parsing
        // alone.
        [[fallthrough]];
    case AsyncOperation::Stage::Building: {
        const bool isBuilt = aOperation._builder->BuildSome(_objectsPerFrame);
        // Building fills the first nine tenths: 50 of 200 objects gives 0.9 * 0.25 = 0.225. The
        // rest comes with activation.
        aOperation._progress = 0.9f * aOperation._builder->Progress();
        if (!isBuilt)
            return;
        // Must wait for an empty queue, since a reference may point at an object that is built
        // last.
        if (!aOperation._builder->Finish()) {
            Fail(aOperation);
            return;
        }
        aOperation._progress = 0.9f;
        aOperation._stage = AsyncOperation::Stage::Waiting;
        return; // activation comes on a later frame
    }
    case AsyncOperation::Stage::Waiting:
        if (!aOperation._allowSceneActivation)
            return;
        aOperation._builder.reset();
        aOperation._scene->SetLive();
        aOperation._data.reset();
        aOperation._progress = 1.0f;
        aOperation._isDone = true;
        aOperation._stage = AsyncOperation::Stage::Done;
        return;
    case AsyncOperation::Stage::Done:
        return;
    }
}

void SceneManager::StepUnload(AsyncOperation& aOperation)
{
    Scene* scene = GetSceneByName(aOperation._name);
    // A missing scene still completes the operation, so code waiting for it is not stuck and the
    // queue moves on.
    if (scene == nullptr)
        LogConsole::LogWarning("scene \"" + aOperation._name + "\" is not loaded; nothing to unload");
    else
        _world.UnloadScene(*scene);
    aOperation._progress = 1.0f;
    aOperation._isDone = true;
    aOperation._stage = AsyncOperation::Stage::Done;
}

} // namespace Engine
