/*
 * Checks the frame rate chosen for a window's state and the rest left over in a frame.
 */
#include "platform/core/Application.h"
#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class FramePacerTest : public testing::Test {
protected:
    // The target frame rate is static state and would carry over into the next test.
    void TearDown() override { Application::Reset(); }
};

TEST_F(FramePacerTest, TheDisplaysPaceMeansSixtyFramesASecond)
{
    EXPECT_EQ(FramePacer::FrameRateFor(true, false), 60);
    EXPECT_NEAR(FramePacer::RestSeconds(0.004, true, false), 1.0 / 60.0 - 0.004, 1e-9);
}

TEST_F(FramePacerTest, TheTargetFrameRateIsFollowed)
{
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(FramePacer::FrameRateFor(true, false), 30);
    // At 30 frames a second a frame has 0.0333 s; 0.05 s is already more, so the rest stops at
    // zero.
    EXPECT_DOUBLE_EQ(FramePacer::RestSeconds(0.05, true, false), 0.0); // late frames do not rest
}

TEST_F(FramePacerTest, UnfocusedAndMinimisedWindowsAreThrottled)
{
    EXPECT_EQ(FramePacer::FrameRateFor(false, false), FramePacer::UnfocusedFrameRate);
    // Minimised wins even when the window counts as focused.
    EXPECT_EQ(FramePacer::FrameRateFor(true, true), FramePacer::MinimizedFrameRate);
    Application::SetTargetFrameRate(2);
    EXPECT_EQ(FramePacer::FrameRateFor(false, true), 2); // never faster than asked
}

} // namespace
