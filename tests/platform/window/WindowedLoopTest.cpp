/*
 * Runs the real main loop against a small world, both offscreen for a fixed number of frames and
 * in a window until a quit. Events are queued before the windowed loop starts, and the tests then
 * look at what the run left behind: the picture, the saved placement, the renderer's state and the
 * desktop choices. Screen, Application and DesktopSettings hold state outside the world, so the
 * tests put it back for one another.
 */
#include "platform/audio/AudioService.h"
#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/ui/UIRoot.h"
#include "platform/window/DesktopSettings.h"
#include "platform/window/WindowedLoop.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

class WindowedLoopTest : public testing::Test {
protected:
    void SetUp() override { REQUIRE_OFFSCREEN_GL(); }
    void TearDown() override
    {
        // Screen and the current text metrics outlive a test's World, which is already destroyed
        // here because it is local to the test body. Left in place, they would carry over into the
        // next test.
        Screen::Reset();
        UITextMetrics::SetCurrent(nullptr);
    }
};

TEST_F(WindowedLoopTest, OffscreenFramesEndInAPngAndLeaveTheWorldHeadless)
{
    World world;
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag(std::string(Camera::kMainCameraTag));
    // The camera looks straight down from a height of 10, so forward serves as the up vector: the
    // usual up would be parallel to the view direction and leave the roll undefined.
    cameraObject.transform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    cameraObject.AddComponent<Camera>();
    GameObject::Create("Box").AddComponent<MeshRenderer>();
    TestSupport::TempDir folder;
    const auto path = folder / "shot.png";
    EXPECT_EQ(RunOffscreenFrames(world, 3, path), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_FALSE(world.Service<RenderService>().renderer().drawsPixels());
    EXPECT_EQ(world.Service<Input>().source(), nullptr);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 1170);
}

TEST_F(WindowedLoopTest, TheWindowedLoopEndsOnQuitAndRemembersThePlacement)
{
    World world;
    TestSupport::TempDir folder;
    WindowOptions options;
    options.width = 300;
    options.height = 600;
    options.placementPath = folder / "harvestline" / "window.json";
    // Queued ahead of the run, the quit event lets the loop end without anyone closing the window.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(RunWindowed(world, options), 0);
    EXPECT_TRUE(Application::isQuitRequested());
    // The quit request is static, so it is cleared here for later tests.
    Application::Reset();
    const auto placement = WindowPlacement::Load(options.placementPath);
    ASSERT_TRUE(placement.has_value());
    // A first window takes the asked shape at the display's usable size.
    EXPECT_NEAR(static_cast<float>(placement->width) / static_cast<float>(placement->height), 0.5f, 0.01f);
    EXPECT_TRUE(placement->hasPosition);
    EXPECT_FALSE(world.Service<RenderService>().renderer().drawsPixels());
}

/// Changes the desktop choices in its first frame, notes what the loop made of them in
/// the second and ends the run.
class ChoiceProbe final : public Behaviour {
public:
    void Update() override
    {
        // The choices are set in one frame and read in the next because the loop has to act on
        // them in between. Quitting from the second frame also bounds the run.
        if (++frames == 1) {
            DesktopSettings::Current().uiScale = 1.25f;
            DesktopSettings::Current().masterVolume = 0.4f;
            return;
        }
        heightSeen = root->activeHeight();
        Application::Quit(0);
    }
    UIRoot* root = nullptr;
    int frames = 0;
    int heightSeen = 0;
};

TEST_F(WindowedLoopTest, TheLoopFollowsTheDesktopChoicesRemembersThemAndTurnsEscIntoAPauseRequest)
{
    World world;
    auto& probe = GameObject::Create("Probe").AddComponent<ChoiceProbe>();
    probe.root = &GameObject::Create("UIRoot").AddComponent<UIRoot>();
    auto& audio = world.Service<AudioService>();
    TestSupport::TempDir folder;
    WindowOptions options;
    options.placementPath = folder / "harvestline" / "window.json";
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&escape);
    EXPECT_EQ(RunWindowed(world, options), 0);
    EXPECT_TRUE(Application::ConsumePauseRequest()) << "Esc asks for the pause";
    Application::Reset();
    // The scaled height is rounded to the nearest whole number: adding 0.5 before the cast turns a
    // quotient of 800.8 into 801, where the cast alone would give 800.
    EXPECT_EQ(probe.heightSeen, static_cast<int>(UIRoot::DefaultActiveHeight / 1.25f + 0.5f));
    EXPECT_FLOAT_EQ(audio.volume(), 0.4f);
    const auto placement = WindowPlacement::Load(options.placementPath);
    ASSERT_TRUE(placement.has_value());
    EXPECT_FLOAT_EQ(placement->uiScale, 1.25f) << "remembered for the next run";
    EXPECT_FLOAT_EQ(placement->masterVolume, 0.4f);
    // The choices are shared by the whole process; without this, later tests would start at scale
    // 1.25 and volume 0.4.
    DesktopSettings::Current() = {};
}

TEST_F(WindowedLoopTest, TheUiScaleSetsEveryRootsActiveHeight)
{
    World world;
    auto& root = GameObject::Create("UIRoot").AddComponent<UIRoot>();
    ApplyUiScale(world, 2.0f);
    EXPECT_EQ(root.activeHeight(), UIRoot::DefaultActiveHeight / 2);
    // A scale of zero can't be divided by, and it gives the default height instead of keeping the
    // earlier half.
    ApplyUiScale(world, 0.0f);
    EXPECT_EQ(root.activeHeight(), UIRoot::DefaultActiveHeight);
}

} // namespace
