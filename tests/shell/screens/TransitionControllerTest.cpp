/*
 * Checks how the curtain fades in and out, and when its two kinds of listener run. A handler on
 * EventShowComplete stays registered, while a callback given to OnShowComplete or OnHideComplete
 * runs once and is spent. A show that is interrupted keeps its one-shot callback for the next show
 * that finishes. The callback is registered in the same chain as the Show or Hide it belongs to,
 * and RunSeconds or StepFrames then carries the fade along.
 */
#include "ScreenServicesTestWorld.h"

#include "shell/ui/PreloaderView.h"

#include <string>
#include <vector>

namespace {

using ScreenServicesTest::ScreenServicesWorld;

class TransitionControllerTest : public ScreenServicesWorld {
protected:
    [[nodiscard]] float Alpha() const { return transition->View()->Alpha(); }
    [[nodiscard]] bool IsShown() const { return transition->View()->gameObject().activeSelf(); }

    // Collects names in the order the callbacks run, so one comparison checks both order and
    // count.
    std::vector<std::string> calls;
};

TEST_F(TransitionControllerTest, TheCurtainIsMadeInactiveAndShowImmediatelyCoversTheScreenAtOnce)
{
    ASSERT_NE(transition->View(), nullptr);
    EXPECT_FALSE(IsShown());
    transition->ShowImmediately();
    EXPECT_TRUE(IsShown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TransitionControllerTest, ADelayedShowWaitsThenFadesAndRunsItsCallbackOnceAfterTheEvent)
{
    transition->EventShowComplete.Add([this] { calls.push_back("event"); });
    transition->OnShowComplete([this] { calls.push_back("callback"); }).Show(0.25f);
    // The curtain is active from the start of the delay, though still fully transparent.
    EXPECT_TRUE(IsShown());
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f); // the delay has passed, the fade not begun
    StepFrames(2);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "callback"}));

    transition->Show(); // no new registration: the event only
    RunSeconds(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "callback", "event"}));
}

TEST_F(TransitionControllerTest, HidingFromFullOpacityTakesAQuarterSecondAndEndsInactive)
{
    int hides = 0;
    transition->ShowImmediately().OnHideComplete([&hides] { ++hides; }).Hide();
    RunSeconds(0.2f);
    EXPECT_TRUE(IsShown());
    EXPECT_GT(Alpha(), 0.0f);
    // Two frames of 0.05 s bring the time from 0.2 s to 0.3 s, past the quarter second.
    StepFrames(2);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(hides, 1);
    // The curtain is already hidden and the callback spent, so the count must stay at 1.
    transition->Hide();
    RunSeconds(0.5f);
    EXPECT_EQ(hides, 1);
}

TEST_F(TransitionControllerTest, AHideInterruptsAShowWhoseCallbackWaitsForTheNextCompletedShow)
{
    transition->OnShowComplete([this] { calls.push_back("shown"); }).Show(0.0f);
    transition->OnHideComplete([this] { calls.push_back("hidden"); });
    RunSeconds(0.1f);
    const float midway = Alpha();
    EXPECT_GT(midway, 0.0f);
    transition->Hide();
    StepFrames(1);
    EXPECT_LT(Alpha(), midway); // the hide starts from where the show was
    RunSeconds(0.5f);
    EXPECT_FALSE(IsShown());
    // The show's callback neither ran nor was lost: it is still registered and fires below, when a
    // show completes.
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden"}));

    transition->Show(0.0f);
    RunSeconds(0.1f);
    transition->Show(0.0f); // a show interrupted by another starts again from 0
    StepFrames(1);
    EXPECT_LT(Alpha(), 0.5f);
    RunSeconds(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(TransitionControllerTest, ThePreloaderOnTheCurtainShowsAndHides)
{
    Brindle::PreloaderView* preloader = transition->View()->preloader;
    ASSERT_NE(preloader, nullptr);
    transition->ShowImmediately().ShowPreloaderImmediately(true);
    EXPECT_TRUE(preloader->gameObject().activeSelf());
    transition->ShowPreloader(false);
    RunSeconds(0.35f);
    EXPECT_FALSE(preloader->gameObject().activeSelf());
}

TEST_F(TransitionControllerTest, WithoutAPreloaderTheCurtainAsserts)
{
    transition->View()->preloader = nullptr;
    // The capture must exist before the call whose error it is to hold.
    Engine::ScopedLogCapture log;
    transition->ShowPreloader(true);
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Error, "No preloader in the Transition screen."));
}

} // namespace
