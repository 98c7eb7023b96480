/*
 * Checks the UI root's mapping between screen and UI units, and the anchors that tie a widget's
 * edges to another widget. The tests set a screen size or move a target, run a frame and read back
 * the sizes and positions that the layout produced. Chains of anchors, anchors in a circle,
 * targets without a widget and destroyed targets are covered too. Expected numbers start from the
 * fixture's 1080 x 1920 screen, which is 1008 x 1792 units.
 */
#include "UiTestWorld.h"

#include "platform/log/LogConsole.h"
#include "platform/ui/UISprite.h"

using namespace Engine;
using namespace UiTest;

namespace {

class UIRootTest : public UiWorld {};

} // namespace

TEST_F(UIRootTest, TheUiHeightIsFixedAndTheWidthFollowsTheScreenAspect)
{
    struct Case {
        int screenWidth;
        int screenHeight;
        float uiWidth;
    };
    const Case cases[] = {
        {1080, 1920, 1008.0f}, // 1792 / 1920 x 1080 is exactly 1008: no rounding up
        {1080, 2340, 828.0f},  // 827.07 rounds up
        {828, 1792, 828.0f},
        {1536, 2048, 1344.0f},
        {1920, 1080, 3186.0f}, // landscape: 3185.78 rounds up
    };
    for (const Case& test : cases) {
        Screen::SetResolution(test.screenWidth, test.screenHeight);
        // The root's size is read after a frame has run with the new resolution.
        world.Step(kFrame);
        EXPECT_EQ(root->uiSize(), (Vector2{test.uiWidth, 1792.0f})) << test.screenWidth << " x " << test.screenHeight;
    }
}

TEST_F(UIRootTest, ScreenPixelsMapToUiCoordinatesAroundTheScreenCentre)
{
    struct Case {
        Vector2 pixel;
        Vector2 units;
    };
    // A pixel is 1792 / 1920 = 0.9333 units here, so {810, 480} lies (270, -480) pixels from the
    // centre, which is (252, -448) units.
    const Case cases[] = {{{540, 960}, {0, 0}}, {{0, 0}, {-504, -896}}, {{1080, 1920}, {504, 896}}, {{810, 480}, {252, -448}}};
    for (const Case& test : cases) {
        const Vector2 units = root->ScreenToUI(test.pixel);
        EXPECT_NEAR(units.x, test.units.x, 1e-3f);
        EXPECT_NEAR(units.y, test.units.y, 1e-3f);
        const Vector2 back = root->UIToScreen(units);
        EXPECT_NEAR(back.x, test.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, test.pixel.y, 1e-3f);
    }
}

TEST_F(UIRootTest, AViewAnchoredBeyondTheRootFollowsAScreenChange)
{
    UIWidget& view = Add("View", {0, 0}, {10, 10});
    // The offsets push each edge 10 units outwards: 1008 + 20 = 1028 and 1792 + 20 = 1812.
    view.SetAnchor(&root->gameObject(), -10, -10, 10, 10);
    EXPECT_EQ(view.size(), (Vector2{1028, 1812})) << "applied as soon as it is set";

    Screen::SetResolution(1080, 2340);
    world.Step(kFrame);
    // The root is now 828 wide, so the view is 848; its equal offsets keep it centred.
    EXPECT_EQ(view.size(), (Vector2{848, 1812}));
    EXPECT_EQ(view.transform().localPosition(), Vector3::zero());
}

