/*
 * Plays scripted finger and mouse input to a touch stick in a small UI world, then checks the
 * direction it reports, where its base and knob stand, and which events it sent. A test queues
 * input on the script, steps the world to play it, and reads the result from the controller or the
 * view. Most tests call Settle first, because a press before the view has woken is ignored.
 * Positions are in UI units from the screen centre, and Pixel turns them into the screen pixels
 * that the script takes.
 */
#include "TouchStickTestWorld.h"

#include "platform/log/LogConsole.h"
#include "platform/ui/UISprite.h"
#include "support/AllocationCounter.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace TouchStickTest;

namespace {

using Events = std::vector<std::string>;

// Adds an event log to the shared stick world. View events reach the log only after Record is
// called, so a test that checks their order has to call it before the press.
class TouchStickControllerTest : public TouchStickWorld {
protected:
    /// Records the view's events and the one-shot callbacks as they happen.
    void Record()
    {
        view->EventTouch.Add([this] { events.push_back("touch"); });
        view->EventRelease.Add([this] { events.push_back("release"); });
    }

    // View events and one-shot callbacks share this list, so comparing it whole checks their order
    // as well as their number.
    Events events;
    const Vector2 press = {100, -300}; ///< UI units: where the finger goes down
};

TEST_F(TouchStickControllerTest, CreatesItsViewUnderTheUiRootAsTheTouchesFallThroughObject)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().parent(), &root->transform());
    EXPECT_EQ(UICamera::fallThrough(), &view->gameObject());
    EXPECT_EQ(Kiln::Core::KilnEngine::Get<Brindle::Menu>()->Get<TouchStickController>(), stick);
}

TEST_F(TouchStickControllerTest, TheBaseRestsAtItsOffsetAboveTheBottomOfTheScreen)
{
    struct Case {
        float offset;
        float expectedY;
    };
    // The screen is 1792 units high with its origin in the centre, so its bottom lies at -896. An
    // offset is the share of the height above that: 0.2 gives 358.4 - 896 = -537.6, and 1 gives
    // the top edge at 896.
    const Case cases[] = {{0.2f, 0.2f * 1792.0f - 896.0f}, {0.5f, 0.0f}, {0.0f, -896.0f}, {1.0f, 896.0f}};
    for (const Case& test : cases) {
        stick->SetStickOffset(test.offset);
        // The base reaches a new resting place over the following frames, so its position means
        // nothing right after the offset is set.
        Settle();
        EXPECT_FLOAT_EQ(stick->StickOffset(), test.offset);
        EXPECT_NEAR(BasePosition().x, 0.0f, 1e-3f) << test.offset;
        EXPECT_NEAR(BasePosition().y, test.expectedY, 1e-3f) << test.offset;
    }
}

TEST_F(TouchStickControllerTest, WithAUiHeightOf1920TheBaseRests576UnitsBelowTheCentre)
{
    // The default offset of 0.2 applies to the new height: 0.2 * 1920 - 960 = -576.
    root->SetActiveHeight(1920);
    Settle();
    EXPECT_NEAR(BasePosition().y, -576.0f, 1e-3f);
}

TEST_F(TouchStickControllerTest, APressPutsTheBaseUnderTheFinger)
{
    Settle();
    Record();
    script.Press(0, Pixel(press));
    world.Step(kFrame);
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_NEAR(BasePosition().x, press.x, 1e-3f);
    EXPECT_NEAR(BasePosition().y, press.y, 1e-3f);
    EXPECT_EQ(events, Events{"touch"});
    // Long enough for the base to reach its resting place if the touch did not hold it.
    RunSeconds(0.5f);
    EXPECT_NEAR(BasePosition().y, press.y, 1e-3f) << "the base stays while touched";
}

