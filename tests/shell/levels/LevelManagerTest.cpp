/*
 * Checks how the level manager turns preset indices, names and random picks into scene loads, and
 * how it ties them to the Kiln engine's initialize and cleanup phases. A probe system in the
 * engine and the manager's callbacks write to one log, so their relative order can be compared.
 * Most tests register a loaded callback, request a level and step until the scene and its entry
 * have both arrived. The weighted random pick is also tested on its own, with fixed draws.
 */
#include "../ShellTestWorld.h"

#include "framework/core/ISystem.h"
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/log/LogConsole.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brindle;
using Engine::GameObject;
using Engine::LogChannel;
using Engine::ScopedLogCapture;
using Kiln::Core::KilnEngine;

namespace {

/// Notes the Kiln engine's level phases and how many entities it held at each.
class PhaseProbe final : public Kiln::Core::ISystem, public Kiln::Core::IInitializeSystem, public Kiln::Core::ICleanupSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override { Note("initialize"); }
    void Cleanup() override { Note("cleanup"); }
    // Records the state at the moment of the phase, not after it. The suffix depends on an object
    // that belongs to Meadow, so it tells whether that scene is still there; other levels add no
    // suffix.
    void Note(const std::string& aWhat)
    {
        log->push_back(aWhat + " with " + std::to_string(KilnEngine::Entities().size()) + " entities" +
                       (GameObject::Find("MeadowBarn") != nullptr ? ", Meadow open" : ""));
    }
    std::vector<std::string>* log = nullptr;
};

// Puts a loader, a manager and the probe into a world with three levels. Orchard is barred from
// random picks but can still be loaded by index or name.
class LevelManagerTest : public ShellTest::ShellWorld {
protected:
    LevelManagerTest() : ShellWorld(ShellTest::DataRoot())
    {
        preset.levels = {{"Meadow", true}, {"Orchard", false}, {"Pasture", true}};
        GameObject& object = GameObject::Create("Levels");
        // Must be added before the manager, which reports an error if it finds no loader on its
        // object.
        loader = &object.AddComponent<LevelLoader>();
        manager = &object.AddComponent<LevelManager>();
        manager->levelsPreset = &preset;
        // Set before the engine receives the probe, because Note follows the pointer without a
        // null check.
        probe.log = &log;
        KilnEngine::Add(probe, 0);
        manager->EventFinishLoading.Add([this] { log.push_back("finish loading"); });
    }

    // Works only if the test has registered a loaded callback that writes "loaded", as nothing
    // else adds that entry. The scene name is checked too, so an entry left by an earlier level
    // isn't mistaken for the new one.
    bool LoadedScene(const std::string& aScene)
    {
        return StepUntil([this, aScene] { return manager->LastScene() == aScene && !log.empty() && log.back() == "loaded"; });
    }

    LevelsPreset preset;
    LevelLoader* loader = nullptr;
    LevelManager* manager = nullptr;
    PhaseProbe probe;
    std::vector<std::string> log;
};

} // namespace

TEST_F(LevelManagerTest, ALoadedLevelJoinsTheKilnEngineBeforeItIsAnnounced)
{
    manager->LoadLevel(0);
    manager->OnLoaded([this] { log.push_back("loaded"); }); // set after the request: taken only at the end
    ASSERT_TRUE(LoadedScene("Meadow"));
    // The entities are in the engine and initialized before any listener hears of the level, so a
    // listener may use them straight away.
    EXPECT_EQ(log, (std::vector<std::string>{"initialize with 2 entities, Meadow open", "finish loading", "loaded"}));
    ASSERT_EQ(KilnEngine::Entities().size(), 2u);
    EXPECT_EQ(&KilnEngine::Entities()[0]->gameObject(), GameObject::Find("MeadowBarn"));
    EXPECT_TRUE(manager->IsLevelLoaded());
    EXPECT_EQ(manager->ScenesHistory(), std::vector<std::string>{"Meadow"});
}

TEST_F(LevelManagerTest, AChangeOfLevelLetsTheEntitiesLeaveBeforeTheSceneGoesAndTheNewOnesJoinAfter)
{
    manager->OnLoaded([this] { log.push_back("loaded"); }).LoadLevel(0);
    ASSERT_TRUE(LoadedScene("Meadow"));
    log.clear();

    manager->OnUnloaded([this] { log.push_back("unloaded"); });
    // The callback from the first load has been used up, so the second load needs its own.
    manager->UnloadCurrentAndLoad(2).OnLoaded([this] { log.push_back("loaded"); });
    ASSERT_TRUE(LoadedScene("Pasture"));
    // Cleanup sees no entities but the scene is still open: they leave the engine before their
    // objects are destroyed. The later initialize lacks the Meadow suffix, so the old scene was
    // gone before the new entities joined.
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup with 0 entities, Meadow open", "unloaded",
                                             "initialize with 2 entities", "finish loading", "loaded"}));
    EXPECT_EQ(&KilnEngine::Entities()[0]->gameObject(), GameObject::Find("PastureBarn"));
    EXPECT_EQ(manager->ScenesHistory(), (std::vector<std::string>{"Meadow", "Pasture"}));
}

