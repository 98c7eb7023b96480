/*
 * Exercises the in-game display through its controller: the cash counter, the level progress and
 * the drop button. The fixture builds the controller and its inactive view, and ShowView brings
 * the view up and runs one frame before most layout and animation checks. Some setters write a
 * value at once (SetCashValue, SetLevelProgress), others set a target that later frames approach
 * (SetCash, SetProgress). A press on the drop button travels from the bar to the controller and on
 * to whatever IPlayerInventory is in the scene.
 */
#include "InGameTestWorld.h"

#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/screens/ingame/ButtonsBar.h"
#include "shell/screens/ingame/CashBar.h"
#include "shell/screens/ingame/IPlayerInventory.h"
#include "shell/screens/ingame/LevelProgress.h"
#include "shell/ui/UIButtonTrigger.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Brindle;
using Engine::Vector3;

namespace {

/// Stands in for the player's interactor: clearing what it carries hides the drop
/// button, as the player's carrying does.
class CarrierStandIn final : public Engine::Behaviour, public IPlayerInventory {
public:
    void ClearInventory() override
    {
        ++clears;
        // The controller is assigned only after the component is created, so it can still be null
        // here.
        if (inGame != nullptr)
            inGame->ShowDropButton(false);
    }
    InGameController* inGame = nullptr;
    int clears = 0;
};

class InGameControllerTest : public InGameTest::InGameWorld {
protected:
    /// The view up and the first frame run (the strip placed, the counter shown).
    void ShowView()
    {
        inGame->Show();
        StepFrames(1);
    }
    [[nodiscard]] std::string CashText() const { return view->cashBar->label->text(); }
    [[nodiscard]] Engine::UIWidget& DropContainer() const { return *view->buttonsBar->container; }
    // Also false when a parent is inactive, unlike the activeSelf checks on the bar alone.
    [[nodiscard]] bool IsBarActive() const { return view->buttonsBar->gameObject().activeInHierarchy(); }
    CarrierStandIn& MakeCarrier()
    {
        // The carrier is not passed to the controller, which has to find it among the scene's
        // objects.
        auto& carrier = Engine::GameObject::Create("Player").AddComponent<CarrierStandIn>();
        carrier.inGame = inGame;
        return carrier;
    }
};

} // namespace

TEST_F(InGameControllerTest, TheViewIsMadeFromItsTemplateAnchoredBeyondTheRootAndInactive)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->transform().parent()->gameObject(), &root->gameObject());
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->Active());
    ASSERT_NE(view->Widget(), nullptr);
    // 20 units wider than the root is 10 beyond each side.
    EXPECT_FLOAT_EQ(view->Widget()->width(), root->width() + 20.0f);
    EXPECT_FLOAT_EQ(view->Widget()->height(), root->height() + 20.0f);
    ASSERT_NE(view->cashBar, nullptr);
    ASSERT_NE(view->levelProgress, nullptr);
    ASSERT_NE(view->buttonsBar, nullptr);
    EXPECT_FALSE(view->cashBar->gameObject().activeSelf()) << "inactive until first shown";
    EXPECT_FALSE(view->levelProgress->gameObject().activeSelf());
    EXPECT_FALSE(view->buttonsBar->gameObject().activeSelf());
    EXPECT_FALSE(view->buttonsBar->btnRestart->gameObject().activeSelf()) << "this game never routes the restart button";
}

TEST_F(InGameControllerTest, TheTopStripsUpperEdgeSitsTenUnitsAboveTheViews)
{
    ShowView();
    const float viewHeight = view->Widget()->height();
    const float stripHeight = view->top->height();
    // Adding half the strip's height to this y gives the strip's upper edge, viewHeight / 2 + 10.
    EXPECT_FLOAT_EQ(view->top->transform().localPosition().y, viewHeight / 2.0f - stripHeight / 2.0f + 10.0f);
    EXPECT_FLOAT_EQ(view->top->transform().localPosition().x, 0.0f);
}

