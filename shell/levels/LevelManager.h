#pragma once

#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/levels/LevelsPreset.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brindle {

class LevelLoader;

/// A level the random selection may pick, with its current weight.
struct RandomLevel {
    int32_t levelIndex = 0;   ///< index into LevelsPreset::levels
    float probability = 1.0f; ///< weight of the draw; 0 right after the level was picked
};

/// Picks levels from the preset (by index, by name or at random) and couples each level
/// scene's life with the Kiln engine: after a load the entities under the scene object
/// named `entityContainerName` join the engine and it is initialised; before an unload
/// they leave it and the engine cleans up. Needs a LevelLoader on its own object.
/// Operations returning the manager return it for chaining.
class LevelManager : public Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    /// Weight every waiting level gains per random draw.
    static constexpr float ProbabilityStep = 0.05f;

    /// Raised after every level load has been coupled to the Kiln engine.
    Kiln::Core::Event<> EventFinishLoading;

    LevelsPreset* levelsPreset = nullptr;       ///< the ordered levels (a data asset)
    std::string entityContainerName = "Stage";  ///< scene object whose hierarchy holds the level's entities
    bool setLoadedSceneAsActive = false;        ///< a loaded level becomes the engine's active scene

    void Awake() override;

    /// Loads levels[aLevelIndex]; an index out of range logs a warning and loads nothing.
    LevelManager& LoadLevel(int aLevelIndex);
    LevelManager& LoadLevel(const std::string& aLevelName);
    /// Unloads the current level, then loads levels[aLevelIndex] (same checks as LoadLevel).
    LevelManager& UnloadCurrentAndLoad(int aLevelIndex);
    LevelManager& UnloadCurrentAndLoad(const std::string& aLevelName);
    LevelManager& UnloadLevel(const std::string& aLevelName);
    /// Loads a level drawn by weight among those allowed for random selection (level 0
    /// when none is allowed).
    LevelManager& LoadRandom();
    LevelManager& UnloadCurrentAndLoadRandom();

    /// Replace the one-shot callback run after the next load has been coupled (or after the
    /// next level left the engine). Either may be set just before or just after the request.
    LevelManager& OnLoaded(Callback aCallback);
    LevelManager& OnUnloaded(Callback aCallback);

    /// The scene loaded most recently, or the empty string.
    [[nodiscard]] std::string LastScene() const;
    [[nodiscard]] const std::vector<std::string>& ScenesHistory() const;
    [[nodiscard]] bool IsLevelLoaded() const;
    /// Number of levels of the preset (0 with the assertion when there is none).
    [[nodiscard]] int TotalLevels() const;

    /// The random-level records as built so far (empty before the first random pick).
    [[nodiscard]] const std::vector<RandomLevel>& RandomLevels() const noexcept { return _randomLevels; }
    /// The weighted pick for a draw aDraw in [0, sum of weights]: the first record whose
    /// interval holds it (a shared boundary goes to the earlier record); then every weight
    /// gains ProbabilityStep and the picked one drops to 0. Level 0 when aRecords is empty.
    static int32_t SelectRandomLevel(std::vector<RandomLevel>& aRecords, float aDraw);

    static void Describe(Engine::TypeBuilder<LevelManager>& aType)
    {
        aType.Field("levelsPreset", &LevelManager::levelsPreset)
            .Field("entityContainerName", &LevelManager::entityContainerName)
            .Field("setLoadedSceneAsActive", &LevelManager::setLoadedSceneAsActive);
    }

private:
    /// Asserts on a missing preset; false when there is none or aLevelIndex is out of range.
    [[nodiscard]] bool IsLevelIndexValid(int aLevelIndex) const;
    [[nodiscard]] bool HasPreset() const;
    void BuildRandomLevels();
    [[nodiscard]] int32_t SelectRandomLevel();
    void OnLevelLoaded();
    void OnLevelLeaving();

    std::vector<RandomLevel> _randomLevels;
    bool _isRandomLevelsBuilt = false;
    LevelLoader* _loader = nullptr;
    Callback _loadedCallback;
    Callback _unloadedCallback;
};

} // namespace Brindle