TEST_F(TouchStickControllerTest, TheDirectionFollowsTheDragSinceThePressCappedAtTheRadius)
{
    const float radius = view->radius;
    struct Case {
        const char* why;
        Vector2 drag; ///< UI units
        Vector2 expectedDirection;
        float expectedForce;
        float expectedAngle;
    };
    // The direction is the drag divided by the radius, shortened to length 1 when longer. Half a
    // radius up stays (0, 0.5) with force 0.5; one radius left and up is (-1, 1), of length 1.414,
    // and becomes (-0.707, 0.707) with force 1. Angles are in degrees, counter-clockwise from the
    // right, and negative below it.
    const Case cases[] = {
        {"three radii to the right", {3 * radius, 0}, {1, 0}, 1.0f, 0.0f},
        {"half a radius up", {0, radius / 2}, {0, 0.5f}, 0.5f, 90.0f},
        {"up and to the left", {-radius, radius}, {-0.70710678f, 0.70710678f}, 1.0f, 135.0f},
        {"far down and right", {4 * radius, -4 * radius}, {0.70710678f, -0.70710678f}, 1.0f, -45.0f},
    };
    Settle();
    for (const Case& test : cases) {
        const Vector2 to = press + test.drag;
        // Each Wait(1) puts the next step one frame later, so press, half drag and full drag fill
        // exactly the three frames run below. The halfway move also shows that the drag is
        // measured from the press and not from the previous move.
        script.Press(0, Pixel(press)).Wait(1).Move(0, Pixel(press + test.drag * 0.5f)).Wait(1).Move(0, Pixel(to));
        world.RunFrames(3, kFrame);
        EXPECT_NEAR(stick->Direction().x, test.expectedDirection.x, 1e-3f) << test.why;
        EXPECT_NEAR(stick->Direction().y, test.expectedDirection.y, 1e-3f) << test.why;
        EXPECT_NEAR(stick->Force(), test.expectedForce, 1e-3f) << test.why;
        EXPECT_NEAR(stick->Angle(), test.expectedAngle, 1e-2f) << test.why;
        EXPECT_NEAR(KnobPosition().x, test.expectedDirection.x * radius, 0.05f) << test.why;
        EXPECT_NEAR(KnobPosition().y, test.expectedDirection.y * radius, 0.05f) << test.why;
        EXPECT_NEAR(BasePosition().x, press.x, 1e-3f) << test.why << ": the base stays where the finger went down";
        script.Release(0, Pixel(to));
        // Brings the base and the knob home, so that the next case starts from rest.
        Settle();
    }
}

TEST_F(TouchStickControllerTest, AReleaseZeroesTheDirectionAtOnceWhileTheKnobGlidesHome)
{
    Settle();
    Record();
    const Vector2 to = press + Vector2{view->radius, 0};
    script.Press(0, Pixel(press)).Wait(1).Move(0, Pixel(to)).Wait(1).Release(0, Pixel(to));
    // Plays the press and the move only. The release falls in the third frame, which is stepped
    // alone so that its immediate effects can be told from the glide that follows.
    world.RunFrames(2, kFrame);
    ASSERT_NEAR(stick->Direction().x, 1.0f, 1e-3f);

    world.Step(kFrame);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2::zero()) << "in the frame of the release";
    EXPECT_EQ(stick->Angle(), 0.0f);
    EXPECT_EQ(events, (Events{"touch", "release"}));
    // Kept to compare with the next frame: the knob must be nearer the centre then but not yet
    // there, which rules out both a jump and a stall.
    const float knobAfterRelease = KnobPosition().x;
    EXPECT_GT(knobAfterRelease, 0.5f * view->radius) << "the knob has only started home";

    world.Step(kFrame);
    EXPECT_LT(KnobPosition().x, knobAfterRelease);
    EXPECT_GT(KnobPosition().x, 0.0f);
    RunSeconds(3.0f);
    EXPECT_NEAR(KnobPosition().x, 0.0f, 0.05f);
    EXPECT_NEAR(BasePosition().y, 0.2f * 1792.0f - 896.0f, 1e-3f) << "and the base is back at rest";
}

TEST_F(TouchStickControllerTest, OnlyTheTouchThatPressedFirstDragsOrReleasesTheStick)
{
    Settle();
    Record();
    const Vector2 second = {-300, 200};
    // Frame by frame: finger 0 presses; finger 0 drags up while finger 1 presses; finger 1 drags
    // right; finger 1 lifts. Had the stick followed finger 1, the direction would be (1, 0)
    // instead of (0, 1).
    script.Press(0, Pixel(press))
        .Wait(1)
        .Move(0, Pixel(press + Vector2{0, view->radius}))
        .Press(1, Pixel(second))
        .Wait(1)
        .Move(1, Pixel(second + Vector2{view->radius, 0}))
        .Wait(1)
        .Release(1, Pixel(second));
    world.RunFrames(4, kFrame);
    EXPECT_TRUE(stick->IsTouched()) << "the second finger's release";
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-3f) << "the second finger's drag";
    EXPECT_NEAR(stick->Direction().x, 0.0f, 1e-3f);
    EXPECT_NEAR(BasePosition().x, press.x, 1e-3f) << "the second finger's press";
    EXPECT_EQ(events, Events{"touch"});

    // Finger 0 still owns the stick, so its lift is the one that counts.
    script.Release(0, Pixel(press));
    world.Step(kFrame);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(events, (Events{"touch", "release"}));
}