TEST_F(InGameControllerTest, CountingFromOneHundredToTwoHundredShowsTheSequenceAndLandsExactly)
{
    ShowView();
    inGame->SetCashValue(100);
    inGame->ShowCashBar(true);
    ASSERT_FLOAT_EQ(view->cashBar->animateSpeed * InGameTest::kFrame, 0.25f) << "k = 0.25 per frame";
    EXPECT_EQ(CashText(), "100");

    inGame->SetCash(200.0f);
    EXPECT_FLOAT_EQ(inGame->Cash(), 200.0f) << "the target at once";
    std::vector<std::string> shown;
    std::vector<float> displayed;
    // The limit of 100 frames makes a count that never ends fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 100 && view->cashBar->IsAnimate(); ++frame) {
        StepFrames(1);
        shown.push_back(CashText());
        displayed.push_back(view->cashBar->DisplayValue());
    }
    ASSERT_GE(shown.size(), 4u);
    // Each frame closes a quarter of the remaining gap: 100 + 25 = 125, then 143.75 shown as 144,
    // then 157.81 shown as 158.
    EXPECT_EQ(shown[0], "125");
    EXPECT_EQ(shown[1], "144");
    EXPECT_EQ(shown[2], "158");
    EXPECT_EQ(shown.back(), "200");
    EXPECT_FALSE(view->cashBar->IsAnimate());
    // The gap is 100 * 0.75^n: about 0.56 after frame 18, which is still displayed, and about 0.42
    // on frame 19, which must already show 200.
    EXPECT_LT(displayed[displayed.size() - 2], 199.5f) << "the snap comes on the first frame within 0.5, not later";
}

TEST_F(InGameControllerTest, WritingCashWithinTheToleranceOfTheTargetStartsNoCount)
{
    ShowView();
    inGame->SetCashValue(100);
    inGame->ShowCashBar(true);
    // As a float this literal is one step above 100, so the target does differ, but by less than
    // the tolerance.
    inGame->SetCash(100.000004f);
    EXPECT_FALSE(view->cashBar->IsAnimate());
    StepFrames(3);
    EXPECT_EQ(CashText(), "100");
}

TEST_F(InGameControllerTest, SettingTheCashDuringACountJumpsTheLabelAndTheNextFrameEndsTheCount)
{
    ShowView();
    inGame->SetCashValue(100);
    inGame->ShowCashBar(true);
    inGame->SetCash(200.0f);
    // Two frames reach 143.75, well short of the target, so the count is still running.
    StepFrames(2);
    ASSERT_TRUE(view->cashBar->IsAnimate());

    // The target has to move along with the displayed value; if it stayed at 200, the next frame
    // would count down from 350 instead of ending.
    inGame->SetCashValue(350);
    EXPECT_EQ(CashText(), "350");
    EXPECT_TRUE(view->cashBar->IsAnimate()) << "SetValue leaves the count's flag alone";
    StepFrames(1);
    EXPECT_FALSE(view->cashBar->IsAnimate());
    EXPECT_EQ(CashText(), "350");
}

