/*
 * Feeds pointer events through Input one World step at a time and checks what each frame shows:
 * the touch list, the event stream and the mouse state. A test queues events on the fixture's
 * ScriptedInput, steps the world, then reads Input before the next step. Wait splits the queue
 * into frames, so events with no Wait between them arrive in the same step. One test swaps in a
 * source of its own to send bare event lists, and the last one counts allocations.
 */
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

constexpr float kFrame = 0.02f;

// Declaration order matters here: input refers to a service inside world, so world must come
// first. SetSource runs in the constructor body, when script has already been constructed and its
// address is that of a live object.
class InputTest : public testing::Test {
protected:
    InputTest() : input(world.Service<Input>()) { input.SetSource(&script); }

    World world;
    Input& input;
    ScriptedInput script;
};

} // namespace

TEST_F(InputTest, AFingerGoesThroughBeganMovedStationaryEndedAndIsGone)
{
    // Traced by step: the press arrives in step 1, the move in step 2, nothing in step 3 because
    // of Wait(2), and the release in step 4. The empty third step is what gives Stationary.
    script.Press(0, {100, 200}).Wait(1).Move(0, {110, 190}).Wait(2).Release(0, {110, 190});

    struct Expected {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // The delta is measured from the previous frame's position: {110, 190} less {100, 200} is {10,
    // -10}. The release repeats the last position, so its delta is zero.
    const Expected frames[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Moved, {110, 190}, {10, -10}},
        {TouchPhase::Stationary, {110, 190}, {0, 0}},
        {TouchPhase::Ended, {110, 190}, {0, 0}},
    };
    for (const Expected& expected : frames) {
        world.Step(kFrame);
        ASSERT_EQ(input.touchCount(), 1) << "frame " << Time::frameCount();
        const Touch& touch = input.GetTouch(0);
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_EQ(touch.phase, expected.phase) << "frame " << Time::frameCount();
        EXPECT_EQ(touch.position, expected.position);
        EXPECT_EQ(touch.deltaPosition, expected.delta);
    }
    // An ended touch is listed for one frame and is gone by the next step.
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(script.pendingCount(), 0u);
}

TEST_F(InputTest, ATapWithinOneFrameShowsEndedWhileTheStreamKeepsBothEvents)
{
    script.Press(3, {5, 5}).Release(3, {6, 5});
    world.Step(kFrame);

    ASSERT_EQ(input.events().size(), 2u);
    EXPECT_EQ(input.events()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.events()[1].phase, TouchPhase::Ended);
    // A touch has room for a single phase, so the press shows only in the event stream; a game
    // that must not miss quick taps has to read events().
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ATouchThatBeganAndMovedInOneFrameStillReadsBegan)
{
    script.Press(0, {0, 0}).Move(0, {4, 0});
    world.Step(kFrame);

    ASSERT_EQ(input.touchCount(), 1);
    // Began wins over a move in the same frame, while the position is still the latest one.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{4, 0}));
}

TEST_F(InputTest, TwoFingersAreListedInTheOrderTheyWentDown)
{
    // The finger with the higher id goes down first, so a list sorted by id would fail here. By
    // the second step finger 1 has no new event and reads Stationary.
    script.Press(1, {10, 10}).Wait(1).Press(0, {20, 20});
    world.RunFrames(2, kFrame);

    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    ASSERT_NE(input.FindTouch(0), nullptr);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TheMouseIsPointerMinusOneAndNotATouch)
{
    script.Move(MousePointerId, {50, 60}).Wait(1).Press(MousePointerId, {50, 60}).Wait(1).Release(MousePointerId, {70, 60});

    world.Step(kFrame);
    EXPECT_EQ(input.mousePosition(), (Vector2{50, 60})) << "a move with the button up is a hover move";
    EXPECT_FALSE(input.GetMouseButton(0));
    // The hover move stays in the stream, whereas a move of a finger that is not down is dropped.
    ASSERT_EQ(input.events().size(), 1u);

    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 0);

    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), (Vector2{70, 60}));

    // A step without events: the Up flag holds for one frame only.
    world.Step(kFrame);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, EventsThatCarryNothingAreDroppedFromTheStream)
{
    struct Case {
        const char* name;
        std::vector<PointerEvent> events;
        size_t kept;
        const char* warning; ///< nullptr: dropped silently
    };
    const std::vector<Case> cases = {
        {"move of a finger that is not down", {{2, {1, 1}, TouchPhase::Moved, 0}}, 0, nullptr},
        {"release of a finger that is not down", {{2, {1, 1}, TouchPhase::Ended, 0}}, 0, nullptr},
        {"a second press of a finger that is down", {{2, {1, 1}, TouchPhase::Began, 0}, {2, {1, 1}, TouchPhase::Began, 0}}, 1,
         "already down"},
        {"an id below -1", {{-4, {1, 1}, TouchPhase::Began, 0}}, 0, "ids below -1"},
        {"a stationary event", {{-1, {1, 1}, TouchPhase::Stationary, 0}}, 0, nullptr},
    };
    for (const Case& testCase : cases) {
        struct ListSource final : InputSource {
            std::vector<PointerEvent> events;
            void Poll(std::vector<PointerEvent>& aEvents) override
            {
                // Appends to the caller's list and then empties its own, so each event is
                // delivered once however many frames are run.
                aEvents.insert(aEvents.end(), events.begin(), events.end());
                events.clear();
            }
        } source;
        source.events = testCase.events;
        input.SetSource(&source);
        // A fresh capture for each case keeps an earlier warning from satisfying or failing a
        // later one.
        ScopedLogCapture log;
        world.Step(kFrame);
        EXPECT_EQ(input.events().size(), testCase.kept) << testCase.name;
        if (testCase.warning != nullptr)
            EXPECT_TRUE(log.Contains(LogChannel::Warning, testCase.warning)) << testCase.name;
        else
            EXPECT_TRUE(log.Lines().empty()) << testCase.name;
        // Lift whatever stayed down so the next case starts clean.
        source.events = {{2, {1, 1}, TouchPhase::Canceled, 0}};
        // The first frame delivers the cancel and the second drops the finished touch. Only the
        // double press leaves finger 2 down; after the other cases the cancel finds nothing to
        // lift.
        world.RunFrames(2, kFrame);
    }
}

TEST_F(InputTest, FingersBeyondTheLimitAreRefused)
{
    // The bound is inclusive, so this presses one finger more than MaxTouches.
    for (int id = 0; id <= Input::MaxTouches; ++id)
        script.Press(id, {1, 1});
    ScopedLogCapture log;
    world.Step(kFrame);

    EXPECT_EQ(input.touchCount(), Input::MaxTouches);
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "too many fingers"));
}

TEST_F(InputTest, SteadyFramesOfADragAllocateNothing)
{
    script.Press(0, {0, 0});
    for (int i = 1; i <= 40; ++i)
        script.Wait(1).Move(0, {static_cast<float>(i), 0});
    // These frames let buffers reach their working size before counting starts.
    world.RunFrames(5, kFrame);

    TestSupport::AllocationCounter counter;
    world.RunFrames(30, kFrame);
    EXPECT_EQ(counter.Count(), 0u);
    // Step 1 is the press at x = 0 and step n moves to n - 1, so 5 + 30 steps end at 34. Six of
    // the 40 moves are still queued, so the script does not run dry while allocations are counted.
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{34, 0})) << "the press came first, then one move per frame";
}