TEST_F(TouchStickControllerTest, TheMouseSteersLikeAFinger)
{
    Settle();
    script.Press(MousePointerId, Pixel(press)).Wait(1).Move(MousePointerId, Pixel(press + Vector2{0, -view->radius}));
    world.RunFrames(2, kFrame);
    EXPECT_NEAR(stick->Direction().y, -1.0f, 1e-3f);
    script.Release(MousePointerId, Pixel(press));
    world.Step(kFrame);
    EXPECT_FALSE(stick->IsTouched());
}

TEST_F(TouchStickControllerTest, TheOneShotCallbacksRunOnceAndInOrderAfterTheirEvents)
{
    Settle();
    Record();
    // Both callbacks are set once but the stick is tapped twice. The first tap uses them up, so
    // the second leaves only the plain view events in the log.
    stick->OnTouch([this] { events.push_back("touch callback"); }).OnRelease([this] { events.push_back("release callback"); });
    script.Tap(0, Pixel(press)).Wait(2).Tap(0, Pixel(press));
    world.RunFrames(5, kFrame);
    EXPECT_EQ(events, (Events{"touch", "touch callback", "release", "release callback", "touch", "release"}));
}

TEST_F(TouchStickControllerTest, ClearingTheTouchCallbackKeepsItFromRunning)
{
    Settle();
    int calls = 0;
    stick->OnTouch([&] { ++calls; });
    // The callback is cleared while the stick is disabled, and the stick is enabled again before
    // the tap. The press is therefore handled, and a count of 0 can only come from the cleared
    // callback.
    stick->SetEnable(false).OnTouch(nullptr).SetEnable(true);
    script.Tap(0, Pixel(press));
    world.RunFrames(3, kFrame);
    EXPECT_EQ(calls, 0);
}

TEST_F(TouchStickControllerTest, HidingFromWithinTheOwningTouchReleasesTheStick)
{
    Settle();
    stick->Show();
    Record();
    stick->OnTouch([this] {
        events.push_back("touch callback");
        // Runs while the press is still being handled, so the touch that owns the stick is the
        // current one. The release and its callback therefore follow within the same frame,
        // although the finger is still down.
        stick->Hide();
    }).OnRelease([this] { events.push_back("release callback"); });
    script.Press(0, Pixel(press));
    world.Step(kFrame);
    EXPECT_EQ(events, (Events{"touch", "touch callback", "release", "release callback"}));
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_FALSE(view->IsVisible());

    // The finger lifts only now, after the stick has already let go of it.
    script.Release(0, Pixel(press));
    world.Step(kFrame);
    EXPECT_EQ(events.size(), 4u) << "the later lift of that finger is no second release";
}

TEST_F(TouchStickControllerTest, HidingOutsideTheTouchesEventsLeavesTheStickHeld)
{
    Settle();
    stick->Show();
    script.Press(0, Pixel(press));
    world.Step(kFrame);
    // Called between frames, unlike the hide from within the touch callback, so there is no
    // current touch whose hold could be released.
    stick->Hide();
    EXPECT_TRUE(stick->IsTouched()) << "no touch is being handled, so none owns the stick";
}

TEST_F(TouchStickControllerTest, ADisabledStickIgnoresPressesAndDrags)
{
    Settle();
    Record();
    stick->SetEnable(false);
    script.Press(0, Pixel(press)).Wait(1).Move(0, Pixel(press + Vector2{view->radius, 0})).Wait(1).Release(0, Pixel(press));
    // One frame each for the press, the move and the lift, so the whole gesture passes while the
    // stick is disabled.
    world.RunFrames(3, kFrame);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    EXPECT_NEAR(BasePosition().x, 0.0f, 1e-3f);
}

TEST_F(TouchStickControllerTest, DisablingWhileTouchedResetsTheStickSilently)
{
    Settle();
    Record();
    script.Press(0, Pixel(press)).Wait(1).Move(0, Pixel(press + Vector2{view->radius, 0}));
    world.RunFrames(2, kFrame);
    // Unlike a lifted finger, this sends no release event, and it puts the knob in the centre at
    // once instead of letting it glide.
    stick->SetEnable(false);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    EXPECT_EQ(KnobPosition(), Vector3::zero());
    // The finger is still down and a full radius away, so a frame that went on using the old drag
    // would move the knob back out.
    world.Step(kFrame);
    EXPECT_EQ(KnobPosition(), Vector3::zero()) << "the knob does not jump out again";
    stick->SetEnable(true);
    script.Release(0, Pixel(press));
    world.Step(kFrame);
    EXPECT_EQ(events, Events{"touch"}) << "a lift after the reset is no release";
}