TEST_F(InGameControllerTest, TheCashBarSlidesInFromAboveAndOutToInactive)
{
    ShowView();
    inGame->ShowCashBar(true);
    Engine::UIWidget& container = *view->cashBar->container;
    EXPECT_TRUE(view->cashBar->gameObject().activeSelf());
    EXPECT_EQ(container.transform().localPosition(), (Vector3{0, 60, 0}));
    EXPECT_FLOAT_EQ(container.alpha(), 0.0f);
    RunSeconds(0.3f);
    EXPECT_EQ(container.transform().localPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(container.alpha(), 1.0f);

    inGame->ShowCashBar(false);
    RunSeconds(0.3f);
    EXPECT_FALSE(view->cashBar->gameObject().activeSelf());
    // The slide-out ends where the next slide-in starts, 60 units up.
    EXPECT_EQ(container.transform().localPosition(), (Vector3{0, 60, 0}));
}

TEST_F(InGameControllerTest, ShowingTheDropButtonTwiceNeitherReplaysTheSlideNorListensTwice)
{
    ShowView();
    inGame->ShowDropButton(true);
    EXPECT_TRUE(IsBarActive());
    // Two frames leave the slide unfinished, so a replay would show as a jump back to 60.
    RunSeconds(0.1f);
    const Vector3 midway = DropContainer().transform().localPosition();
    ASSERT_GT(midway.y, 0.0f);
    ASSERT_LT(midway.y, 60.0f);

    inGame->ShowDropButton(true);
    EXPECT_EQ(DropContainer().transform().localPosition(), midway) << "no replay";
    // A second subscription would clear the inventory twice for one press.
    EXPECT_EQ(view->buttonsBar->btnDrop->EventClick.Count(), 1);
    EXPECT_EQ(view->buttonsBar->EventDrop.Count(), 1);
    RunSeconds(0.2f);
    EXPECT_EQ(DropContainer().transform().localPosition(), Vector3::zero());
}

TEST_F(InGameControllerTest, HidingAHiddenDropButtonDoesNothing)
{
    ShowView();
    inGame->ShowDropButton(false);
    EXPECT_FALSE(view->buttonsBar->gameObject().activeSelf());
    EXPECT_FALSE(view->buttonsBar->IsHasHandlers());
    // Half a second is longer than a slide, so one started by mistake would have shown its effect
    // by now.
    StepFrames(10);
    EXPECT_FALSE(view->buttonsBar->gameObject().activeSelf());
}

TEST_F(InGameControllerTest, TheDropButtonClearsThePlayersCarryingWhichHidesTheBar)
{
    CarrierStandIn& carrier = MakeCarrier();
    ShowView();
    inGame->ShowDropButton(true);
    RunSeconds(0.3f);

    // The click runs through the bar's drop event and the controller to the carrier, whose
    // ClearInventory calls back into ShowDropButton(false), so the bar is hidden while its own
    // event is still being handled.
    view->buttonsBar->btnDrop->OnClick();
    EXPECT_EQ(carrier.clears, 1);
    EXPECT_FALSE(view->buttonsBar->IsHasHandlers()) << "stops listening at once";
    EXPECT_TRUE(IsBarActive()) << "still sliding out";
    RunSeconds(0.3f);
    EXPECT_FALSE(IsBarActive());
    EXPECT_FLOAT_EQ(DropContainer().alpha(), 0.0f);

    view->buttonsBar->btnDrop->OnClick();
    EXPECT_EQ(carrier.clears, 1) << "a hidden bar does not listen";
}

TEST_F(InGameControllerTest, ATapOnTheDropButtonReachesTheCarrierThroughTheUiCamera)
{
    CarrierStandIn& carrier = MakeCarrier();
    ShowView();
    inGame->ShowDropButton(true);
    RunSeconds(0.3f);
    Vector3 corners[4];
    view->buttonsBar->btnDrop->Widget()->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre of the button.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // The scripted pointer works in screen coordinates, so the world position is converted through
    // the root first.
    script.Tap(Engine::MousePointerId, root->UIToScreen({centre.x, centre.y}));
    StepFrames(3);
    EXPECT_EQ(carrier.clears, 1);
}

TEST_F(InGameControllerTest, APickUpWhileTheBarSlidesOutBringsItBack)
{
    ShowView();
    inGame->ShowDropButton(true);
    RunSeconds(0.3f);
    inGame->ShowDropButton(false);
    RunSeconds(0.1f);
    inGame->ShowDropButton(true);
    // Long enough for the interrupted slide-out to have ended; had it stayed pending, its end
    // would deactivate the bar that was just shown again.
    RunSeconds(0.5f);
    EXPECT_TRUE(IsBarActive()) << "the slide-out must not end with the bar gone";
    EXPECT_FLOAT_EQ(DropContainer().alpha(), 1.0f);
    EXPECT_TRUE(view->buttonsBar->IsHasHandlers());
}

TEST_F(InGameControllerTest, WithoutACarrierInTheScenesTheDropButtonWarns)
{
    Engine::ScopedLogCapture capture;
    // Called directly, without a click, as the warning depends only on the missing carrier.
    inGame->DropHandler();
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "No player inventory to clear."));
}

