/*
 * Drives SceneLoader through frames and checks the order and timing of what it announces. The
 * fixture subscribes to the loader's events and turns each announcement into a line such as "frame
 * 12: finish loading Meadow" in calls. Tests request a load or unload, step frames until an
 * expected line appears, and then read the lines together with the loader's state and the objects
 * in the world. Load brings in a scene as preparation and clears the lines, so that a test sees
 * what came after.
 */
#include "../KilnTestWorld.h"

#include "framework/scene/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <string>
#include <vector>

using namespace Kiln::Scene;
using Engine::GameObject;

namespace {

class SceneLoaderTest : public KilnTest::KilnWorld {
protected:
    // Subscribes before any test adds its own callbacks. This leaves one handler on each event,
    // which is the count the switch test expects to find again at the end.
    SceneLoaderTest()
    {
        loader = &GameObject::Create("Loader").AddComponent<SceneLoader>();
        Record(loader->EventBeginLoading, "begin loading");
        Record(loader->EventFinishLoading, "finish loading");
        Record(loader->EventBeginUnloading, "begin unloading");
        Record(loader->EventFinishUnloading, "finish unloading");
        Record(loader->EventProcessLoading, "loading");
        Record(loader->EventProcessUnloading, "unloading");
    }

    void Record(Kiln::Core::Event<const std::string&>& aEvent, std::string aWhat)
    {
        aEvent.Add([this, aWhat](const std::string& aScene) { Note(aWhat + " " + aScene); });
    }
    void Record(Kiln::Core::Event<const std::string&, float>& aEvent, std::string aWhat)
    {
        // std::to_string prints six decimals and the cut keeps two without rounding: 0.666667
        // becomes "0.66" and 0.999 becomes "0.99", so nearly done does not pass for "1.00".
        aEvent.Add([this, aWhat](const std::string& aScene, float aProgress) {
            Note(aWhat + " " + aScene + " " + std::to_string(aProgress).substr(0, 4));
        });
    }
    // Makes a one-shot callback that writes the same form of line as the events, so the order of
    // both can be read from one list.
    SceneLoaderDelegate Callback(std::string aWhat)
    {
        return [this, aWhat](const std::string& aScene) { Note(aWhat + " " + aScene); };
    }
    void Note(const std::string& aLine) { calls.push_back("frame " + std::to_string(Engine::Time::frameCount()) + ": " + aLine); }
    // Matches any part of a line, so "loading Meadow" is also found in "unloading Meadow". "finish
    // loading Meadow" is not found in "finish unloading Meadow", which is why the waits use the
    // longer text.
    bool HasCall(const std::string& aFragment) const
    {
        for (const std::string& call : calls)
            if (call.find(aFragment) != std::string::npos)
                return true;
        return false;
    }
    // The fatal assertion leaves this helper but not the calling test. Clearing the lines last
    // lets the caller treat calls.front() as the first announcement of its own request.
    void Load(const std::string& aScene)
    {
        loader->LoadScene(aScene);
        ASSERT_TRUE(StepUntil([&] { return HasCall("finish loading " + aScene); }));
        calls.clear();
    }