TEST_F(TouchStickControllerTest, APressBeforeTheViewsFirstFrameIsIgnored)
{
    // Settle is left out on purpose: it would wake the view, and the press would then be accepted.
    Record();
    script.Press(0, Pixel(press)); // arrives in the first frame, before the view wakes
    world.Step(kFrame);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchStickControllerTest, ShowFadesTheViewInAfterAShortDelayAndHideFadesItOut)
{
    Settle();
    UIWidget& widget = *view->Widget();
    EXPECT_FLOAT_EQ(widget.alpha(), 0.0f) << "hidden until shown";
    stick->Show();
    EXPECT_TRUE(view->IsVisible());
    // Eight frames of 0.02 s still fall within the delay. The ten frames after them cover the rest
    // of it and the whole fade, so alpha is 1 at 0.36 s.
    RunSeconds(0.16f);
    EXPECT_FLOAT_EQ(widget.alpha(), 0.0f) << "still waiting";
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(widget.alpha(), 1.0f);

    stick->Hide();
    EXPECT_FALSE(view->IsVisible());
    RunSeconds(0.12f);
    EXPECT_FLOAT_EQ(widget.alpha(), 0.0f);
}

TEST_F(TouchStickControllerTest, HidingBeforeTheFadeInBeginsKeepsTheStickHidden)
{
    Settle();
    stick->Show();
    // Five frames, well inside the delay before the fade. The half second after the hide runs past
    // the moment when the fade would have ended, so a fade-in left pending would show.
    RunSeconds(0.1f);
    stick->Hide();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(view->Widget()->alpha(), 0.0f);
}

TEST_F(TouchStickControllerTest, AVisibleStickBrightensWhileTouchedAndDimsAfterTheRelease)
{
    Settle();
    stick->Show();
    // Lets the fade-in finish first, so that the alpha read after the press comes from the touch.
    RunSeconds(0.4f);
    script.Press(0, Pixel(press));
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(view->Widget()->alpha(), TouchStickView::PressedAlpha);
    script.Release(0, Pixel(press));
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(view->Widget()->alpha(), TouchStickView::ReleasedAlpha);
}

