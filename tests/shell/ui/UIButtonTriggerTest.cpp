/*
 * Drives a button with scripted pointers and checks the events it raises, its press animation and
 * the states that change its look. Input is queued in script and takes effect only when the world
 * steps, so the tests queue, run frames and then read the events list or the scale. The setters
 * for disabled, loading, caption and active work at once and are checked without a frame. Expected
 * scales and alphas come from the button's own constants.
 */
#include "ShellUiTestWorld.h"

#include "platform/log/LogConsole.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UIElement.h"

#include <vector>

using namespace Engine;
using namespace ShellUiTest;
using Brindle::UIButtonTrigger;

namespace {

using Events = std::vector<std::string>;

class UIButtonTriggerTest : public ShellUiWorld {
protected:
    // Each event adds its name to one list, so a test can check the order and not only the number
    // of events.
    UIButtonTriggerTest()
    {
        button = &AddWidget<UISprite>("PlayButton", {0, 0}, {200, 100}).gameObject().AddComponent<UIButtonTrigger>();
        button->EventOver.Add([this] { events.push_back("over"); });
        button->EventOut.Add([this] { events.push_back("out"); });
        button->EventDown.Add([this] { events.push_back("down"); });
        button->EventUp.Add([this] { events.push_back("up"); });
        button->EventClick.Add([this] { events.push_back("click"); });
    }

    /// The mouse hovers in, presses, releases over the button and leaves it.
    void HoverPressReleaseAndLeave()
    {
        // The waits put the four steps in separate frames. The last point, 400 units out, is well
        // off a 200 x 100 button centred on zero.
        script.Move(MousePointerId, Pixel({0, 0}))
            .Wait(1)
            .Press(MousePointerId, Pixel({0, 0}))
            .Wait(1)
            .Release(MousePointerId, Pixel({0, 0}))
            .Wait(1)
            .Move(MousePointerId, Pixel({400, 400}));
    }

