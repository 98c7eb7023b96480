/*
 * Checks which widget a pointer hits and which events follow from that. The first tests ask for a
 * hit at a given point directly; the later ones queue presses, moves and releases in the script,
 * step the world frame by frame, and compare what a Recorder or UIButton received with an expected
 * list. Positions are written in the root's units and passed through Pixel before they reach a hit
 * test or the script. A gesture has to be queued before the frames that play it.
 */
#include "UiTestWorld.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIOpacityGroup.h"
#include "platform/ui/UIPanel.h"
#include "support/AllocationCounter.h"

using namespace Engine;
using namespace UiTest;

namespace {

class UICameraTest : public UiWorld {};

using Events = std::vector<std::string>;

} // namespace

TEST_F(UICameraTest, TheTopmostTargetUnderThePointerIsHit)
{
    // Positions are centres, so this widget spans -200 to 200 both ways: {200, 200} is its corner
    // and {300, 0} lies outside. It sits beneath the others at depth 1, so a hit that reaches it
    // shows that the widget above was skipped.
    Recorder& back = AddTarget("Back", {0, 0}, {400, 400}, 1);
    Recorder& front = AddTarget("Front", {100, 0}, {100, 100}, 5);
    Recorder& hidden = AddTarget("Hidden", {-100, 0}, {100, 100}, 9);
    hidden.GetComponent<UIWidget>()->SetAlpha(0.0f);
    Recorder& disabled = AddTarget("Disabled", {0, 150}, {100, 100}, 9);
    // The object keeps its recorder, which alone would make it a target, so only the disabled
    // button can explain the miss.
    disabled.gameObject().AddComponent<UIButton>().SetIsEnabled(false);
    Recorder& inactive = AddTarget("Inactive", {0, -150}, {100, 100}, 9);
    inactive.gameObject().SetActive(false);
    // Has a widget but no recorder, and so nothing that handles events; despite depth 9 it must
    // let the hit through.
    UIWidget& plain = Add("NoHandler", {150, 150}, {100, 100}, 9);
    (void)plain;

    struct Case {
        const char* why;
        Vector2 point;
        const GameObject* expected;
    };
    const Case cases[] = {
        {"higher depth wins", {100, 0}, &front.gameObject()},
        {"outside the front widget", {0, 0}, &back.gameObject()},
        {"alpha 0 is not hit", {-100, 0}, &back.gameObject()},
        {"a disabled button is not hit", {0, 150}, &back.gameObject()},
        {"an inactive widget is not hit", {0, -150}, &back.gameObject()},
        {"a widget without handlers is not a target", {150, 150}, &back.gameObject()},
        {"the edge belongs to the widget", {200, 200}, &back.gameObject()},
        {"empty space", {300, 0}, nullptr},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(world.Service<UISystem>().HitTest(Pixel(test.point)), test.expected) << test.why;
        // Each row checks both queries, so IsOverUI has to agree with HitTest on whether anything
        // is there.
        EXPECT_EQ(UICamera::IsOverUI(Pixel(test.point)), test.expected != nullptr) << test.why;
    }
}

TEST_F(UICameraTest, EqualDepthsGoByHierarchyOrderAndPanelDepthComesFirst)
{
    Recorder& first = AddTarget("First", {0, 0}, {100, 100}, 3);
    Recorder& second = AddTarget("Second", {0, 0}, {100, 100}, 3);
    EXPECT_EQ(world.Service<UISystem>().HitTest(Pixel({0, 0})), &second.gameObject()) << "later in the hierarchy is on top";

    GameObject& panelObject = GameObject::Create("Popup", root->transform());
    panelObject.AddComponent<UIPanel>().SetDepth(-1);
    // The popup stays first in the hierarchy throughout, so when its panel depth rises to 1 below,
    // sibling order cannot be what puts it on top.
    panelObject.transform().SetAsFirstSibling();
    // Depth 100 would beat 3 within one panel; it must not lift the widget out of a panel that is
    // itself lower.
    AddTarget("InLowPanel", {0, 0}, {100, 100}, 100, &panelObject.transform());
    EXPECT_EQ(world.Service<UISystem>().HitTest(Pixel({0, 0})), &second.gameObject()) << "a lower panel is below, whatever its widgets' depth";

    panelObject.GetComponent<UIPanel>()->SetDepth(1);
    EXPECT_NE(world.Service<UISystem>().HitTest(Pixel({0, 0})), &first.gameObject());
    EXPECT_EQ(world.Service<UISystem>().HitTest(Pixel({0, 0}))->name(), "InLowPanel");
}