TEST_F(TouchStickControllerTest, SetVisibleFadesTheSpritesBetweenMaxAlphaAndZero)
{
    Settle();
    // SetVisible acts on the alpha of these two sprites, while Show and Hide fade the view's
    // widget. The two are independent: the sprites start at maxAlpha although the view has not
    // been shown.
    UISprite& knob = *view->sprStick.Get();
    UISprite& background = *view->sprBackground.Get();
    EXPECT_FLOAT_EQ(knob.alpha(), view->maxAlpha);
    stick->SetVisible(false);
    RunSeconds(0.12f);
    EXPECT_FLOAT_EQ(knob.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(background.alpha(), 0.0f);
    EXPECT_FALSE(view->IsVisible()) << "the sprites' look, not the view's visibility";
    stick->SetVisible(true);
    RunSeconds(0.12f);
    EXPECT_FLOAT_EQ(knob.alpha(), view->maxAlpha);
    EXPECT_FLOAT_EQ(background.alpha(), view->maxAlpha);
}

TEST_F(TouchStickControllerTest, AResizeSendsTheIdleBaseToItsNewRestingPlace)
{
    Settle();
    Screen::SetResolution(1080, 2340);
    Settle();
    EXPECT_NEAR(BasePosition().y, 0.2f * 1792.0f - 896.0f, 1e-3f) << "the UI height stays 1792";

    // This time the UI height changes with the resolution, so the resting place moves too: 0.2 *
    // 1920 - 960 = -576.
    root->SetActiveHeight(1920);
    Screen::SetResolution(1080, 2400);
    Settle();
    EXPECT_NEAR(BasePosition().y, -576.0f, 1e-3f);
}

TEST_F(TouchStickControllerTest, AResizeUnderAFingerLeavesTheBaseThere)
{
    Settle();
    script.Press(0, Pixel(press));
    world.Step(kFrame);
    Screen::SetResolution(1080, 2340);
    // Gives the base time to leave the finger if the resize had sent it home.
    Settle();
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_NEAR(BasePosition().y, press.y, 1e-3f);
}

TEST_F(TouchStickControllerTest, ChangingTheOffsetUnderAFingerKeepsTheDrag)
{
    Settle();
    script.Press(0, Pixel(press)).Wait(1).Move(0, Pixel(press + Vector2{view->radius, 0}));
    world.RunFrames(2, kFrame);
    // The new offset is stored but must not move the base or end the drag. It takes effect after
    // the release: 0.5 * 1792 - 896 = 0.
    stick->SetStickOffset(0.5f);
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_NEAR(stick->Direction().x, 1.0f, 1e-3f);
    script.Release(0, Pixel(press));
    Settle();
    EXPECT_NEAR(BasePosition().y, 0.0f, 1e-3f) << "the new resting place after the release";
}

TEST_F(TouchStickControllerTest, ResetCentresTheKnobAndSendsTheBaseHome)
{
    Settle();
    script.Press(0, Pixel(press)).Wait(1).Move(0, Pixel(press + Vector2{view->radius, 0}));
    world.RunFrames(2, kFrame);
    // The finger is never lifted, so the stick must stay released and centred through the settling
    // even with that finger still on the screen.
    stick->Reset();
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    EXPECT_FLOAT_EQ(stick->Force(), 0.0f);
    EXPECT_EQ(view->StickPosition(), Vector2::zero());
    Settle();
    EXPECT_EQ(KnobPosition(), Vector3::zero());
    EXPECT_NEAR(BasePosition().y, 0.2f * 1792.0f - 896.0f, 1e-3f);
}

TEST_F(TouchStickControllerTest, RemovingTheControllerDestroysTheView)
{
    Settle();
    GameObject* viewObject = &view->gameObject();
    // Taken while the object is alive; after the destruction the handle can still be tested, which
    // the raw pointer cannot.
    Handle<GameObject> handle(viewObject);
    menu->DestroyController<TouchStickController>();
    EXPECT_EQ(stick->View(), nullptr);
    world.Step(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(UICamera::fallThrough(), nullptr);
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    // With the view gone these calls have nothing to act on, and they must still return normally.
    stick->Show();
    stick->SetEnable(true).SetVisible(true).Reset();
}

TEST_F(TouchStickControllerTest, WithoutAUiRootTheControllerLogsAndMakesNoView)
{
    // An empty container has no UI root to offer. The controller below is not made by a Menu, so
    // the test calls AddedToEngine itself.
    Kiln::Inject::KilnInject::SetInjector(std::make_shared<Kiln::Inject::KilnInjectContainer>());
    ScopedLogCapture log;
    TouchStickController other;
    other.AddedToEngine();
    EXPECT_EQ(other.View(), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "[TouchStickController]"));
    EXPECT_EQ(other.Direction(), Vector2::zero());
}

TEST_F(TouchStickControllerTest, WithoutAScreenSizeWatcherTheViewLogsAndIgnoresPresses)
{
    auto container = std::make_shared<Kiln::Inject::KilnInjectContainer>();
    // Only the UI root is registered: enough for the controller to make its view, but the view
    // finds no screen-size watcher.
    container->RegisterSingleton<UIRoot>(root);
    Kiln::Inject::KilnInject::SetInjector(container);
    // The fixture's controller was made with the full container, so it is replaced by one created
    // under the reduced container.
    menu->DestroyController<TouchStickController>();
    TouchStickController* other = menu->Create<TouchStickController>();
    ASSERT_NE(other->View(), nullptr);
    // Opened after the view exists, so the error it catches comes from the frames run by Settle
    // and not from the creation.
    ScopedLogCapture log;
    Settle();
    EXPECT_TRUE(log.Contains(LogChannel::Error, "[TouchStickView]"));

    script.Press(0, Pixel(press));
    world.Step(kFrame);
    EXPECT_FALSE(other->IsTouched());
}

TEST_F(TouchStickControllerTest, SteadyDragFramesAllocateNothing)
{
    Settle();
    script.Press(0, Pixel(press));
    // The moves are all queued before counting starts, so the script's own growth is not counted.
    for (int i = 1; i <= 60; ++i)
        script.Wait(1).Move(0, Pixel(press + Vector2{static_cast<float>(i), static_cast<float>(i) * 0.5f}));
    // Ten frames of warm-up let first-use allocations happen uncounted. With the 40 counted frames
    // that makes 50 of the 61 scripted ones, so the finger is still dragging at the end.
    world.RunFrames(10, kFrame);
    TestSupport::AllocationCounter counter;
    world.RunFrames(40, kFrame);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(stick->IsTouched());
}

TEST_F(TouchStickControllerTest, IdleFramesWhileTheKnobGlidesHomeAllocateNothing)
{
    Settle();
    script.Press(0, Pixel(press)).Wait(1).Move(0, Pixel(press + Vector2{view->radius, 0})).Wait(1).Release(0, Pixel(press));
    // Plays the press, the move and the release, so the 30 counted frames (0.6 s) hold only the
    // glide home and idling.
    world.RunFrames(3, kFrame);
    TestSupport::AllocationCounter counter;
    world.RunFrames(30, kFrame);
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace
