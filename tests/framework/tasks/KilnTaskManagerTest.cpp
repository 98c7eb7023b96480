/*
 * Runs queues of tasks, one step per frame, and checks what each step does. KilnTaskManager::Do
 * creates a manager, and adding a task starts it and enters it in the scenario that the engine
 * walks in KilnEngine::Execute. A step calls the running task once; a task that reports done makes
 * way for the next, and a step that finds none left finishes the manager. Tasks write their names
 * to the fixture's log, and Frame returns what one frame wrote.
 */
#include "framework/tasks/KilnTaskManager.h"
#include "framework/tasks/KilnTaskManagerScenario.h"

#include "framework/core/KilnEngine.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Kiln::Tasks;
using Kiln::Core::KilnEngine;

namespace {

using Log = std::vector<std::string>;

class KilnTaskManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine and the clock are shared by the whole process, so they are reset before and
        // after each test. Otherwise a cycled manager left by one test would be stepped in the
        // next.
        KilnEngine::Shutdown();
        Engine::Time::Reset();
    }
    void TearDown() override
    {
        KilnEngine::Shutdown();
        Engine::Time::Reset();
    }

    /// One frame through the engine; returns what it logged.
    Log Frame(float aSeconds = 0.25f)
    {
        // Clears first, so the result holds this frame alone. The clock must advance before
        // Execute, because delays add up the length of the current frame.
        log.clear();
        Engine::Time::BeginFrame(aSeconds);
        KilnEngine::Execute();
        return log;
    }
    /// Logs aName and finishes at once.
    std::function<void()> Instant(std::string aName)
    {
        // Copies the name, so the task can run after the caller's string is gone, but writes to
        // the fixture's log through `this`.
        return [this, aName] { log.push_back(aName); };
    }

    Log log;
};

} // namespace

TEST_F(KilnTaskManagerTest, ACycledManagerRunsItsTaskAndDelayOverAndOverAndNeverFinishes)
{
    bool finished = false;
    auto manager = KilnTaskManager::Do(true);
    manager->InstantTask(Instant("A")).Delay(0.5f);
    manager->EventFinished.Add([&](KilnTaskManager&) { finished = true; });

    std::vector<Log> frames;
    for (int i = 0; i < 7; ++i)
        frames.push_back(Frame(0.25f));
    // A; the delay sums 0.25 then 0.5 and ends; A again; and so on.
    EXPECT_EQ(frames, (std::vector<Log>{{"A"}, {}, {}, {"A"}, {}, {}, {"A"}}));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(manager->IsStarted());
}

TEST_F(KilnTaskManagerTest, TwoInstantTasksRunOnePerStepAndTheThirdStepFinishes)
{
    int finished = 0;
    auto manager = KilnTaskManager::Do(false);
    // Finishing takes a step of its own, so two tasks need three frames. In that last step the
    // event fires ahead of the completion callback.
    manager->InstantTask(Instant("one")).InstantTask(Instant("two")).OnComplete([&] { log.push_back("complete"); });
    manager->EventFinished.Add([&](KilnTaskManager&) {
        ++finished;
        log.push_back("finished");
    });

    EXPECT_TRUE(log.empty()) << "the first step happens in the next walk";
    EXPECT_EQ(Frame(), (Log{"one"}));
    EXPECT_EQ(Frame(), (Log{"two"}));
    EXPECT_EQ(Frame(), (Log{"finished", "complete"}));
    EXPECT_FALSE(manager->IsStarted());
    EXPECT_TRUE(KilnTaskManager::Scenario().Managers().empty());
    EXPECT_EQ(Frame(), Log{});

    // A finished manager is not used up: a new task starts it and puts it back in the scenario.
    // The event handler is still there and fires again, which brings finished to 2.
    manager->InstantTask(Instant("again"));
    EXPECT_EQ(Frame(), (Log{"again"}));
    EXPECT_EQ(Frame(), (Log{"finished"})) << "the completion callback was cleared when it ran";
    EXPECT_EQ(finished, 2);
}

TEST_F(KilnTaskManagerTest, ATaskRunsEveryStepUntilItReportsDoneWithItsArguments)
{
    int calls = 0;
    auto manager = KilnTaskManager::Do(false);
    // The 3 and the "step" are handed to the task on every call; the final false is for the
    // manager and says that the task does not ignore the cycle. The counter reaches 3 on the third
    // step, which makes the task report done.
    manager->Task(
        [&](int aLimit, std::string aName) {
            log.push_back(aName);
            return ++calls == aLimit;
        },
        3, std::string("step"), false);
    EXPECT_EQ(Frame(), (Log{"step"}));
    EXPECT_EQ(Frame(), (Log{"step"}));
    EXPECT_EQ(Frame(), (Log{"step"}));
    Frame();
    EXPECT_FALSE(manager->IsStarted());
}