TEST_F(UICameraTest, APanelClipsHitsToItsRegionAndNestedPanelsIntersect)
{
    GameObject& outer = GameObject::Create("Outer", root->transform());
    UIPanel& outerPanel = outer.AddComponent<UIPanel>();
    outerPanel.SetClipping(UIClipping::Rectangle);
    outerPanel.SetClipRegion({0, 0}, {200, 200});
    GameObject& inner = GameObject::Create("Inner", outer.transform());
    inner.transform().SetLocalPosition({100, 0, 0});
    UIPanel& innerPanel = inner.AddComponent<UIPanel>();
    innerPanel.SetClipping(UIClipping::Rectangle);
    innerPanel.SetClipRegion({0, 0}, {200, 200}); // spans x 0..200 in root space
    // Spans x -200 to 400 and y -300 to 300 in root space, which covers every point tested, so a
    // miss can only come from clipping.
    Recorder& list = AddTarget("List", {0, 0}, {600, 600}, 0, &inner.transform());

    struct Case {
        Vector2 point;
        bool isHit;
    };
    // The outer region covers x -100 to 100 and the inner one 0 to 200, both with y -100 to 100,
    // so only x 0 to 100 is left. Thus x = -50 fails the inner panel, x = 150 the outer one, and y
    // = 150 both.
    const Case cases[] = {{{50, 0}, true}, {{-50, 0}, false}, {{150, 0}, false}, {{50, 99}, true}, {{50, 150}, false}};
    for (const Case& test : cases)
        EXPECT_EQ(world.Service<UISystem>().HitTest(Pixel(test.point)) == &list.gameObject(), test.isHit)
            << test.point.x << ", " << test.point.y;
}

TEST_F(UICameraTest, AnOpacityGroupThatIsNotInteractableHidesItsSubtreeFromHits)
{
    GameObject& group = GameObject::Create("Group", root->transform());
    UIOpacityGroup& opacity = group.AddComponent<UIOpacityGroup>();
    AddTarget("Button", {0, 0}, {100, 100}, 0, &group.transform());
    EXPECT_TRUE(UICamera::IsOverUI(Pixel({0, 0})));
    opacity.SetInteractable(false);
    EXPECT_FALSE(UICamera::IsOverUI(Pixel({0, 0})));
    // Interaction is switched back on first, so the miss that follows is due to the group's alpha
    // alone.
    opacity.SetInteractable(true);
    opacity.SetAlpha(0.0f);
    EXPECT_FALSE(UICamera::IsOverUI(Pixel({0, 0}))) << "alpha 0 through the group";
}

TEST_F(UICameraTest, PressDragAndReleaseInsideClicks)
{
    UIButton& button = Add("Button", {0, 0}, {200, 100}).gameObject().AddComponent<UIButton>();
    Events events;
    button.EventPress.Add([&] { events.push_back("press"); });
    button.EventDrag.Add([&](Vector2) { events.push_back("drag"); });
    button.EventRelease.Add([&] { events.push_back("release"); });
    button.EventClick.Add([&] { events.push_back("click"); });

    // The button spans x -100 to 100 and y -50 to 50, so the whole drag stays inside it and the
    // release still counts as a click.
    script.Drag(0, Pixel({-50, 0}), Pixel({50, 20}), 2);
    // Plays only the press, so the pressed state can be seen before the drag and release arrive in
    // the next three frames.
    world.Step(kFrame);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(UICamera::pressedObject(0), &button.gameObject());
    world.RunFrames(3, kFrame);
    EXPECT_EQ(events, (Events{"press", "drag", "drag", "release", "click"}));
    EXPECT_FALSE(button.isPressed());
}

TEST_F(UICameraTest, ReleasingOutsideThePressedWidgetDoesNotClickButDragsStillArrive)
{
    Recorder& button = AddTarget("Button", {0, 0}, {200, 100});
    Recorder& other = AddTarget("Other", {0, 300}, {200, 100});

    // The drag ends on the other widget, yet all events, including the release, go to the widget
    // that took the press. The click is what leaving it costs.
    script.Drag(0, Pixel({0, 0}), Pixel({0, 300}), 3);
    world.RunFrames(5, kFrame);
    EXPECT_EQ(button.events, (Events{"down", "drag", "drag", "drag", "up"}));
    EXPECT_NEAR(button.dragged.y, Pixel({0, 300}).y - Pixel({0, 0}).y, 1e-3f) << "deltas in pixels add up";
    EXPECT_TRUE(other.events.empty()) << "the drag belongs to the pressed widget";
}

