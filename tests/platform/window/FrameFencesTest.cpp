/*
 * Checks that fences placed after each present keep the number of frames in flight within its
 * limit. The test draws and presents on the shared offscreen window, then looks at the count after
 * each AfterPresent.
 */
#include "platform/window/FrameFences.h"
#include "tests/platform/render/OffscreenGl.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

using namespace Engine;

TEST(FrameFencesTest, NeverMoreThanTwoFramesAreInFlightAndTheFencesGoWithThePacer)
{
    REQUIRE_OFFSCREEN_GL();
    RenderTest::OffscreenGl& gl = RenderTest::OffscreenGl::Get();
    {
        FrameFences fences;
        for (int frame = 0; frame < 40; ++frame) {
            glClearColor(0.1f * static_cast<float>(frame % 10), 0.2f, 0.3f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            gl.window->Present();
            fences.AfterPresent();
            ASSERT_GE(fences.FramesInFlight(), 1) << "the frame just presented is marked";
            ASSERT_LE(fences.FramesInFlight(), FrameFences::MaxFramesInFlight);
        }
        // Waiting here completes all earlier frames, so the next AfterPresent can drop their
        // fences and count just the new one.
        glFinish();
        glClear(GL_COLOR_BUFFER_BIT);
        gl.window->Present();
        fences.AfterPresent();
        EXPECT_EQ(fences.FramesInFlight(), 1) << "finished frames are let go without a wait";
    }
    // The inner block has ended, so the fences were destroyed while the context still lives and an
    // error from that would show here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the fences were deleted cleanly";
}