TEST_F(KilnTaskManagerTest, ATaskThatIgnoresTheCycleRunsOnceOnACycledManager)
{
    auto manager = KilnTaskManager::Do(true);
    // The true flag keeps the first task from being queued again after it has run, so from the
    // second frame on the cycle consists of "loop" alone.
    manager->InstantTask(Instant("once"), true).InstantTask(Instant("loop"));
    std::vector<Log> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(Frame());
    EXPECT_EQ(frames, (std::vector<Log>{{"once"}, {"loop"}, {"loop"}, {"loop"}}));
}

TEST_F(KilnTaskManagerTest, UrgentTasksGoToTheFrontOfTheQueue)
{
    auto manager = KilnTaskManager::Do(false);
    manager->InstantTask(Instant("first")).InstantTask(Instant("second"));
    // "first" is already the running task, so it stays ahead of both. Each urgent task goes to the
    // very front of the queue, so the delay, added last, runs before "urgent". It lasts 0.25
    // seconds, which is one frame here.
    manager->UrgentInstantTask(Instant("urgent")).UrgentDelay(0.25f);
    EXPECT_EQ(manager->TaskCount(), 3) << "the running task is not counted";
    std::vector<Log> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(Frame());
    EXPECT_EQ(frames, (std::vector<Log>{{"first"}, {}, {"urgent"}, {"second"}, {}}));
}

TEST_F(KilnTaskManagerTest, KillThenANewTaskRestartsTheManagerAndTreatsTheKilledTaskAsFinished)
{
    struct Case {
        bool isCycled;
        std::vector<Log> frames;
    };
    // Kill empties the queue, so "queued" runs in neither case. The killed "stuck" counts as
    // finished when the new task starts: a plain manager drops it, while a cycled one puts it back
    // in the queue, giving new, stuck, new.
    const Case cases[] = {
        {false, {{"new"}, {}}},
        {true, {{"new"}, {"stuck"}, {"new"}}},
    };
    for (const Case& aCase : cases) {
        auto manager = KilnTaskManager::Do(aCase.isCycled);
        manager->Task([this] {
            log.push_back("stuck");
            return true;
        });
        manager->InstantTask(Instant("queued"));
        manager->Kill();
        EXPECT_FALSE(manager->IsStarted());
        EXPECT_EQ(manager->TaskCount(), 0);
        EXPECT_EQ(Frame(), Log{}) << "a killed manager is not stepped";

        manager->InstantTask(Instant("new"));
        std::vector<Log> frames;
        for (size_t i = 0; i < aCase.frames.size(); ++i)
            frames.push_back(Frame());
        EXPECT_EQ(frames, aCase.frames) << "cycled " << aCase.isCycled;
        // The cycled manager would not end by itself and would write into the frames of any case
        // after it.
        manager->Kill();
    }
}

TEST_F(KilnTaskManagerTest, BreakAbandonsTheRunningTask)
{
    auto manager = KilnTaskManager::Do(false);
    manager->Task([this] {
        log.push_back("forever");
        return false;
    });
    manager->InstantTask(Instant("next"));
    EXPECT_EQ(Frame(), (Log{"forever"}));
    // The task returns false every time and would hold the queue for good. Break drops it, and the
    // next frame goes straight on to "next".
    manager->Break();
    EXPECT_EQ(Frame(), (Log{"next"}));
}

TEST_F(KilnTaskManagerTest, ADelayAbandonedHalfwayDoesNotShortenTheNextOne)
{
    auto manager = KilnTaskManager::Do(false);
    manager->Delay(1.0f).Delay(0.5f).InstantTask(Instant("done"));
    Frame(0.25f);
    Frame(0.25f);
    // The first delay has gathered 0.5 seconds by now. If that sum carried over, the second delay
    // would end a frame early and "done" would come too soon.
    manager->Break();
    EXPECT_EQ(Frame(0.25f), Log{});
    EXPECT_EQ(Frame(0.25f), Log{}) << "the second delay ends here, after its own 0.5 seconds";
    EXPECT_EQ(Frame(0.25f), (Log{"done"}));
}

TEST_F(KilnTaskManagerTest, APausedManagerDoesNothingUntilResumed)
{
    auto manager = KilnTaskManager::Do(false);
    manager->InstantTask(Instant("a"));
    // Pausing leaves the task in place, so it runs in the first frame after the pause ends.
    manager->SetIsPaused(true);
    EXPECT_EQ(Frame(), Log{});
    manager->SetIsPaused(false);
    EXPECT_EQ(Frame(), (Log{"a"}));
}