    UIButtonTrigger* button = nullptr;
    Events events;
};

TEST_F(UIButtonTriggerTest, RaisesItsEventsForHoverPressReleaseAndClickInOrder)
{
    HoverPressReleaseAndLeave();
    world.RunFrames(5, kFrame);
    // The release raises up before click, and out follows only when the mouse leaves.
    EXPECT_EQ(events, (Events{"over", "down", "up", "click", "out"}));
}

TEST_F(UIButtonTriggerTest, APressSqueezesTheButtonAndTheReleaseSpringsItBack)
{
    script.Press(0, Pixel({0, 0}));
    world.Step(kFrame);
    EXPECT_LT(button->Scale(), 1.0f) << "the squeeze starts in the frame of the press";
    RunSeconds(UIButtonTrigger::PressDuration);
    // The first step has already used part of the squeeze, so a further PressDuration takes it to
    // its end.
    EXPECT_FLOAT_EQ(button->Scale(), UIButtonTrigger::PressedScale);
    EXPECT_FLOAT_EQ(button->transform().localScale().z, UIButtonTrigger::PressedScale) << "uniform";

    script.Release(0, Pixel({0, 0}));
    RunSeconds(UIButtonTrigger::ReleaseDuration);
    EXPECT_FLOAT_EQ(button->Scale(), 1.0f);
}

TEST_F(UIButtonTriggerTest, AReleaseDuringTheSqueezeReplacesIt)
{
    // There is no wait between the two, so the release arrives while the squeeze has hardly begun.
    script.Press(0, Pixel({0, 0})).Release(0, Pixel({0, 0}));
    world.Step(kFrame);
    RunSeconds(UIButtonTrigger::ReleaseDuration);
    // If both animations ran on, the squeeze could pull the scale back down to PressedScale.
    EXPECT_FLOAT_EQ(button->Scale(), 1.0f) << "the squeeze must not finish after the spring-back";
}

TEST_F(UIButtonTriggerTest, WithoutAnimationThePressLeavesTheScaleAlone)
{
    button->isAnimate = false;
    script.Tap(0, Pixel({0, 0}));
    world.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(button->Scale(), 1.0f);
    // Pointer 0 is a touch and does not hover, so over and out are missing here, unlike with the
    // mouse.
    EXPECT_EQ(events, (Events{"down", "up", "click"}));
}

TEST_F(UIButtonTriggerTest, ADisabledButtonIgnoresEveryPointerEventAndShowsHalfAlpha)
{
    button->SetIsDisabled(true);
    // The same gestures that raise five events on an enabled button must raise none here.
    HoverPressReleaseAndLeave();
    world.RunFrames(10, kFrame);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(button->Scale(), 1.0f);
    EXPECT_FLOAT_EQ(button->Alpha(), UIButtonTrigger::DisabledAlpha);

    button->SetIsDisabled(false);
    EXPECT_FLOAT_EQ(button->Alpha(), 1.0f);
}

TEST_F(UIButtonTriggerTest, ADisabledButtonStillTakesTheTouchFromWhatLiesBelow)
{
    button->SetIsDisabled(true);
    // The hit test still finds the disabled button, so a touch on it doesn't fall through to an
    // object behind.
    EXPECT_EQ(world.Service<UISystem>().HitTest(Pixel({0, 0})), &button->gameObject());
}

TEST_F(UIButtonTriggerTest, LoadingShowsThePreloaderInsteadOfTheIcon)
{
    auto& preloader = AddWidget("Preloader", {}, {50, 50}, &button->transform()).gameObject().AddComponent<Brindle::UIElement>();
    auto& icon = AddWidget<UISprite>("Icon", {}, {50, 50}, &button->transform());
    button->preloader = Handle<Brindle::UIElement>(&preloader);
    button->icon = Handle<UISprite>(&icon);

    struct Case {
        bool isLoading;
        bool isPreloaderActive;
        bool isIconActive;
    };
    // Loading goes on and then off on the same button, so the second case checks that the two swap
    // back.
    for (const Case& test : {Case{true, true, false}, Case{false, false, true}}) {
        button->SetIsLoading(test.isLoading);
        EXPECT_EQ(button->IsLoading(), test.isLoading);
        EXPECT_EQ(preloader.gameObject().activeSelf(), test.isPreloaderActive) << "loading " << test.isLoading;
        // The element's own flag must change along with its object, which switching the object
        // alone would not show.
        EXPECT_EQ(preloader.Active(), test.isPreloaderActive) << "through the view's own switch";
        EXPECT_EQ(icon.gameObject().activeSelf(), test.isIconActive) << "loading " << test.isLoading;
    }
}

TEST_F(UIButtonTriggerTest, TheCaptionIsTheLabelsText)
{
    auto& caption = AddWidget<UILabel>("Caption", {}, {200, 50}, &button->transform());
    button->label = Handle<UILabel>(&caption);
    button->SetCaption("Play");
    EXPECT_EQ(caption.text(), "Play");
    EXPECT_EQ(button->Caption(), "Play");
}

TEST_F(UIButtonTriggerTest, WritingTheCaptionWithoutALabelWarnsWithTheButtonsNameAndChangesNothing)
{
    // Capturing starts before the write, as the warning is logged during SetCaption.
    ScopedLogCapture log;
    button->SetCaption("Play");
    EXPECT_EQ(button->Caption(), "");
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "[ButtonTrigger]"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "Button `PlayButton` has no assigned label!"));
}

TEST_F(UIButtonTriggerTest, AToolkitButtonBesideItNoLongerTintsTheObject)
{
    GameObject& object = GameObject::Create("Tinted", root->transform());
    object.AddComponent<UIWidget>();
    // The toolkit button is there before the trigger, and its tween target is already cleared once
    // the trigger has been added, without a frame.
    auto& toolkitButton = object.AddComponent<UIButton>();
    object.AddComponent<UIButtonTrigger>();
    EXPECT_EQ(toolkitButton.tweenTarget(), nullptr);
}

TEST_F(UIButtonTriggerTest, ActiveStoresTheFlagAndSwitchesTheObject)
{
    button->SetActive(false);
    EXPECT_FALSE(button->Active());
    EXPECT_FALSE(button->gameObject().activeSelf());
    button->SetActive(true);
    EXPECT_TRUE(button->gameObject().activeSelf());
}

} // namespace
