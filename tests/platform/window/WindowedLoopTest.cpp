#include "platform/camera/Camera.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/ui/UIRoot.h"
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
        Screen::Reset();
        UITextMetrics::SetCurrent(nullptr);
    }
};

TEST_F(WindowedLoopTest, OffscreenFramesEndInAPngAndLeaveTheWorldHeadless)
{
    World world;
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag(std::string(Camera::kMainCameraTag));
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
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(RunWindowed(world, options), 0);
    EXPECT_TRUE(Application::isQuitRequested());
    Application::Reset();
    const auto placement = WindowPlacement::Load(options.placementPath);
    ASSERT_TRUE(placement.has_value());
    // A first window takes the asked shape at the display's usable size.
    EXPECT_NEAR(static_cast<float>(placement->width) / static_cast<float>(placement->height), 0.5f, 0.01f);
    EXPECT_TRUE(placement->hasPosition);
    EXPECT_FALSE(world.Service<RenderService>().renderer().drawsPixels());
}

TEST_F(WindowedLoopTest, TheUiScaleSetsEveryRootsActiveHeight)
{
    World world;
    auto& root = GameObject::Create("UIRoot").AddComponent<UIRoot>();
    ApplyUiScale(world, 2.0f);
    EXPECT_EQ(root.activeHeight(), UIRoot::DefaultActiveHeight / 2);
    ApplyUiScale(world, 0.0f);
    EXPECT_EQ(root.activeHeight(), UIRoot::DefaultActiveHeight);
}

} // namespace