TEST_F(UIRootTest, EachEdgeFollowsItsOwnTargetAtARelativePlace)
{
    // A bar pinned to the top of the screen, 120 units high, with a fixed pivot at its top.
    UIWidget& bar = Add("Bar", {0, 0}, {10, 120});
    bar.SetPivot({0.5f, 1.0f});
    // An edge lies at a relative place along the target plus an absolute offset. Left is -504 + 20
    // = -484 and right is 504 - 20 = 484, so the bar is 968 wide. Top and bottom both start from
    // the root's top edge at 896, which keeps the height at 120 on every screen.
    bar.SetAnchorEdge(UIEdge::Left, root, 0.0f, 20.0f);
    bar.SetAnchorEdge(UIEdge::Right, root, 1.0f, -20.0f);
    bar.SetAnchorEdge(UIEdge::Top, root, 1.0f, 0.0f);
    bar.SetAnchorEdge(UIEdge::Bottom, root, 1.0f, -120.0f);
    EXPECT_EQ(bar.size(), (Vector2{968, 120}));
    EXPECT_EQ(bar.transform().localPosition(), (Vector3{0, 896, 0}));

    // A badge centred on the bar's right end keeps its size: both edges at relative 1.
    UIWidget& badge = Add("Badge", {0, 0}, {40, 40}, 0, &bar.transform());
    // The bar's right end is at 484, so the badge spans 464 to 504 and its centre is 484. On the
    // narrower screen the bar's half width is 788 / 2 = 394, and a single frame has to carry the
    // change through both anchors.
    badge.SetAnchorEdge(UIEdge::Left, &bar, 1.0f, -20.0f);
    badge.SetAnchorEdge(UIEdge::Right, &bar, 1.0f, 20.0f);
    EXPECT_EQ(badge.transform().localPosition().x, 484.0f) << "in the bar's space";

    Screen::SetResolution(1080, 2340);
    world.Step(kFrame);
    EXPECT_EQ(bar.size(), (Vector2{788, 120}));
    EXPECT_EQ(badge.transform().localPosition().x, 394.0f) << "the badge followed the bar that followed the root";
    EXPECT_EQ(badge.width(), 40.0f);
}

TEST_F(UIRootTest, AnAnchoredWidgetFollowsATargetThatMovesAndResizes)
{
    UIWidget& target = Add("Target", {100, 0}, {200, 100});
    UIWidget& follower = Add("Follower", {0, 0}, {10, 10});
    // The second and fourth offsets move the bottom and top edges, so the height becomes 100 + 5 +
    // 5 = 110.
    follower.SetAnchor(&target, 0, -5, 0, 5);
    EXPECT_EQ(follower.size(), (Vector2{200, 110}));

    // Just the target is touched from here on; the follower has to pick up both changes in the
    // next frame.
    target.transform().SetLocalPosition({-50, 30, 0});
    target.SetWidth(300);
    world.Step(kFrame);
    EXPECT_EQ(follower.transform().localPosition(), (Vector3{-50, 30, 0}));
    EXPECT_EQ(follower.size(), (Vector2{300, 110}));
}

TEST_F(UIRootTest, AnchorsThatPointAtEachOtherSettleWithoutLoopingForever)
{
    UIWidget& first = Add("First", {0, 0}, {100, 100});
    UIWidget& second = Add("Second", {0, 0}, {50, 50});
    // The two sets of offsets agree with each other: the first is 20 larger than the second, as
    // with 70 and 50. The main check is that the three frames come to an end.
    first.SetAnchor(&second, -10, -10, 10, 10);
    second.SetAnchor(&first, 10, 10, -10, -10);
    world.RunFrames(3, kFrame);
    EXPECT_GE(first.width(), 0.0f);
}

TEST_F(UIRootTest, AnchoringToAnObjectWithoutAWidgetIsAnErrorThatChangesNothing)
{
    UIWidget& widget = Add("Widget", {0, 0}, {60, 40});
    GameObject& plain = GameObject::Create("Plain");
    // The capture has to exist before the call that logs the error.
    ScopedLogCapture log;
    widget.SetAnchor(&plain, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Widget: anchor target \"Plain\" has no widget"));
    EXPECT_FALSE(widget.IsAnchored());
    EXPECT_EQ(widget.size(), (Vector2{60, 40}));
}

TEST_F(UIRootTest, AnAnchorWhoseTargetIsDestroyedLeavesTheWidgetWhereItWas)
{
    UIWidget& target = Add("Target", {0, 0}, {200, 100});
    UIWidget& follower = Add("Follower", {0, 0}, {10, 10});
    follower.SetAnchor(&target, 0, 0, 0, 0);
    GameObject::Destroy(&target.gameObject());
    // The follower took on 200 x 100 when it was anchored, so that size, not its first 10 x 10,
    // has to remain after the target is gone.
    world.RunFrames(2, kFrame);
    EXPECT_EQ(follower.size(), (Vector2{200, 100}));
}
