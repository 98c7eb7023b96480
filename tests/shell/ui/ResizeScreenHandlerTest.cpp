/*
 * Checks the size in UI units that the handler reports for a screen, and when it reports it. In
 * these cases the height stays 1792, the width follows the screen's shape rounded up, and the
 * scale is that width over the default of 828. Reports come from the frame update, not from
 * SetResolution, so the tests change the screen, step a frame and then count the entries in
 * resizes.
 */
#include "ShellUiTestWorld.h"

#include "platform/log/LogConsole.h"
#include "shell/ui/ResizeScreenHandler.h"

#include <vector>

using namespace Engine;
using namespace ShellUiTest;
using Brindle::ResizeScreenHandler;

namespace {

struct Resize {
    Vector2 size;
    float scale;
};

class ResizeScreenHandlerTest : public ShellUiWorld {
protected:
    // Subscribes before a frame has run, so the first report is caught too.
    ResizeScreenHandler& AddHandler()
    {
        handler = &GameObject::Create("Game").AddComponent<ResizeScreenHandler>();
        handler->OnResizeEvent([this](Vector2 aSize, float aScale) { resizes.push_back({aSize, aScale}); });
        return *handler;
    }

    ResizeScreenHandler* handler = nullptr;
    std::vector<Resize> resizes;
};

TEST_F(ResizeScreenHandlerTest, ReportsTheUiSizeOfTheScreenAndItsScaleInTheFirstFrame)
{
    struct Case {
        int width;
        int height;
        Vector2 expectedSize;
        float expectedScale;
    };
    const Case cases[] = {
        {1080, 2340, {828, 1792}, 1.0f},
        {1080, 1920, {1008, 1792}, 1008.0f / 828.0f},
        {1242, 2688, {828, 1792}, 1.0f},
        {1000, 1000, {1792, 1792}, 1792.0f / 828.0f},
        {720, 1281, {1008, 1792}, 1008.0f / 828.0f}, // 1007.2 rounds up
    };
    AddHandler();
    for (const Case& test : cases) {
        // One handler serves the whole table. Neighbouring cases differ in UI size, so each step
        // must bring exactly one new report.
        resizes.clear();
        Screen::SetResolution(test.width, test.height);
        world.Step(kFrame);
        ASSERT_EQ(resizes.size(), 1u) << test.width << " x " << test.height;
        EXPECT_EQ(resizes[0].size, test.expectedSize) << test.width << " x " << test.height;
        EXPECT_FLOAT_EQ(resizes[0].scale, test.expectedScale) << test.width << " x " << test.height;
        EXPECT_FLOAT_EQ(handler->Width(), test.expectedSize.x);
        EXPECT_FLOAT_EQ(handler->Height(), test.expectedSize.y);
        EXPECT_FLOAT_EQ(handler->Scale(), test.expectedScale);
    }
}

TEST_F(ResizeScreenHandlerTest, BeforeTheFirstFrameTheSizeIsTheDefaultOne)
{
    AddHandler();
    // The fixture's 1080 x 1920 screen would give a width of 1008, so 828 shows that the screen
    // has not been read yet.
    EXPECT_FLOAT_EQ(handler->Width(), 828.0f);
    EXPECT_FLOAT_EQ(handler->Height(), 1792.0f);
    EXPECT_TRUE(resizes.empty());
}

TEST_F(ResizeScreenHandlerTest, AnUnchangedScreenRaisesNothingAndAChangeRaisesOnceInTheNextFrame)
{
    AddHandler();
    world.RunFrames(5, kFrame);
    EXPECT_EQ(resizes.size(), 1u) << "the first frame only";

    Screen::SetResolution(1920, 1080); // rotated
    EXPECT_EQ(resizes.size(), 1u) << "nothing before the frame's updates";
    world.Step(kFrame);
    ASSERT_EQ(resizes.size(), 2u);
    // 1792 · 1920 / 1080 is 3185.8, rounded up to 3186.
    EXPECT_EQ(resizes[1].size, (Vector2{3186, 1792}));
    world.RunFrames(5, kFrame);
    EXPECT_EQ(resizes.size(), 2u);
}

TEST_F(ResizeScreenHandlerTest, TheScaleFollowsTheEditorsDefaultWidth)
{
    // The fixture's screen is 1008 units wide, so the scale becomes 1008 / 1008.
    AddHandler().defaultScreenWidth = 1008;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(handler->Scale(), 1.0f);
}

TEST_F(ResizeScreenHandlerTest, WithoutAUiRootItAsserts)
{
    // The root must be gone before the handler is added, as the error is logged while it is being
    // added. The step at the end runs a frame without a root.
    GameObject::DestroyImmediate(&root->gameObject());
    ScopedLogCapture log;
    GameObject::Create("Game").AddComponent<ResizeScreenHandler>();
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Can't find UIRoot on the scene!"));
    world.Step(kFrame);
}

} // namespace
