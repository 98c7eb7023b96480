#include "wiring/player/LookAtCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class LookAtCameraTest : public testing::Test {
protected:
    World world;
};

} // namespace

TEST_F(LookAtCameraTest, TheWidgetTakesTheCameraPitchWithoutYawOrRollWhateverItsParent)
{
    struct Case {
        const char* why;
        Vector3 cameraAngles; ///< Euler degrees
        Vector3 parentAngles;
        float pitch; ///< the widget's expected x angle
    };
    const Case cases[] = {
        {"a camera looking 50 degrees down", {50.0f, 0.0f, 0.0f}, {}, 50.0f},
        {"the camera's yaw does not turn the widget", {35.0f, 40.0f, 0.0f}, {}, 35.0f},
        {"the parent's turn is undone", {60.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 10.0f}, 60.0f},
    };
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(std::string(Camera::kMainCameraTag));
    cameraObject.AddComponent<Camera>();
    GameObject& parent = GameObject::Create("Area");
    GameObject& widget = GameObject::Create("Widget", parent.transform());
    widget.AddComponent<LookAtCamera>();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        cameraObject.transform().SetEulerAngles(test.cameraAngles);
        parent.transform().SetEulerAngles(test.parentAngles);
        world.Step(0.02f);
        EXPECT_LT(Quaternion::Angle(widget.transform().rotation(), Quaternion::Euler(test.pitch, 0.0f, 0.0f)), 0.05f);
    }
}
