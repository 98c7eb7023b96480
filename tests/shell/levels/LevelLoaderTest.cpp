/*
 * Checks the order, timing and log lines of loading and unloading level scenes one after another.
 * The fixture subscribes to all six loader events and writes them, along with one-shot callbacks,
 * into a single log, so a test can compare a whole sequence at once. Loading and unloading take
 * several frames: a test makes a request, steps the world until a condition holds, and then reads
 * the log, the open scenes and the history.
 */
#include "../ShellTestWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "shell/levels/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brindle;
using Engine::GameObject;
using Engine::LogChannel;
using Engine::ScopedLogCapture;

namespace {

class LevelLoaderTest : public ShellTest::ShellWorld {
protected:
    LevelLoaderTest() : ShellWorld(ShellTest::DataRoot())
    {
        loader = &GameObject::Create("Levels").AddComponent<LevelLoader>();
        Record(loader->EventBeginLoading, "begin loading");
        Record(loader->EventProcessLoading, "loading");
        Record(loader->EventFinishLoading, "finish loading");
        Record(loader->EventBeginUnloading, "begin unloading");
        Record(loader->EventProcessUnloading, "unloading");
        Record(loader->EventFinishUnloading, "finish unloading");
    }

    // Writes an event as its label, scene and progress. Progress is cut to four characters, so 0.9
    // becomes 0.900000 and then 0.90; this suits values from 0 to 1, which have one digit before
    // the point.
    void Record(LevelLoader::SceneEvent& aEvent, std::string aWhat)
    {
        aEvent.Add([this, aWhat](const std::string& aScene, float aProgress) {
            log.push_back(aWhat + " " + aScene + " " + std::to_string(aProgress).substr(0, 4));
        });
    }
    LevelLoader::Callback Note(std::string aWhat)
    {
        return [this, aWhat] { log.push_back(aWhat); };
    }
    // Looks at the last entry alone, and an empty log doesn't count as idle. In a change of level
    // the entry for the finished unload matches too, so tests of a change also ask for the current
    // scene.
    bool IsIdle() const { return !log.empty() && (log.back().starts_with("finish") || log.back() == "done"); }
    // Brings a test to the state with aScene open. A failed assertion ends just this helper, not
    // the test that called it.
    void Load(const std::string& aScene)
    {
        loader->LoadScene(aScene);
        ASSERT_TRUE(StepUntil([this, aScene] { return loader->CurrentScene() == aScene; }));
    }

    LevelLoader* loader = nullptr;
    std::vector<std::string> log;
};

/// Index of the first captured line holding aFragment, or -1.
int LineOf(const ScopedLogCapture& aCapture, std::string_view aFragment)
{
    for (size_t i = 0; i < aCapture.Lines().size(); ++i)
        if (aCapture.Lines()[i].text.find(aFragment) != std::string::npos)
            return static_cast<int>(i);
    // Callers must rule out -1 before they pass the result to Plain, which turns it into an
    // unsigned index.
    return -1;
}

/// The captured line at aIndex without its markup.
std::string Plain(const ScopedLogCapture& aCapture, int aIndex)
{
    return Engine::LogConsole::StripMarkup(aCapture.Lines()[static_cast<size_t>(aIndex)].text);
}

} // namespace