TEST_F(LevelManagerTest, UnloadLevelLetsTheEntitiesLeaveAndLeavesNoLevelLoaded)
{
    manager->OnLoaded([this] { log.push_back("loaded"); }).LoadLevel("Orchard");
    ASSERT_TRUE(LoadedScene("Orchard"));
    bool unloaded = false;
    manager->OnUnloaded([&] { unloaded = true; }).UnloadLevel("Orchard");
    // Waits on the manager's state because no loaded entry will follow an unload without a next
    // level.
    ASSERT_TRUE(StepUntil([this] { return !manager->IsLevelLoaded(); }));
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(KilnEngine::Entities().empty());
    EXPECT_EQ(scenes.GetSceneByName("Orchard"), nullptr);
    EXPECT_EQ(manager->LastScene(), "Orchard") << "the history remembers it";
}

TEST_F(LevelManagerTest, AnIndexOutOfRangeWarnsAndLoadsNothingWhileTheLoadedCallbackStaysPending)
{
    // Registered once for the whole test. None of the four refused requests may use it up, which
    // the load at the end proves.
    manager->OnLoaded([this] { log.push_back("loaded"); });
    // With three levels the valid indices are 0 to 2, so -1 and 3 are the nearest values outside
    // on either side. Each is tried as a plain load and as a change.
    const struct {
        int index;
        bool isChange;
        const char* expected;
    } cases[] = {
        {-1, false, "Index of level out of bounds (-1)."},
        {3, false, "Index of level out of bounds (3)."},
        {-1, true, "Index of level out of bounds (-1)."},
        {3, true, "Index of level out of bounds (3)."},
    };
    for (const auto& testCase : cases) {
        ScopedLogCapture capture;
        if (testCase.isChange)
            manager->UnloadCurrentAndLoad(testCase.index);
        else
            manager->LoadLevel(testCase.index);
        StepFrames(10);
        EXPECT_TRUE(capture.Contains(LogChannel::Warning, testCase.expected)) << testCase.index;
        EXPECT_TRUE(capture.Contains(LogChannel::Warning, "[LevelManager]"));
        EXPECT_FALSE(capture.Contains("Start loading")) << testCase.index;
        // A refused change must stop before its first half; otherwise a bad index would close the
        // current level and open nothing.
        EXPECT_FALSE(capture.Contains("Start unloading")) << testCase.index;
    }
    EXPECT_EQ(manager->TotalLevels(), 3);
    EXPECT_TRUE(log.empty());
    manager->LoadLevel(1);
    EXPECT_TRUE(LoadedScene("Orchard")) << "the pending callback fires on the next real load";
}

TEST_F(LevelManagerTest, AMissingPresetIsAnAssertion)
{
    manager->levelsPreset = nullptr;
    ScopedLogCapture capture;
    manager->LoadLevel(0);
    // Without a preset the count is zero and the call returns normally, so callers can ask before
    // one is set.
    EXPECT_EQ(manager->TotalLevels(), 0);
    StepFrames(5);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "LevelsPreset is not setted!"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "[LevelManager]"));
    EXPECT_FALSE(capture.Contains("Start loading"));
}

TEST_F(LevelManagerTest, AManagerWithoutALoaderAssertsAndDoesNothing)
{
    ScopedLogCapture capture;
    LevelManager& lonely = GameObject::Create("Lonely").AddComponent<LevelManager>();
    // The error comes as the component is added, before any level is requested.
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "Requires LevelLoader script on the same GameObject!"));
    // With a preset in place, the loader is the one thing this manager lacks.
    lonely.levelsPreset = &preset;
    // Each call still returns the manager when it does nothing, so a chain of calls holds.
    lonely.LoadLevel(0).UnloadCurrentAndLoad("Orchard").UnloadLevel("Meadow");
    StepFrames(10);
    EXPECT_FALSE(capture.Contains("Start loading"));
    EXPECT_FALSE(lonely.IsLevelLoaded());
    EXPECT_EQ(lonely.LastScene(), "");
    EXPECT_TRUE(lonely.ScenesHistory().empty());
}

