#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/ViewFraming.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

constexpr float kRadians = 3.14159265f / 180.0f;

struct WindowCase {
    const char* name;
    int width;
    int height;
    float placement; ///< where the followed target must sit, from the bottom of the screen
};

/// A follow camera as the stage has it: the real camera with a brain, the virtual camera
/// following a target at the origin, and the framing on the same object.
class ViewFramingTest : public testing::TestWithParam<WindowCase> {
protected:
    ViewFramingTest()
        : cameraObject(GameObject::Create("Main Camera")),
          camera(cameraObject.AddComponent<Camera>()),
          follow(cameraObject.AddComponent<VirtualCamera>()),
          framing(cameraObject.AddComponent<ViewFraming>())
    {
        cameraObject.SetTag(std::string(Camera::kMainCameraTag));
        cameraObject.transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
        cameraObject.AddComponent<CameraBrain>();
        GameObject& target = GameObject::Create("Player");
        target.transform().SetPosition({3.0f, 0.0f, 5.0f});
        follow.SetFollow(&target.transform());
    }
    ~ViewFramingTest() override { Screen::Reset(); }

    World world;
    GameObject& cameraObject;
    Camera& camera;
    VirtualCamera& follow;
    ViewFraming& framing;
};

/// The same rig in a phone-shaped window, with the interface's scale changed.
class ViewFramingUiScaleTest : public ViewFramingTest {};

} // namespace

TEST_P(ViewFramingTest, TheViewKeepsItsWidthInPortraitAndAModerateAngleInLandscapeWithTheTargetInPlace)
{
    Screen::SetResolution(GetParam().width, GetParam().height);
    world.RunFrames(2, 1.0f / 60.0f);
    const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    const float horizontal = 2.0f * std::atan(std::tan(camera.fieldOfView() * 0.5f * kRadians) * aspect) / kRadians;
    if (aspect < 1.0f) {
        EXPECT_NEAR(horizontal, 32.0f, 0.1f); // every portrait window shows the same width of stage
    } else {
        EXPECT_NEAR(camera.fieldOfView(), 38.0f, 0.1f); // no wide-angle stretch at the sides
        EXPECT_LT(horizontal, 80.0f);
    }
    const Vector3 target = camera.WorldToViewportPoint({3.0f, 0.0f, 5.0f});
    EXPECT_NEAR(target.x, 0.5f, 0.01f);
    EXPECT_NEAR(target.y, GetParam().placement, 0.01f);
    EXPECT_NEAR(target.z, 27.0f, 1.0f); // the distance along the view
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewFramingTest,
                         testing::Values(WindowCase{"Phone", 540, 1170, 0.36f}, WindowCase{"TallPhone", 720, 1500, 0.36f},
                                         WindowCase{"Landscape", 1280, 720, 0.45f}, WindowCase{"Wide", 1920, 800, 0.45f}),
                         [](const testing::TestParamInfo<WindowCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(ViewFramingUiScaleTest, ALargerInterfaceWidensThePortraitViewAndKeepsTheTargetInPlace)
{
    Screen::SetResolution(720, 1280);
    const auto widthAt = [this](float aUiScale) {
        Screen::SetUiScale(aUiScale);
        world.RunFrames(2, 1.0f / 60.0f);
        const Vector3 target = camera.WorldToViewportPoint({3.0f, 0.0f, 5.0f});
        EXPECT_NEAR(target.y, 0.36f, 0.01f) << "scale " << aUiScale;
        EXPECT_NEAR(target.x, 0.5f, 0.01f) << "scale " << aUiScale;
        return 2.0f * std::atan(std::tan(camera.fieldOfView() * 0.5f * kRadians) * 720.0f / 1280.0f) / kRadians;
    };
    EXPECT_NEAR(widthAt(1.0f), 32.0f, 0.1f);
    EXPECT_NEAR(widthAt(2.0f), 40.0f, 0.1f); // a quarter wider per step of scale
    EXPECT_NEAR(widthAt(0.5f), 28.0f, 0.1f);
    EXPECT_LT(widthAt(8.0f), 48.0f) << "at most half as wide again";
    EXPECT_LE(camera.fieldOfView(), 74.0f + 1e-3f) << "and never taller than the framing's widest angle";
}