    SceneLoader* loader = nullptr;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(SceneLoaderTest, ALoadBeginsAFrameLaterReportsChangedProgressAndFinishesOnceTheSceneIsLive)
{
    loader->OnBeginLoading(Callback("begin callback")).OnFinishLoading(Callback("finish callback"));
    const int64_t asked = Engine::Time::frameCount();
    loader->LoadScene("Meadow");
    EXPECT_TRUE(calls.empty());
    // The one-shot callback is the last thing announced by a load, so waiting for it collects
    // every line.
    ASSERT_TRUE(StepUntil([&] { return HasCall("finish callback"); }));

    const std::string first = "frame " + std::to_string(asked + 1) + ": ";
    ASSERT_GE(calls.size(), 4u);
    // At the start the one-shot callback runs ahead of the event; at the finish the event comes
    // first.
    EXPECT_EQ(calls[0], first + "begin callback Meadow");
    EXPECT_EQ(calls[1], first + "begin loading Meadow");
    EXPECT_TRUE(calls[calls.size() - 2].ends_with("finish loading Meadow"));
    EXPECT_TRUE(calls.back().ends_with("finish callback Meadow"));
    // Drops the two begin lines and the two finish lines, leaving the progress reports. The size
    // check above keeps this range valid.
    std::vector<std::string> progress(calls.begin() + 2, calls.end() - 2);
    ASSERT_FALSE(progress.empty());
    // Compares the text after the last space, which is the progress number, with that of the line
    // before.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_NE(progress[i].substr(progress[i].rfind(' ')), progress[i - 1].substr(progress[i - 1].rfind(' ')))
            << "progress is reported only when it changes";
    EXPECT_TRUE(progress.back().ends_with("loading Meadow 1.00"));

    EXPECT_EQ(loader->CurrentScene(), "Meadow");
    EXPECT_TRUE(loader->HasScene());
    EXPECT_EQ(loader->Progress(), 1.0f);
    EXPECT_EQ(loader->scenesHistory, std::vector<std::string>{"Meadow"});
    EXPECT_NE(GameObject::Find("MeadowBarn/Loft"), nullptr);
    EXPECT_TRUE(log.Contains("SceneLoader"));
    EXPECT_TRUE(log.Contains("Start loading `Meadow` scene."));
    EXPECT_TRUE(log.Contains("Scene `Meadow` loaded in "));
}

TEST_F(SceneLoaderTest, OneShotCallbacksRunOnceAndEventsEveryTime)
{
    int finished = 0;
    int unloaded = 0;
    loader->OnFinishLoading([&](const std::string&) { ++finished; }).OnFinishUnloading([&](const std::string&) { ++unloaded; });
    Load("Meadow");
    loader->UnloadScene("Meadow");
    ASSERT_TRUE(StepUntil([&] { return HasCall("finish unloading Meadow"); }));
    // This second finish must reach the events, which Load waits for, but not the one-shot
    // callback, whose counter stays at 1.
    Load("Orchard");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(loader->scenesHistory, (std::vector<std::string>{"Meadow", "Orchard"}));
}

TEST_F(SceneLoaderTest, UnloadingForgetsTheSceneAndDestroysItsObjects)
{
    Load("Meadow");
    loader->OnBeginUnloading(Callback("begin callback")).OnFinishUnloading(Callback("finish callback"));
    loader->UnloadScene("Meadow");
    ASSERT_TRUE(StepUntil([&] { return HasCall("finish callback"); }));
    // The order matches that of a load: one-shot callback first, then the event.
    EXPECT_TRUE(calls.front().ends_with("begin callback Meadow"));
    EXPECT_TRUE(calls[1].ends_with("begin unloading Meadow"));
    EXPECT_TRUE(HasCall("unloading Meadow 1.00"));
    EXPECT_FALSE(loader->HasScene());
    EXPECT_EQ(loader->CurrentScene(), "");
    EXPECT_EQ(GameObject::Find("MeadowBarn"), nullptr);
    EXPECT_TRUE(log.Contains("Scene `Meadow` unloaded in "));
}

TEST_F(SceneLoaderTest, UnloadCurrentAndLoadUnloadsTheFirstSceneThenBeginsTheSecondTheFrameAfter)
{
    Load("Meadow");
    loader->UnloadCurrentAndLoad("Orchard");
    // Asks again while the first switch is still pending; this must not queue a second unload or
    // load.
    loader->UnloadCurrentAndLoad("Orchard");
    ASSERT_TRUE(StepUntil([&] { return HasCall("finish loading Orchard"); }));
    // Extra frames after the finish, so that a wrongly repeated switch would have time to leave
    // its lines.
    StepFrames(5);

    std::vector<std::string> moments;
    int64_t unloadedAt = -1;
    int64_t beganAt = -1;
    for (const std::string& call : calls) {
        // Splits a line into text and frame number. In "frame 12: begin loading Orchard" the
        // number starts at index 6, the colon is at 8, and the two characters between them give
        // 12.
        const std::string what = call.substr(call.find(": ") + 2);
        const int64_t frame = std::stoll(call.substr(6, call.find(':') - 6));
        // Progress lines start with "loading" or "unloading", so this keeps the begin and finish
        // lines and leaves out reports whose number may vary.
        if (what.starts_with("begin") || what.starts_with("finish"))
            moments.push_back(what);
        if (what == "finish unloading Meadow")
            unloadedAt = frame;
        if (what == "begin loading Orchard")
            beganAt = frame;
    }
    EXPECT_EQ(moments, (std::vector<std::string>{"begin unloading Meadow", "finish unloading Meadow", "begin loading Orchard",
                                                 "finish loading Orchard"}))
        << "asked twice, the switch still happens once";
    EXPECT_EQ(beganAt, unloadedAt + 1);
    EXPECT_EQ(loader->CurrentScene(), "Orchard");
    EXPECT_EQ(GameObject::Find("MeadowBarn"), nullptr);
    EXPECT_NE(GameObject::Find("OrchardTree"), nullptr);
    // The one left is the fixture's own. A switch handler that stayed would load Orchard again
    // after some later unload.
    EXPECT_EQ(loader->EventFinishUnloading.Count(), 1) << "the switch's handler has left";
}

TEST_F(SceneLoaderTest, UnloadCurrentAndLoadWithoutASceneLoadsAtOnce)
{
    loader->UnloadCurrentAndLoad("Orchard");
    ASSERT_TRUE(StepUntil([&] { return HasCall("finish loading Orchard"); }));
    // The word occurs in begin, progress and finish lines of an unload, so one check rules out all
    // three.
    EXPECT_FALSE(HasCall("unloading"));
    EXPECT_EQ(loader->CurrentScene(), "Orchard");
}

TEST_F(SceneLoaderTest, ASceneLoadedWhileAnotherUnloadsBecomesCurrentAndBothFinish)
{
    Load("Meadow");
    // Both requests are made before a frame passes, so the two operations overlap. Whichever ends
    // last, the end of Meadow's unload must not clear a current scene that is already Orchard.
    loader->UnloadScene("Meadow");
    loader->LoadScene("Orchard");
    ASSERT_TRUE(StepUntil([&] { return HasCall("finish unloading Meadow") && HasCall("finish loading Orchard"); }));
    EXPECT_TRUE(HasCall("begin unloading Meadow"));
    EXPECT_TRUE(HasCall("begin loading Orchard"));
    EXPECT_TRUE(HasCall("loading Orchard 1.00"));
    EXPECT_EQ(loader->CurrentScene(), "Orchard");
    EXPECT_TRUE(loader->HasScene());
    EXPECT_EQ(GameObject::Find("MeadowField"), nullptr);
    EXPECT_NE(GameObject::Find("OrchardShed"), nullptr);

    // The other order: the unload of the old scene ends after the new one is in.
    calls.clear();
    // Orchard is still the current scene when its unload is requested, and Meadow must be current
    // at the end all the same.
    loader->LoadScene("Meadow");
    loader->UnloadScene("Orchard");
    ASSERT_TRUE(StepUntil([&] { return HasCall("finish unloading Orchard") && HasCall("finish loading Meadow"); }));
    EXPECT_EQ(loader->CurrentScene(), "Meadow");
    EXPECT_TRUE(loader->HasScene());
}

TEST_F(SceneLoaderTest, AFailedLoadIsLoggedAndNeverAnnounced)
{
    loader->OnFinishLoading(Callback("finish callback"));
    loader->LoadScene("Broken");
    // A failed load gives no finish line to wait for, so the test steps a fixed number of frames.
    StepFrames(10);
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Error, "Scene `Broken` could not be loaded."));
    EXPECT_TRUE(HasCall("begin loading Broken"));
    // Covers both the event and the one-shot callback. The begin line is still sent, so a listener
    // that reacts to a begin cannot count on a finish.
    EXPECT_FALSE(HasCall("finish"));
    EXPECT_FALSE(loader->HasScene());
    EXPECT_TRUE(loader->scenesHistory.empty());
}
