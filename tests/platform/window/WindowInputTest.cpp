/*
 * Checks how mouse, finger, key and gamepad events become pointer events. Each test pushes SDL
 * events, and Poll pumps them through the shared window and returns what its input made of them.
 * Keys and the left stick drive one virtual touch that starts at a fixed anchor and uses the
 * mouse's pointer id. As window and queue are shared, the fixture cancels and drains whatever is
 * down before and after each test. Focus loss, the quit request and the drawable size are checked
 * as well.
 */
#include "platform/core/Application.h"
#include "platform/input/PointerEvent.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInput.h"
#include "tests/platform/render/OffscreenGl.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// The stick's anchor is halfway across and a quarter of the way up from the bottom. In the 540
// pixel wide window that is x = 270, and the full reach is 540 x 0.12 = 64.8.
constexpr float kAnchorX = RenderTest::kWidth * 0.5f;
constexpr float kAnchorY = RenderTest::kHeight * 0.25f;
constexpr float kRadius = RenderTest::kWidth * 0.12f;

/// Events go through SDL's queue and the shared offscreen window's pump, as in a game.
class WindowInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_OFFSCREEN_GL();
        window = RenderTest::OffscreenGl::Get().window.get();
        // The order matters: pumping takes in events left in the queue, CancelAll ends the
        // pointers they put down, and the final Poll throws away the resulting events so that a
        // test starts with none.
        window->PumpEvents();
        window->input().CancelAll();
        Poll();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp left before it had a window, and the pointer is then still
        // null.
        if (window != nullptr) {
            window->input().CancelAll();
            Poll();
        }
        Application::Reset();
    }

    std::vector<PointerEvent> Poll()
    {
        // Pushed events wait in SDL's queue until they are pumped, so polling the input alone
        // would miss them.
        window->PumpEvents();
        std::vector<PointerEvent> events;
        window->input().Poll(events);
        return events;
    }

    // The default source 0 stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to
    // imitate the mouse events that SDL makes from touches. SDL copies the event on pushing, so a
    // local one is enough.
    static void PushMouseButton(bool aIsDown, int aX, int aY, Uint32 aWhich = 0)
    {
        SDL_Event event{};
        event.type = aIsDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.which = aWhich;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = aX;
        event.button.y = aY;
        SDL_PushEvent(&event);
    }
    static void PushMouseMotion(int aX, int aY, Uint32 aWhich = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = aWhich;
        event.motion.x = aX;
        event.motion.y = aY;
        SDL_PushEvent(&event);
    }
    // Finger positions are fractions of the window from 0 to 1, with y growing downwards.
    static void PushFinger(Uint32 aType, SDL_FingerID aFinger, float aX, float aY)
    {
        SDL_Event event{};
        event.type = aType;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = aFinger;
        event.tfinger.x = aX;
        event.tfinger.y = aY;
        SDL_PushEvent(&event);
    }
    static void PushKey(bool aIsDown, SDL_Scancode aScancode)
    {
        SDL_Event event{};
        event.type = aIsDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = aScancode;
        SDL_PushEvent(&event);
    }
    static void PushAxis(SDL_GameControllerAxis aAxis, Sint16 aValue)
    {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = static_cast<Uint8>(aAxis);
        event.caxis.value = aValue;
        SDL_PushEvent(&event);
    }

    // Not owned: it belongs to the shared offscreen fixture and outlives the test.
    Window* window = nullptr;
};

void ExpectEvent(const PointerEvent& aEvent, int aId, TouchPhase aPhase, Vector2 aPosition)
{
    EXPECT_EQ(aEvent.id, aId);
    EXPECT_EQ(aEvent.phase, aPhase);
    EXPECT_NEAR(aEvent.position.x, aPosition.x, 0.01f);
    EXPECT_NEAR(aEvent.position.y, aPosition.y, 0.01f);
}

TEST_F(WindowInputTest, AMouseDragIsThePrimaryPointerWithTheOriginAtTheBottomLeft)
{
    PushMouseButton(true, 100, 200);
    PushMouseMotion(130, 260);
    PushMouseButton(false, 130, 260);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    // A mouse position is taken at the middle of its pixel and y is turned round, so (100, 200)
    // becomes x = 100.5 and y = height - 200.5.
    ExpectEvent(events[0], MousePointerId, TouchPhase::Began, {100.5f, RenderTest::kHeight - 200.5f});
    ExpectEvent(events[1], MousePointerId, TouchPhase::Moved, {130.5f, RenderTest::kHeight - 260.5f});
    ExpectEvent(events[2], MousePointerId, TouchPhase::Ended, {130.5f, RenderTest::kHeight - 260.5f});
}

TEST_F(WindowInputTest, FingersGetTheLowestFreeIdsAndTheirMadeUpMouseEventsAreIgnored)
{
    PushFinger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
    // SDL marks this as a mouse event made from the touch. If it counted, the same touch would
    // appear a second time as the mouse.
    PushMouseButton(true, 270, 292, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, 502, 0.1f, 0.9f);
    // Letting go of finger 501 frees id 0 while 502 keeps id 1, so finger 503 gets 0 and not 2.
    PushFinger(SDL_FINGERUP, 501, 0.5f, 0.25f);
    PushMouseButton(false, 270, 292, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, 503, 0.2f, 0.5f);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 4u);
    ExpectEvent(events[0], 0, TouchPhase::Began, {270.0f, RenderTest::kHeight * 0.75f});
    ExpectEvent(events[1], 1, TouchPhase::Began, {54.0f, RenderTest::kHeight * 0.1f});
    ExpectEvent(events[2], 0, TouchPhase::Ended, {270.0f, RenderTest::kHeight * 0.75f});
    ExpectEvent(events[3], 0, TouchPhase::Began, {108.0f, RenderTest::kHeight * 0.5f}); // slot 0 is free again
}

struct KeyCase {
    const char* name;
    std::vector<SDL_Scancode> keys;
    Vector2 direction;
};

// Adds the key cases as parameters to the same fixture, so its setup and helpers are shared.
class WindowInputKeyTest : public WindowInputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(WindowInputKeyTest, HeldKeysDragAVirtualTouchFromTheStickAnchor)
{
    // All keys go down before one Poll, so a pair of keys gives a single move straight to the
    // diagonal and no step in between.
    for (SDL_Scancode key : GetParam().keys)
        PushKey(true, key);
    const auto pressed = Poll();
    ASSERT_EQ(pressed.size(), 2u);
    ExpectEvent(pressed[0], MousePointerId, TouchPhase::Began, {kAnchorX, kAnchorY});
    // For W the target is 64.8 above the anchor; for W with Right it is 64.8 x 0.7071 = 45.8 along
    // each axis.
    const Vector2 target{kAnchorX + GetParam().direction.x * kRadius, kAnchorY + GetParam().direction.y * kRadius};
    ExpectEvent(pressed[1], MousePointerId, TouchPhase::Moved, target);
    EXPECT_TRUE(Poll().empty()); // held still: nothing new
    for (SDL_Scancode key : GetParam().keys)
        PushKey(false, key);
    const auto released = Poll();
    ASSERT_EQ(released.size(), 1u);
    // The touch ends where it was last, not back at the anchor.
    ExpectEvent(released[0], MousePointerId, TouchPhase::Ended, target);
}

// One over the square root of two, which gives a diagonal the same length of 1 as a single key.
constexpr float kDiagonal = 0.70710678f;

// The case's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowInputKeyTest,
    testing::Values(KeyCase{"W", {SDL_SCANCODE_W}, {0, 1}}, KeyCase{"S", {SDL_SCANCODE_S}, {0, -1}},
                    KeyCase{"A", {SDL_SCANCODE_A}, {-1, 0}}, KeyCase{"D", {SDL_SCANCODE_D}, {1, 0}},
                    KeyCase{"Up", {SDL_SCANCODE_UP}, {0, 1}}, KeyCase{"Left", {SDL_SCANCODE_LEFT}, {-1, 0}},
                    KeyCase{"UpAndRight", {SDL_SCANCODE_W, SDL_SCANCODE_RIGHT}, {kDiagonal, kDiagonal}},
                    KeyCase{"DownAndLeft", {SDL_SCANCODE_DOWN, SDL_SCANCODE_A}, {-kDiagonal, -kDiagonal}}),
    [](const testing::TestParamInfo<KeyCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(WindowInputTest, OpposingKeysCancelOut)
{
    // Left and right add up to no direction, so the virtual touch does not even begin.
    PushKey(true, SDL_SCANCODE_A);
    PushKey(true, SDL_SCANCODE_D);
    EXPECT_TRUE(Poll().empty());
}

TEST_F(WindowInputTest, OtherKeysAreNotTheStick)
{
    PushKey(true, SDL_SCANCODE_SPACE);
    PushKey(true, SDL_SCANCODE_Q);
    EXPECT_TRUE(Poll().empty());
    // The releases stay queued until the pump in TearDown, so that the shared window does not keep
    // these keys down.
    PushKey(false, SDL_SCANCODE_SPACE);
    PushKey(false, SDL_SCANCODE_Q);
}

TEST_F(WindowInputTest, TheGamepadsLeftStickDragsTheSameVirtualTouchBeyondItsDeadZone)
{
    // About 15 percent of the axis range of 32767.
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000); // inside the dead zone
    EXPECT_TRUE(Poll().empty());
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    ExpectEvent(events[0], MousePointerId, TouchPhase::Began, {kAnchorX, kAnchorY});
    ExpectEvent(events[1], MousePointerId, TouchPhase::Moved, {kAnchorX + kRadius, kAnchorY});
    // Both axis events are handled in the same pump, so only the final direction shows: one move
    // from the right to the top, without a stop at the diagonal.
    PushAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up: the pad's y grows downwards
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    const auto up = Poll();
    ASSERT_EQ(up.size(), 1u);
    ExpectEvent(up[0], MousePointerId, TouchPhase::Moved, {kAnchorX, kAnchorY + kRadius});
    PushAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // With both axes at rest the drag is over, and one last event reports it.
    ASSERT_EQ(Poll().size(), 1u);
}

TEST_F(WindowInputTest, PressingTheMouseEndsTheVirtualDragFirst)
{
    PushKey(true, SDL_SCANCODE_W);
    ASSERT_EQ(Poll().size(), 2u);
    // W is still held here. The key drag and the mouse share one pointer id, so the drag must end
    // before the press may begin, or the id would begin twice.
    PushMouseButton(true, 10, 10);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, TouchPhase::Ended);
    EXPECT_EQ(events[1].phase, TouchPhase::Began);
    EXPECT_NEAR(events[1].position.x, 10.5f, 0.01f);
    PushMouseButton(false, 10, 10);
    PushKey(false, SDL_SCANCODE_W);
}

TEST_F(WindowInputTest, LosingFocusCancelsEverythingDown)
{
    // One mouse button and one finger are down, so two pointers have to be cancelled: the mouse
    // first, then the finger with id 0.
    PushMouseButton(true, 10, 10);
    PushFinger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    ASSERT_EQ(Poll().size(), 2u);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(events[1].phase, TouchPhase::Canceled);
    EXPECT_EQ(events[1].id, 0);
    EXPECT_FALSE(window->isFocused());
    // The window is shared with later tests, so focus is given back as well as checked.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    window->PumpEvents();
    EXPECT_TRUE(window->isFocused());
}

TEST_F(WindowInputTest, TheSystemsQuitRequestQuitsTheApplication)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    // The request is kept in static state, which TearDown resets.
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(WindowInputTest, TheScreenIsTheDrawableSize)
{
    EXPECT_EQ(window->drawableWidth(), RenderTest::kWidth);
    EXPECT_EQ(window->drawableHeight(), RenderTest::kHeight);
    EXPECT_EQ(window->videoDriver(), "offscreen");
}

} // namespace
