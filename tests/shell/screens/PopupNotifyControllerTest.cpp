/*
 * Checks the timing of one notice and what a second notice does while the first still plays.
 * SetDescription changes the label at once, whereas Show starts an animation only if none is
 * running. The tests advance time, follow the container's height and alpha, and count
 * EventComplete, which is raised once per finished notice.
 */
#include "ScreenServicesTestWorld.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"

namespace {

using ScreenServicesTest::ScreenServicesWorld;

class PopupNotifyControllerTest : public ScreenServicesWorld {
protected:
    [[nodiscard]] Brindle::PopupNotifyView& View() const { return *popup->View(); }
    [[nodiscard]] float Height() const { return View().container->transform().localPosition().y; }
};

TEST_F(PopupNotifyControllerTest, ANoticeRisesLingersFadesAndThenTheViewGoes)
{
    ASSERT_NE(popup->View(), nullptr);
    EXPECT_FALSE(View().gameObject().activeSelf());
    int completes = 0;
    View().EventComplete.Add([&completes] { ++completes; });
    popup->SetDescription("The bakery is open!").Show();
    EXPECT_TRUE(View().gameObject().activeSelf());
    EXPECT_EQ(View().description->text(), "The bakery is open!");
    StepFrames(1);
    EXPECT_LT(Height(), -90.0f);
    RunSeconds(1.0f);
    EXPECT_GT(Height(), -100.0f);
    EXPECT_LT(Height(), 0.0f);
    EXPECT_FLOAT_EQ(View().container->alpha(), 1.0f);
    // About 1.6 s will have passed since Show; 0.3 s after that the fade is over and the view
    // inactive.
    RunSeconds(0.55f); // the rise is done: on to 25 units up while fading
    EXPECT_GT(Height(), 0.0f);
    EXPECT_TRUE(View().IsAnimate());
    RunSeconds(0.3f);
    EXPECT_FALSE(View().IsAnimate());
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(View().gameObject().activeSelf());
}

TEST_F(PopupNotifyControllerTest, ASecondNoticeDuringTheFirstIsDroppedButItsTextShowsAtOnce)
{
    int completes = 0;
    View().EventComplete.Add([&completes] { ++completes; });
    popup->SetDescription("first").Show();
    RunSeconds(0.5f);
    // A restarted rise would begin again near -100, below this height, so a frame that climbs
    // above it shows the first animation carrying on.
    const float height = Height();
    popup->SetDescription("second").Show();
    EXPECT_EQ(View().description->text(), "second");
    StepFrames(1);
    EXPECT_GT(Height(), height); // still the first rise, not a new one from the bottom
    // About 2 s after the first Show its animation is over; one restarted at 0.5 s would still be
    // playing here, with no completion counted.
    RunSeconds(1.5f);
    EXPECT_EQ(completes, 1);

    popup->SetDescription("third").Show(); // after the first has gone a new one plays
    EXPECT_TRUE(View().IsAnimate());
    RunSeconds(2.0f);
    EXPECT_EQ(completes, 2);
}

} // namespace
