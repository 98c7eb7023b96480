/*
 * Drives the scrolling list on its own, without the controller, through the callbacks that supply
 * its rows. Most tests replace the pointer with the pointerY field and raise the trigger's events
 * directly, so a drag is a change of pointerY between Press and Release, with a frame stepped
 * after each change for the list to notice it. One test goes through the scripted input and the UI
 * camera instead. Expected positions are offsets from the scroll position at the start or from the
 * list's own bounds.
 */
#include "shell/screens/leadboard/LeadboardList.h"

#include "platform/core/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/screens/leadboard/LeadboardTestWorld.h"

#include <cmath>

namespace {

using LeadboardTest::LeadboardWorld;

/// The list fed with aCount plain rows, as a screen other than the board would use it.
class LeadboardListTest : public LeadboardWorld {
protected:
    // The board starts inactive, so it is switched on first. The callbacks are in place before
    // UpdateContent, and one frame is stepped so that the rows can be looked up on return.
    void Feed(int aCount)
    {
        board->SetActive(true);
        list->OnQuantity = [aCount] { return aCount; };
        list->OnRequestData = [](int aIndex) { return Brindle::LeadboardEntry{"row" + std::to_string(aIndex), "flag_en", aIndex}; };
        list->OnReleaseData = [this](int) { ++released; };
        // Read anew on each call, so a test moves the finger just by changing pointerY.
        list->PointerY = [this] { return pointerY; };
        list->UpdateContent();
        StepFrames(1);
    }
    void Press() { list->trigger->EventDown(); }
    void Release() { list->trigger->EventUp(); }

    float pointerY = 0.0f;
    int released = 0;
};

TEST_F(LeadboardListTest, OnlyTheRowsInTheWindowExistAndShowTheirRanks)
{
    Feed(1000);
    EXPECT_FLOAT_EQ(list->ScrollY(), list->ScrollBottomBound());
    const float window = list->container->height();
    // The rows that fit in the window with its padding on both sides, rounded down, plus two for
    // rows cut by the edges. A window of 1000 with padding 50 and rows of 100 would allow 11 + 2 =
    // 13.
    const size_t most = static_cast<size_t>((window + 2 * list->padding) / list->rowHeight) + 2;
    EXPECT_LE(list->Rows().size(), most);
    EXPECT_EQ(PlaceTextOf(999), "#1") << "the last index is the first rank, at the top";
    EXPECT_EQ(PlaceTextOf(995), "#5");
    EXPECT_EQ(list->RowShowing(500), nullptr);

    list->SetPlace(500);
    StepFrames(1);
    EXPECT_EQ(PlaceTextOf(500), "#500");
    EXPECT_EQ(list->RowShowing(999), nullptr);
    EXPECT_GT(released, 0) << "rows that scrolled away were handed back";
    EXPECT_LE(list->Rows().size(), most) << "rows are reused, not made anew";
}

TEST_F(LeadboardListTest, AFlickKeepsTheLastWindowsVelocityAndSlowsByATenthPerFrame)
{
    Feed(1000);
    list->SetPlace(500);
    StepFrames(1);
    const float start = list->ScrollY();
    Press();
    StepFrames(1);
    EXPECT_TRUE(list->IsDrag());
    pointerY += 100.0f;
    StepFrames(1);
    pointerY += 100.0f;
    StepFrames(1);
    // While held, the list follows the pointer one to one.
    EXPECT_FLOAT_EQ(list->ScrollY(), start + 200.0f);
    Release();
    StepFrames(1);
    // The last window spans two frames of 0.05 s and 100 units; the release frame already
    // moves and slows once.
    EXPECT_NEAR(list->Velocity(), 1000.0f * 0.9f, 0.5f);
    // The release frame moves by the full 1000 · 0.05 = 50 units and only then slows to 900, so
    // the list is 250 units past its start.
    EXPECT_NEAR(list->ScrollY(), start + 200.0f + 1000.0f * InGameTest::kFrame, 0.5f);
    StepFrames(1);
    EXPECT_NEAR(list->Velocity(), 1000.0f * 0.81f, 0.5f);
    // 1000 · 0.9^n falls below 0.1 after 88 frames, so 200 leave plenty of room.
    StepFrames(200);
    EXPECT_EQ(list->Velocity(), 0.0f) << "it stops once it is slower than 0.1 units per second";
    // Sum of v · dt over the geometric decay: 1000 · 0.05 / (1 - 0.9) = 500 units.
    EXPECT_NEAR(list->ScrollY(), start + 200.0f + 500.0f, 1.0f);
}

TEST_F(LeadboardListTest, AFingerDraggingOverTheListScrollsItByTheSameDistance)
{
    Feed(1000);
    list->PointerY = nullptr; // the real pointer, through the UI camera and the input
    list->SetPlace(500);
    StepFrames(1);
    const float start = list->ScrollY();
    const Engine::Vector2 centre = root->UIToScreen({0.0f, 0.0f});
    // Pointer positions are in screen pixels, so the 200 UI units are converted first.
    const float up = root->UIToScreen({0.0f, 200.0f}).y - centre.y;
    // Press, half the way, the other half and release fall on four successive frames: three steps
    // show the whole drag, the fourth the release.
    script.AtFrame(Engine::Time::frameCount() + 1)
        .Press(0, centre)
        .Wait(1)
        .Move(0, centre + Engine::Vector2{0.0f, up / 2})
        .Wait(1)
        .Move(0, centre + Engine::Vector2{0.0f, up})
        .Wait(1)
        .Release(0, centre + Engine::Vector2{0.0f, up});
    StepFrames(3);
    EXPECT_TRUE(list->IsDrag());
    EXPECT_NEAR(list->ScrollY(), start + 200.0f, 1.0f) << "the finger's 200 units";
    StepFrames(1);
    EXPECT_FALSE(list->IsDrag());
    EXPECT_NEAR(list->Velocity(), 1000.0f * 0.9f, 10.0f) << "the release flings the list on upwards";
}

TEST_F(LeadboardListTest, DraggingDoesNothingWhenEveryRowFits)
{
    Feed(3);
    const float centred = list->ScrollY();
    // Three rows are centred in the window. With rows of 100 in a window of 1000 this gives -50 +
    // 500 - 150 = 300.
    EXPECT_FLOAT_EQ(centred, -list->rowHeight / 2 + list->container->height() / 2 - 3 * list->rowHeight / 2);
    Press();
    StepFrames(1);
    pointerY += 300.0f;
    StepFrames(3);
    Release();
    StepFrames(10);
    EXPECT_FLOAT_EQ(list->ScrollY(), centred);
    EXPECT_EQ(PlaceTextOf(0), "#3");
    EXPECT_EQ(PlaceTextOf(2), "#1");
}

TEST_F(LeadboardListTest, AListPulledPastItsEndSpringsBack)
{
    Feed(1000);
    const float bottom = list->ScrollBottomBound();
    Press();
    StepFrames(1);
    // Feed leaves a long list at its bottom bound, so a downward pull leaves the range at once,
    // and by the full 400 units.
    pointerY -= 400.0f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(list->ScrollY(), bottom - 400.0f);
    pointerY -= 0.0f;
    StepFrames(1);
    Release();
    StepFrames(100);
    EXPECT_NEAR(list->ScrollY(), bottom, 1.0f);
}

} // namespace