TEST_F(InGameControllerTest, TheCashBarPositionSumsLocalPositionsUpToTheViewPlusThirty)
{
    ShowView();
    // Positions are set after ShowView because the first frame places the strip and would
    // overwrite them.
    view->transform().SetLocalPosition(Vector3::zero());
    view->top->transform().SetLocalPosition({0, 900, 0});
    view->cashBar->transform().SetLocalPosition({-200, 50, 0});
    // x is -200 + 0 + 0 + 30 = -170 and y is 50 + 900 + 0 = 950; the extra 30 goes to x only.
    EXPECT_EQ(inGame->GetCashBarPosition(), (Vector3{-170, 950, 0}));

    view->transform().SetLocalPosition({5, 7, 0});
    EXPECT_EQ(inGame->GetCashBarPosition(), (Vector3{-165, 957, 0})) << "the view itself counts, its parent not";
}

TEST_F(InGameControllerTest, LevelProgressMapsToFillAndRollerWithTheDefaultOffsets)
{
    struct Case {
        float progress;
        float fill;
        float rollerX;
    };
    // Fill is 0.125 + 0.75 * progress and the roller stands at (progress - 0.5) * 396: at 0.25
    // that gives 0.3125 and -99.
    const Case cases[] = {{0.0f, 0.125f, -198.0f}, {0.5f, 0.5f, 0.0f}, {1.0f, 0.875f, 198.0f}, {0.25f, 0.3125f, -99.0f}};
    LevelProgress& bar = *view->levelProgress;
    for (const Case& c : cases) {
        // No frame runs between this call and the checks, so the fill and the roller must follow
        // at once.
        inGame->SetLevelProgress(c.progress);
        EXPECT_FLOAT_EQ(inGame->LevelProgress(), c.progress);
        EXPECT_FLOAT_EQ(bar.fill->fillAmount(), c.fill) << c.progress;
        EXPECT_FLOAT_EQ(bar.roller->transform().localPosition().x, c.rollerX) << c.progress;
    }
}

TEST_F(InGameControllerTest, SetProgressAnimatesWhileShownAndLandsOnTheTarget)
{
    ShowView();
    inGame->ShowProgressBar(true);
    inGame->SetProgress(0.8f);
    StepFrames(1);
    const float first = view->levelProgress->DisplayProgress();
    // 0.8 * 4 * 0.05 = 0.16, starting from a displayed progress of 0.
    EXPECT_NEAR(first, 0.8f * 4.0f * InGameTest::kFrame, 1e-5f) << "a fifth of the gap at 0.05 s frames";
    RunSeconds(3.0f);
    // Sixty frames that each close a fifth of the gap would still leave about 0.000001, more than
    // this comparison allows, so the bar has to land on the target itself.
    EXPECT_FLOAT_EQ(view->levelProgress->DisplayProgress(), 0.8f);
    EXPECT_FLOAT_EQ(view->levelProgress->fill->fillAmount(), 0.125f + 0.8f * 0.75f);
}

TEST_F(InGameControllerTest, LevelNumbersShowInTheirLabels)
{
    inGame->SetCurrentLevel(7);
    inGame->SetNextLevel(8);
    EXPECT_EQ(inGame->CurrentLevel(), 7);
    EXPECT_EQ(inGame->NextLevel(), 8);
    EXPECT_EQ(view->levelProgress->currentLevel->text(), "7");
    EXPECT_EQ(view->levelProgress->nextLevel->text(), "8");
}

TEST_F(InGameControllerTest, RemovingTheControllerDestroysTheViewAndLeavesEveryCallHarmless)
{
    // The handle turns false once its object is destroyed, which the raw view pointer cannot tell;
    // the fixture's view must not be used after this point.
    Engine::Handle<Engine::GameObject> viewObject(&view->gameObject());
    menu->DestroyController<InGameController>();
    StepFrames(1);
    EXPECT_FALSE(viewObject);
    EXPECT_EQ(inGame->View(), nullptr);
    // Each call returns the controller, so the whole chain has to get through without a view.
    inGame->SetCashValue(5).ShowCashBar(true).ShowDropButton(true).ShowProgressBar(true).SetProgress(0.5f);
    inGame->Show();
    // The 5 passed above is not kept, as there is no cash bar left to hold it.
    EXPECT_FLOAT_EQ(inGame->Cash(), 0.0f);
    EXPECT_EQ(inGame->GetCashBarPosition(), Vector3::zero());
}

