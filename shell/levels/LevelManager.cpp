/*
 * Resolves a level request to a scene name, passes it to the LevelLoader and uses the loader's
 * one-shot callbacks to keep the Kiln engine in step with the scene. Index requests are checked
 * against the preset and go on to the overload taking a name; random requests first draw an index.
 * OnLevelLeaving runs before the old scene is unloaded, OnLevelLoaded after the new one has
 * arrived.
 */
#include "shell/levels/LevelManager.h"

#include "framework/A.h"
#include "framework/core/KilnEngine.h"
#include "framework/utils/KilnRandom.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "shell/levels/LevelLoader.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[LevelManager]";

void CallOnce(LevelManager::Callback& aCallback)
{
    LevelManager::Callback callback = std::move(aCallback);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    aCallback = nullptr;
    if (callback)
        callback();
}

} // namespace

void LevelManager::Awake()
{
    _loader = GetComponent<LevelLoader>();
    // The condition passed is the fault itself, not what should hold: it is true when the loader
    // is missing. Requests then load nothing.
    A::Assert(_loader == nullptr, "Requires LevelLoader script on the same GameObject!", Sender, this, true);
}

LevelManager& LevelManager::LoadLevel(int aLevelIndex)
{
    if (IsLevelIndexValid(aLevelIndex))
        LoadLevel(levelsPreset->levels[static_cast<size_t>(aLevelIndex)].sceneName);
    return *this;
}

LevelManager& LevelManager::LoadLevel(const std::string& aLevelName)
{
    if (_loader == nullptr)
        return *this;
    _loader->LoadScene(aLevelName);
    _loader->OnFinishLoading([this] { OnLevelLoaded(); });
    return *this;
}

LevelManager& LevelManager::UnloadCurrentAndLoad(int aLevelIndex)
{
    if (IsLevelIndexValid(aLevelIndex))
        UnloadCurrentAndLoad(levelsPreset->levels[static_cast<size_t>(aLevelIndex)].sceneName);
    return *this;
}

LevelManager& LevelManager::UnloadCurrentAndLoad(const std::string& aLevelName)
{
    if (_loader == nullptr)
        return *this;
    _loader->UnloadCurrentAndLoad(aLevelName);
    // The unloading routine waits 0.1 s before it takes this callback, so setting it after the
    // request is early enough. The finish-loading callback is taken later still.
    _loader->OnBeginUnloading([this] { OnLevelLeaving(); });
    _loader->OnFinishLoading([this] { OnLevelLoaded(); });
    return *this;
}

LevelManager& LevelManager::UnloadLevel(const std::string& aLevelName)
{
    if (_loader == nullptr)
        return *this;
    _loader->UnloadScene(aLevelName);
    _loader->OnBeginUnloading([this] { OnLevelLeaving(); });
    return *this;
}

LevelManager& LevelManager::LoadRandom()
{
    // If there has been no preset so far, no records exist, the draw yields 0 and the index check
    // in LoadLevel rejects it.
    BuildRandomLevels();
    return LoadLevel(SelectRandomLevel());
}

LevelManager& LevelManager::UnloadCurrentAndLoadRandom()
{
    BuildRandomLevels();
    return UnloadCurrentAndLoad(SelectRandomLevel());
}

LevelManager& LevelManager::OnLoaded(Callback aCallback)
{
    _loadedCallback = std::move(aCallback);
    return *this;
}

LevelManager& LevelManager::OnUnloaded(Callback aCallback)
{
    _unloadedCallback = std::move(aCallback);
    return *this;
}

// Read from the history, which an unload leaves alone, so the name remains available after the
// scene has gone.
std::string LevelManager::LastScene() const
{
    const std::vector<std::string>& history = ScenesHistory();
    return history.empty() ? std::string() : history.back();
}

const std::vector<std::string>& LevelManager::ScenesHistory() const
{
    static const std::vector<std::string> empty;
    return _loader != nullptr ? _loader->scenesHistory : empty;
}

bool LevelManager::IsLevelLoaded() const { return _loader != nullptr && _loader->HasScene(); }

int LevelManager::TotalLevels() const
{
    if (!HasPreset())
        return 0;
    return static_cast<int>(levelsPreset->levels.size());
}

bool LevelManager::HasPreset() const
{
    A::Assert(levelsPreset == nullptr, "LevelsPreset is not setted!", Sender, this, true);
    return levelsPreset != nullptr;
}

bool LevelManager::IsLevelIndexValid(int aLevelIndex) const
{
    if (!HasPreset())
        return false;
    if (aLevelIndex >= 0 && aLevelIndex < static_cast<int>(levelsPreset->levels.size()))
        return true;
    A::Warning("Index of level out of bounds (" + std::to_string(aLevelIndex) + ").", Sender, this);
    return false;
}

void LevelManager::BuildRandomLevels()
{
    // Built once: the weights carry over from draw to draw for the rest of the run.
    if (_isRandomLevelsBuilt || levelsPreset == nullptr)
        return;
    // Set after the preset check, so a call without a preset does not stop a later one from
    // building the records.
    _isRandomLevelsBuilt = true;
    const std::vector<LevelData>& levels = levelsPreset->levels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].isAllowForRandomSelection)
            _randomLevels.push_back({static_cast<int32_t>(i), 1.0f});
}

int32_t LevelManager::SelectRandomLevel()
{
    float total = 0.0f;
    for (const RandomLevel& record : _randomLevels)
        total += record.probability;
    return SelectRandomLevel(_randomLevels, Kiln::Utils::KilnRandom::Range(0.0f, total));
}

int32_t LevelManager::SelectRandomLevel(std::vector<RandomLevel>& aRecords, float aDraw)
{
    if (aRecords.empty())
        return 0;
    size_t picked = aRecords.size() - 1; // a draw past the sum through rounding goes to the last record
    float sum = 0.0f;
    for (size_t i = 0; i < aRecords.size(); ++i) {
        // With weights 1, 1, 1 and a draw of 1.5, the first interval is 0 to 1 and the second 1 to
        // 2, so the second record is picked. Both ends count, which lets a lone record of weight 0
        // be picked again by a draw of 0.
        if (sum <= aDraw && aDraw <= sum + aRecords[i].probability) {
            picked = i;
            break;
        }
        sum += aRecords[i].probability;
    }
    // The picked weight is zeroed after the raise, so 1, 1, 1 become 1.05, 0, 1.05. Twenty further
    // draws without being picked bring it back to 1.
    for (RandomLevel& record : aRecords)
        record.probability += ProbabilityStep;
    aRecords[picked].probability = 0.0f;
    return aRecords[picked].levelIndex;
}

// Entities join before Initialize, and the event and callback come last so that their receivers
// find the engine initialised.
void LevelManager::OnLevelLoaded()
{
    if (setLoadedSceneAsActive)
        if (Engine::Scene* scene = Engine::SceneManager::Current().GetSceneByName(_loader->CurrentScene()))
            Engine::World::Current().SetActiveScene(*scene);
    Kiln::Core::KilnEngine::AddEntitiesFromHierarchy(entityContainerName);
    Kiln::Core::KilnEngine::Initialize();
    EventFinishLoading();
    CallOnce(_loadedCallback);
}

// Runs from the loader's begin-unloading callback, before UnloadSceneAsync is called, so the
// level's entities leave the engine ahead of their scene.
void LevelManager::OnLevelLeaving()
{
    Kiln::Core::KilnEngine::RemoveEntitiesFromHierarchy(entityContainerName);
    Kiln::Core::KilnEngine::Cleanup();
    CallOnce(_unloadedCallback);
}

} // namespace Brindle