TEST_F(LevelManagerTest, ALoadedLevelBecomesTheActiveSceneOnlyWhenAsked)
{
    // The first pass loads Meadow into an empty manager with the option off; the second changes to
    // Pasture with it on, so both ways of loading are used.
    for (const bool isActive : {false, true}) {
        manager->setLoadedSceneAsActive = isActive;
        // Taken before the request, as it is the scene that must stay active when the option is
        // off.
        Engine::Scene& before = world.ActiveScene();
        const std::string scene = isActive ? "Pasture" : "Meadow";
        if (manager->IsLevelLoaded())
            manager->UnloadCurrentAndLoad(scene);
        else
            manager->LoadLevel(scene);
        manager->OnLoaded([this] { log.push_back("loaded"); });
        ASSERT_TRUE(LoadedScene(scene));
        if (isActive)
            EXPECT_EQ(&world.ActiveScene(), scenes.GetSceneByName(scene));
        else
            EXPECT_EQ(&world.ActiveScene(), &before);
    }
}

TEST_F(LevelManagerTest, TheWeightedPickTakesTheFirstIntervalHoldingTheDrawAndRestsThePickedLevel)
{
    const struct {
        std::vector<float> weights;
        float draw;
        int32_t expected;
        std::vector<float> after;
    } cases[] = {
        {{1, 1, 1}, 1.5f, 1, {1.05f, 0, 1.05f}},
        {{1, 1, 1}, 1.0f, 0, {0, 1.05f, 1.05f}},           // a shared boundary goes to the earlier record
        {{1, 1, 1}, 3.0f, 2, {1.05f, 1.05f, 0}},           // both ends of [0, W] are possible
        {{0, 1.05f, 1.05f}, 0.0f, 0, {0, 1.1f, 1.1f}},     // the rested level's empty interval at 0
        {{1.05f, 0, 1.05f}, 1.05f, 0, {0, 0.05f, 1.1f}},
        {{1.05f, 0, 1.05f}, 1.5f, 2, {1.1f, 0.05f, 0}},
    };
    for (const auto& testCase : cases) {
        std::vector<RandomLevel> records;
        // Level indices are ten times the position, so returning the position in place of the
        // record's level index would fail.
        for (size_t i = 0; i < testCase.weights.size(); ++i)
            records.push_back({static_cast<int32_t>(i * 10), testCase.weights[i]});
        EXPECT_EQ(LevelManager::SelectRandomLevel(records, testCase.draw), testCase.expected * 10) << testCase.draw;
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_NEAR(records[i].probability, testCase.after[i], 1e-5f) << testCase.draw << " record " << i;
    }
    std::vector<RandomLevel> none;
    // An empty list gives index 0, which is what makes a random load fall back to the first level.
    EXPECT_EQ(LevelManager::SelectRandomLevel(none, 0.0f), 0);
}

TEST_F(LevelManagerTest, LoadRandomDrawsAmongTheAllowedLevelsAndRestsTheOnePlayed)
{
    Engine::Random::InitState(7);
    // Orchard is allowed here, unlike in the fixture, to give three candidates.
    preset.levels = {{"Meadow", true}, {"Orchard", true}, {"Pasture", true}};
    manager->OnLoaded([this] { log.push_back("loaded"); }).LoadRandom();
    ASSERT_EQ(manager->RandomLevels().size(), 3u);
    // The weights change during the call itself, so the picked level can be read from them before
    // its scene has loaded: it is the one at exactly 0.
    int rested = -1;
    for (size_t i = 0; i < 3; ++i) {
        const float weight = manager->RandomLevels()[i].probability;
        if (weight == 0.0f)
            rested = static_cast<int>(i);
        else
            EXPECT_NEAR(weight, 1.05f, 1e-5f);
    }
    ASSERT_GE(rested, 0);
    EXPECT_TRUE(LoadedScene(preset.levels[static_cast<size_t>(rested)].sceneName));

    manager->OnLoaded([this] { log.push_back("loaded"); }).UnloadCurrentAndLoadRandom();
    ASSERT_TRUE(StepUntil([this] { return manager->ScenesHistory().size() == 2 && log.back() == "loaded"; }));
    // A weight of 0 leaves an empty interval, which a draw can hit only at its very edge, such as
    // 0 when the rested level is the first record. The fixed seed keeps the draws the same on each
    // run.
    EXPECT_NE(manager->LastScene(), manager->ScenesHistory().front()) << "a level just played is not drawn again";
}

TEST_F(LevelManagerTest, LoadRandomWithNoLevelAllowedLoadsLevelZero)
{
    preset.levels = {{"Orchard", false}, {"Pasture", false}};
    manager->OnLoaded([this] { log.push_back("loaded"); }).LoadRandom();
    EXPECT_TRUE(manager->RandomLevels().empty());
    // Orchard is loaded although it isn't allowed for random picks: the fallback takes index 0
    // without looking at the flag.
    EXPECT_TRUE(LoadedScene("Orchard"));
}

TEST_F(LevelManagerTest, LastSceneOfAnEmptyHistoryIsEmpty)
{
    EXPECT_EQ(manager->LastScene(), "");
    EXPECT_FALSE(manager->IsLevelLoaded());
}