TEST_F(UICameraTest, ACancelledTouchReleasesWithoutAClick)
{
    Recorder& button = AddTarget("Button", {0, 0}, {200, 100});
    // The touch ends on the spot where it began, where a plain release would click, so the missing
    // click is due to the cancel.
    script.Press(0, Pixel({0, 0})).Wait(1).Cancel(0, Pixel({0, 0}));
    world.RunFrames(2, kFrame);
    EXPECT_EQ(button.events, (Events{"down", "up"}));
}

TEST_F(UICameraTest, EachFingerIsDispatchedWithItsOwnTouchId)
{
    Recorder& left = AddTarget("Left", {-200, 0}, {200, 200});
    Recorder& right = AddTarget("Right", {200, 0}, {200, 200});

    // The fingers lift in the reverse of the order they went down, so ids handed out by order
    // instead of by touch would end up on the wrong widget.
    script.Press(0, Pixel({-200, 0})).Press(1, Pixel({200, 0})).Wait(1).Release(1, Pixel({200, 0})).Release(0, Pixel({-200, 0}));
    world.RunFrames(2, kFrame);

    EXPECT_EQ(left.events, (Events{"down", "up", "click"}));
    EXPECT_EQ(left.touchIds, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(right.events, (Events{"down", "up", "click"}));
    EXPECT_EQ(right.touchIds, (std::vector<int>{1, 1, 1}));
    // The current id only has meaning while an event is being delivered; afterwards it must be
    // back at the neutral value.
    EXPECT_EQ(UICamera::currentTouchID(), UICamera::NoTouchId) << "outside dispatch";
}

TEST_F(UICameraTest, APressOnEmptySpaceReachesNoWidgetAndGoesToTheFallThrough)
{
    Recorder& button = AddTarget("Button", {0, 0}, {100, 100});
    // Created without the UI root as parent and without a widget, so it can only receive touches
    // as the fall-through object.
    GameObject& stick = GameObject::Create("Stick");
    Recorder& stickEvents = stick.AddComponent<Recorder>();

    // Pressed on empty space and released over the button: the press alone decides who owns the
    // touch, so the button gets nothing.
    script.Drag(2, Pixel({300, -300}), Pixel({0, 0}), 1);
    world.RunFrames(3, kFrame);
    EXPECT_TRUE(button.events.empty()) << "not even when released over it";
    EXPECT_TRUE(stickEvents.events.empty()) << "no fall-through set";

    UICamera::SetFallThrough(&stick);
    // The same gesture again, so the fall-through object is the only difference from the first
    // run.
    script.Drag(2, Pixel({300, -300}), Pixel({0, 0}), 1);
    world.RunFrames(3, kFrame);
    EXPECT_TRUE(button.events.empty());
    EXPECT_EQ(stickEvents.events, (Events{"down", "drag", "up"})) << "a game touch never clicks";
    EXPECT_EQ(stickEvents.touchIds, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(UICamera::pressedObject(2), nullptr);
}

TEST_F(UICameraTest, TheMouseHoversAndIsPointerMinusOne)
{
    UIButton& button = Add("Button", {0, 0}, {200, 100}).gameObject().AddComponent<UIButton>();
    // Shares the object with the button, so the recorder logs the raw events while the button
    // keeps its own hover state.
    Recorder& recorder = button.gameObject().AddComponent<Recorder>();

    script.Move(MousePointerId, Pixel({300, 300}))
        .Wait(1).Move(MousePointerId, Pixel({0, 0}))
        .Wait(1).Press(MousePointerId, Pixel({0, 0}))
        .Wait(1).Release(MousePointerId, Pixel({0, 0}))
        .Wait(1).Move(MousePointerId, Pixel({300, 300}));
    // The first frame only places the mouse outside the button; it moves onto it in the second,
    // which is where "over" comes from. Press and release then happen without movement, so no drag
    // is expected.
    world.Step(kFrame);
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
    world.Step(kFrame);
    EXPECT_TRUE(button.isHovered());
    world.RunFrames(3, kFrame);
    EXPECT_EQ(recorder.events, (Events{"over", "down", "up", "click", "out"}));
    // The parentheses matter: they build five copies of the id, one for each event, where braces
    // would make a list of two numbers.
    EXPECT_EQ(recorder.touchIds, (std::vector<int>(5, MousePointerId)));
    EXPECT_FALSE(button.isHovered());
}

TEST_F(UICameraTest, AButtonTintsItsWidgetByStateAndKeepsTheWidgetsAlpha)
{
    UIWidget& widget = Add("Button", {0, 0}, {200, 100});
    widget.SetColor({1.0f, 0.5f, 0.25f, 0.8f});
    // Added after the widget's colour is set, because the button takes the colour it finds on
    // waking as its normal one and returns to it on release.
    UIButton& button = widget.gameObject().AddComponent<UIButton>();
    button.SetPressedColor({0.1f, 0.2f, 0.3f, 1.0f});

    script.Press(0, Pixel({0, 0}));
    world.Step(kFrame);
    // Red, green and blue come from the pressed colour, but alpha stays at the widget's 0.8 and
    // not the 1.0 set above.
    EXPECT_EQ(widget.color(), (Color{0.1f, 0.2f, 0.3f, 0.8f}));
    script.Release(0, Pixel({0, 0}));
    world.Step(kFrame);
    EXPECT_EQ(widget.color(), (Color{1.0f, 0.5f, 0.25f, 0.8f})) << "back to the colour it had when it woke";

    button.SetIsEnabled(false);
    EXPECT_EQ(widget.color(), (Color{0.5f, 0.5f, 0.5f, 0.8f}));
    // The target is removed before the button is enabled again; in the other order the widget
    // would already have left its disabled grey.
    button.SetTweenTarget(nullptr);
    button.SetIsEnabled(true);
    EXPECT_EQ(widget.color(), (Color{0.5f, 0.5f, 0.5f, 0.8f})) << "without a tween target nothing is tinted";
}

TEST_F(UICameraTest, AButtonDisabledWhilePressedRaisesNothingMore)
{
    UIButton& button = Add("Button", {0, 0}, {200, 100}).gameObject().AddComponent<UIButton>();
    int clicks = 0;
    int releases = 0;
    button.EventClick.Add([&] { ++clicks; });
    button.EventRelease.Add([&] { ++releases; });
    script.Press(0, Pixel({0, 0}));
    world.Step(kFrame);
    // Disabled between two frames while the finger is still down, so the later release finds a
    // press that must raise neither event.
    button.SetIsEnabled(false);
    script.Release(0, Pixel({0, 0}));
    world.Step(kFrame);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(releases, 0);
}

TEST_F(UICameraTest, AClickHandlerThatClosesItsViewEndsTheDispatchCleanly)
{
    UIButton& button = Add("Close", {0, 0}, {200, 100}).gameObject().AddComponent<UIButton>();
    int clicks = 0;
    button.EventClick.Add([&] {
        ++clicks;
        // Switches the button off in the middle of its own click, so the dispatch has to finish
        // with its target no longer active.
        button.gameObject().SetActive(false);
    });
    // Larger and one depth lower, so the button covers it at the tapped point until the first
    // click deactivates the button.
    Recorder& below = AddTarget("Below", {0, 0}, {400, 400}, -1);
    script.Tap(0, Pixel({0, 0})).Wait(1).Tap(0, Pixel({0, 0}));
    world.RunFrames(4, kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below.events, (Events{"down", "up", "click"})) << "the second tap reaches what lay below";
}

TEST_F(UICameraTest, SteadyDragFramesAllocateNothing)
{
    AddTarget("Area", {0, 0}, {1000, 1000});
    // The press and the 60 moves are queued before anything is measured. Ten warm-up frames and 40
    // measured ones use 50 of them, so each measured frame still carries a move.
    script.Press(0, Pixel({0, 0}));
    for (int i = 1; i <= 60; ++i)
        script.Wait(1).Move(0, Pixel({static_cast<float>(i), 0}));
    world.RunFrames(10, kFrame);
    // The recorder's own lists grow; measure the dispatch only.
    Recorder& area = *GameObject::Find("UIRoot/Area")->GetComponent<Recorder>();
    // Room for 200 entries exceeds the 50 or so frames played, so the recorder's lists never
    // reallocate during the count.
    area.events.reserve(200);
    area.touchIds.reserve(200);
    // Created last, so that neither the queued script nor the reserves above are counted.
    TestSupport::AllocationCounter counter;
    world.RunFrames(40, kFrame);
    EXPECT_EQ(counter.Count(), 0u);
}