TEST_F(InGameControllerTest, TheCountingCashBarAllocatesNothingPerFrame)
{
    ShowView();
    inGame->SetCashValue(1000);
    inGame->ShowCashBar(true);
    inGame->SetCash(987654.0f);
    // These frames run before the counter exists, so anything allocated once at the start of a
    // count is left out.
    StepFrames(2);
    const TestSupport::AllocationCounter allocations;
    StepFrames(10);
    // Shows that the ten frames measured a running count: after twelve frames the gap is still
    // about 31000.
    EXPECT_TRUE(view->cashBar->IsAnimate());
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(InGameControllerTest, ADropButtonShownAndHiddenWhileTheDisplayIsHiddenEndsHidden)
{
    // ShowView is deliberately not called, so both calls reach a bar whose parent view is
    // inactive.
    inGame->ShowDropButton(true);
    inGame->ShowDropButton(false);
    RunSeconds(0.5f);
    EXPECT_FALSE(view->buttonsBar->gameObject().activeSelf()) << "the hide took effect under the hidden display";
    EXPECT_FALSE(view->buttonsBar->IsHasHandlers());
}

namespace {

struct UiScaleCase {
    const char* name;
    int activeHeight; ///< the UI root's height for the scale: 1792 / scale
};

// Runs the layout check once per UI scale; the parameter supplies the root's height.
class InGameCornersTest : public InGameTest::InGameWorld, public testing::WithParamInterface<UiScaleCase> {
protected:
    /// Left and right of aWidget's rectangle in the root's world space.
    static std::pair<float, float> Span(Engine::UIWidget& aWidget)
    {
        Engine::Vector3 corners[4];
        aWidget.GetWorldCorners(corners);
        // Corner 0 lies on the left edge and corner 2 on the right one.
        return {corners[0].x, corners[2].x};
    }
};

} // namespace

TEST_P(InGameCornersTest, TheCashCounterAndTheDropButtonStayPinnedToTheirCornersAtAnyUiScale)
{
    Engine::Screen::SetResolution(540, 1170);
    root->SetActiveHeight(GetParam().activeHeight);
    inGame->Show();
    inGame->ShowCashBar(true);
    inGame->ShowDropButton(true);
    inGame->SetCashValue(1813);
    // Lets both slides finish, so the containers are measured at rest.
    RunSeconds(1.0f);
    const auto [rootLeft, rootRight] = Span(*root);
    const float unit = (rootRight - rootLeft) / root->width(); // world units per UI unit
    const auto [cashLeft, cashRight] = Span(*view->cashBar->container);
    // 40 units in from the view's edge, which reaches 10 beyond the screen's.
    EXPECT_NEAR((cashLeft - rootLeft) / unit, 30.0f, 1.0f) << "the counter keeps to the left edge";
    EXPECT_LT(cashRight, rootRight);
    const auto [dropLeft, dropRight] = Span(*view->buttonsBar->container);
    // Dividing by unit turns the world distance back into UI units, so the same 30 holds at every
    // scale.
    EXPECT_NEAR((rootRight - dropRight) / unit, 30.0f, 1.0f) << "the drop button keeps to the right edge";
    EXPECT_GT(dropLeft, rootLeft);
    EXPECT_EQ(view->cashBar->label->text(), "1813");
}

// The heights are 1792 / 1, 1792 / 2 and 1792 / 0.5. The lambda turns each name into the test's
// suffix, so names must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(UiScales, InGameCornersTest,
                         testing::Values(UiScaleCase{"Default", 1792}, UiScaleCase{"Double", 896}, UiScaleCase{"Half", 3584}),
                         [](const testing::TestParamInfo<UiScaleCase>& aInfo) { return std::string(aInfo.param.name); });