TEST_F(LevelLoaderTest, LoadingReportsProgressActivatesAtNinetyPercentAndAnnouncesAfterTheSettleDelay)
{
    ScopedLogCapture capture;
    loader->OnBeginLoading(Note("begin callback")).OnFinishLoading(Note("finish callback"));
    loader->LoadScene("Meadow");
    // Both entries are written inside LoadScene, before a single frame has passed, and the
    // one-shot callback comes ahead of the event.
    EXPECT_EQ(log, (std::vector<std::string>{"begin callback", "begin loading Meadow 0.00"})) << "begins at the call";

    // Negative means not seen yet; a real time is zero or more.
    float liveAt = -1.0f;
    float announcedAt = -1.0f;
    loader->EventFinishLoading.Add([&](const std::string&, float) { announcedAt = Engine::Time::time(); });
    // The condition doubles as a probe: it notes the first time the scene is found open, then
    // keeps stepping until the announcement.
    ASSERT_TRUE(StepUntil([&] {
        if (liveAt < 0.0f && scenes.GetSceneByName("Meadow") != nullptr)
            liveAt = Engine::Time::time();
        return announcedAt >= 0.0f;
    }));

    EXPECT_EQ(log, (std::vector<std::string>{"begin callback", "begin loading Meadow 0.00", "loading Meadow 0.90",
                                             "loading Meadow 1.00", "finish loading Meadow 1.00", "finish callback"}));
    // The delay can end only on a frame, so the announcement comes at the delay or less than one
    // frame later. The small tolerance absorbs float rounding in the summed frame times.
    EXPECT_GE(announcedAt - liveAt, loader->delayAfterSceneLoading - 1e-4f);
    EXPECT_LT(announcedAt - liveAt, loader->delayAfterSceneLoading + ShellTest::kFrame + 1e-4f);
    EXPECT_EQ(loader->CurrentScene(), "Meadow");
    EXPECT_TRUE(loader->HasScene());
    EXPECT_EQ(loader->scenesHistory, std::vector<std::string>{"Meadow"});
    EXPECT_NE(GameObject::Find("MeadowBarn"), nullptr);

    const int start = LineOf(capture, "Start loading `Meadow` scene.");
    const int loaded = LineOf(capture, "Scene `Meadow` loaded in ");
    ASSERT_GE(start, 0);
    ASSERT_GT(loaded, start);
    EXPECT_TRUE(Plain(capture, loaded).ends_with(" ms."));
    EXPECT_NE(Plain(capture, start).find("[LevelLoader]"), std::string::npos);
}

TEST_F(LevelLoaderTest, UnloadingWaitsATenthOfASecondThenDestroysTheSceneAndAnnouncesTheLastLoadedName)
{
    Load("Meadow");
    log.clear();
    ScopedLogCapture capture;
    float beganAt = -1.0f;
    // This callback takes the time in place of writing to the log, which is why the sequence below
    // has no entry for it.
    loader->OnBeginUnloading([&] { beganAt = Engine::Time::time(); });
    loader->OnFinishUnloading(Note("finish callback"));
    const float requestedAt = Engine::Time::time();
    loader->UnloadScene("Meadow");
    // Unlike a load, which begins within the call, an unload is first held back by the delay.
    EXPECT_TRUE(log.empty()) << "nothing happens before the delay";

    ASSERT_TRUE(StepUntil([this] { return !log.empty() && log.back() == "finish callback"; }));
    EXPECT_EQ(log, (std::vector<std::string>{"begin unloading Meadow 0.00", "unloading Meadow 1.00", "finish unloading Meadow 1.00",
                                             "finish callback"}));
    EXPECT_GE(beganAt - requestedAt, LevelLoader::DelayBeforeSceneUnloading - 1e-4f);
    EXPECT_LT(beganAt - requestedAt, LevelLoader::DelayBeforeSceneUnloading + ShellTest::kFrame + 1e-4f);
    // The loader must forget the scene as well as close it: the current name becomes empty while
    // the history stays.
    EXPECT_FALSE(loader->HasScene());
    EXPECT_EQ(loader->CurrentScene(), "");
    EXPECT_EQ(scenes.GetSceneByName("Meadow"), nullptr);
    EXPECT_EQ(GameObject::Find("MeadowBarn"), nullptr);
    EXPECT_EQ(loader->scenesHistory, std::vector<std::string>{"Meadow"}) << "the history outlives the scene";

    const int start = LineOf(capture, "Start unloading `Meadow` scene.");
    const int unloaded = LineOf(capture, "Scene `Meadow` unloaded in ");
    ASSERT_GE(start, 0);
    ASSERT_GT(unloaded, start);
    EXPECT_TRUE(Plain(capture, unloaded).ends_with("ms."));
    // The load message does have a space there, so the two formats differ and each is pinned as it
    // stands.
    EXPECT_EQ(Plain(capture, unloaded).find(" ms."), std::string::npos) << "no space before ms";
}