TEST_F(KilnTaskManagerTest, AManualManagerIsSteppedOnlyByItsOwner)
{
    auto manager = KilnTaskManager::Do(false);
    // Set before the first task, so that starting the manager does not enter it in the scenario.
    manager->SetUpdateMode(UpdateMode::Manual);
    manager->InstantTask(Instant("a")).InstantTask(Instant("b"));
    EXPECT_EQ(Frame(), Log{});
    manager->Execute();
    EXPECT_EQ(log, (Log{"a"}));

    // Changing the mode of a started manager takes effect at once: Auto enters it in the scenario,
    // and the change back to Manual removes it.
    manager->SetUpdateMode(UpdateMode::Auto);
    EXPECT_EQ(Frame(), (Log{"b"}));
    manager->SetUpdateMode(UpdateMode::Manual);
    EXPECT_TRUE(KilnTaskManager::Scenario().Managers().empty());
}

TEST_F(KilnTaskManagerTest, AManagerNobodyKeepsRunsToItsEnd)
{
    bool completed = false;
    // The returned pointer dies at the end of this statement. The scenario's own hold keeps the
    // manager alive until it finishes.
    KilnTaskManager::Do(false)->InstantTask(Instant("a")).OnComplete([&] { completed = true; });
    EXPECT_EQ(Frame(), (Log{"a"}));
    Frame();
    EXPECT_TRUE(completed);
}

TEST_F(KilnTaskManagerTest, AManagerThatKillsItselfFromItsTaskStopsCleanly)
{
    std::weak_ptr<KilnTaskManager> watch;
    {
        auto manager = KilnTaskManager::Do(false);
        watch = manager;
        // The task captures a plain reference because a captured shared pointer would make the
        // manager own itself through its queue. Once the block ends, the scenario holds the last
        // shared pointer, so `watch` shows when it lets go.
        KilnTaskManager& self = *manager;
        manager->InstantTask([&self] { self.Kill(); }).InstantTask(Instant("never"));
    }
    EXPECT_EQ(Frame(), Log{});
    EXPECT_TRUE(watch.expired()) << "the scenario let go of the stopped manager";
}

TEST_F(KilnTaskManagerTest, AThrowingTaskEndsTheWalkAndIsTriedAgainNextFrame)
{
    auto low = KilnTaskManager::Do(true);
    low->InstantTask(Instant("low"));
    int attempts = 0;
    // The manager started later is stepped first, as the "thrower", "low" order below shows. The
    // exception therefore leaves the walk before `low` gets its turn.
    auto thrower = KilnTaskManager::Do(false);
    thrower->InstantTask([&] {
        log.push_back("thrower");
        if (++attempts == 1)
            throw std::runtime_error("task failed");
    });

    // Spells out the steps of Frame so that EXPECT_THROW wraps Execute alone and the log can be
    // read after the exception.
    log.clear();
    Engine::Time::BeginFrame(0.25f);
    EXPECT_THROW(KilnEngine::Execute(), std::runtime_error);
    EXPECT_EQ(log, (Log{"thrower"})) << "the managers below were not stepped";
    // The failed task is still the running one, so the next frame calls it again; with attempts at
    // 2 it succeeds.
    EXPECT_TRUE(thrower->HasTask());

    EXPECT_EQ(Frame(), (Log{"thrower", "low"}));
    EXPECT_EQ(Frame(), (Log{"low"}));
}

TEST_F(KilnTaskManagerTest, KillAllKillsEveryManager)
{
    // Cycled managers don't finish by themselves, so an empty frame afterwards is the work of
    // KillAll.
    auto first = KilnTaskManager::Do(true);
    first->InstantTask(Instant("a"));
    auto second = KilnTaskManager::Do(true);
    second->InstantTask(Instant("b"));
    KilnTaskManager::Scenario().KillAll();
    EXPECT_FALSE(first->IsStarted());
    EXPECT_FALSE(second->IsStarted());
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(KilnTaskManagerTest, AnAutoManagerNotHeldByASharedPointerAsserts)
{
    // Named apart from the fixture's log, which holds task names; this one captures the engine's
    // messages.
    Engine::ScopedLogCapture capture;
    // An object on the stack has no shared pointer for the scenario to hold, so adding a task in
    // the default automatic mode logs an error and the manager stays out of the walk. The task is
    // queued all the same.
    KilnTaskManager manager(false);
    manager.InstantTask(Instant("a"));
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, "KilnTaskManager::Do"));
    EXPECT_TRUE(KilnTaskManager::Scenario().Managers().empty());
    manager.Execute();
    EXPECT_EQ(log, (Log{"a"})) << "its owner can still step it";
}