TEST_F(LevelLoaderTest, UnloadCurrentAndLoadUnloadsFirstThenLoadsTheNextScene)
{
    Load("Meadow");
    log.clear();
    loader->UnloadCurrentAndLoad("Orchard");
    ASSERT_TRUE(StepUntil([this] { return loader->CurrentScene() == "Orchard" && IsIdle(); }));
    // The old level is announced as gone before the next one begins, so listeners never see the
    // two changes interleaved.
    EXPECT_EQ(log, (std::vector<std::string>{"begin unloading Meadow 0.00", "unloading Meadow 1.00", "finish unloading Meadow 1.00",
                                             "begin loading Orchard 0.00", "loading Orchard 0.90", "loading Orchard 1.00",
                                             "finish loading Orchard 1.00"}));
    EXPECT_EQ(scenes.GetSceneByName("Meadow"), nullptr);
    EXPECT_NE(scenes.GetSceneByName("Orchard"), nullptr);

    // The chaining handler has let go: a plain unload loads nothing afterwards.
    loader->UnloadScene("Orchard");
    // A fixed number of frames, because there is no event to wait for when the point is that no
    // load follows. It has to outlast the unload delay.
    StepFrames(20);
    EXPECT_FALSE(loader->HasScene());
    EXPECT_EQ(scenes.GetSceneByName("Orchard"), nullptr);
    EXPECT_EQ(loader->scenesHistory, (std::vector<std::string>{"Meadow", "Orchard"}));
}

// Three loads and two unloads follow, yet each surviving callback may run just once.
TEST_F(LevelLoaderTest, OneShotCallbacksFireOnceAndANewOneReplacesThePendingOne)
{
    int first = 0;
    int second = 0;
    int finishes = 0;
    loader->OnFinishLoading([&] { ++first; });
    loader->OnFinishLoading([&] { ++second; });
    // Set before anything is loaded, it stays pending through the first load, runs when Meadow is
    // unloaded and is gone by the time Pasture is.
    loader->OnFinishUnloading([&] { ++finishes; });
    Load("Meadow");
    StepFrames(2);
    loader->UnloadCurrentAndLoad("Pasture");
    ASSERT_TRUE(StepUntil([this] { return loader->CurrentScene() == "Pasture" && IsIdle(); }));
    loader->UnloadCurrentAndLoad("Orchard");
    ASSERT_TRUE(StepUntil([this] { return loader->CurrentScene() == "Orchard" && IsIdle(); }));
    EXPECT_EQ(first, 0) << "replaced before it fired";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(finishes, 1);
}

// Eleven loads go through a history of ten. The first Meadow drops out, so the list starts with
// the Orchard of load 1 and ends with load 10, where 10 % 3 = 1 gives Orchard again.
TEST_F(LevelLoaderTest, TheHistoryKeepsTheLastTenScenesOldestFirst)
{
    const char* cycle[] = {"Meadow", "Orchard", "Pasture"};
    Load(cycle[0]);
    // Counted with one level open, so the number must be the same after every later change.
    const size_t openScenes = world.Scenes().size();
    for (int load = 1; load < 11; ++load) {
        const std::string next = cycle[load % 3];
        loader->UnloadCurrentAndLoad(next);
        ASSERT_TRUE(StepUntil([this, next] { return loader->CurrentScene() == next && IsIdle(); })) << load;
    }
    EXPECT_EQ(loader->scenesHistory, (std::vector<std::string>{"Orchard", "Pasture", "Meadow", "Orchard", "Pasture", "Meadow",
                                                               "Orchard", "Pasture", "Meadow", "Orchard"}));
    EXPECT_EQ(world.Scenes().size(), openScenes) << "each change closed the level it left";
}

TEST_F(LevelLoaderTest, ASceneThatFailsToLoadIsReportedAndNeverAnnounced)
{
    ScopedLogCapture capture;
    bool finished = false;
    loader->OnFinishLoading([&] { finished = true; });
    loader->LoadScene("Nowhere");
    // Nothing announces a failure, so the test steps a fixed number of frames and then checks that
    // the finish never came.
    StepFrames(20);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "Scenes/Nowhere.json: file not found"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "Scene `Nowhere` could not be loaded."));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(loader->HasScene());
    EXPECT_TRUE(loader->scenesHistory.empty());
    // Listeners do hear the beginning of a load that later fails, so a begin event is no promise
    // of a finish.
    EXPECT_EQ(log, std::vector<std::string>{"begin loading Nowhere 0.00"});
}

TEST_F(LevelLoaderTest, AnUnloadBeforeAnyLoadAnnouncesTheEmptyName)
{
    // The announced name is that of the last loaded scene and not the argument. With none loaded
    // it is empty, which leaves two spaces in a row in the entry below.
    loader->UnloadScene("Meadow");
    ASSERT_TRUE(StepUntil([this] { return IsIdle(); }));
    EXPECT_EQ(log.back(), "finish unloading  1.00");
}
