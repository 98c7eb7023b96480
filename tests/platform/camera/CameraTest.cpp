/*
 * Checks how a Camera converts points between world, viewport and screen, how its ray, view matrix
 * and aspect behave, and which camera counts as the main one. The fixture sets the screen to 800
 * by 400 before each test, so the expected values rest on an aspect of 2 unless a test changes it.
 * The screen size is state shared by the whole process and is put back after each test.
 */
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "tests/platform/camera/VectorAssertions.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

using CameraTestSupport::Near;

constexpr float kTolerance = 1e-3f;

class CameraTest : public testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(800, 400); }
    void TearDown() override { Screen::Reset(); }

    Camera& MakeCamera(const std::string& aName, std::string aTag = "Untagged")
    {
        GameObject& object = GameObject::Create(aName);
        object.SetTag(std::move(aTag));
        return object.AddComponent<Camera>();
    }

    World world;
};

struct LensCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 eulerAngles;
};

const LensCase kLenses[] = {
    {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
    {"perspective looking down at the stage", false, {3, 12, -9}, {50, 20, 0}},
    {"perspective rolled", false, {-4, 2, 5}, {10, 200, 35}},
    {"orthographic at the origin", true, {0, 0, 0}, {0, 0, 0}},
    {"orthographic tilted", true, {2, 8, -3}, {45, -30, 0}},
};

} // namespace

TEST_F(CameraTest, WorldPointsSurviveTheTripThroughTheViewportAndBack)
{
    // Each z is positive, which keeps the points ahead of the camera, from 0.9 to 40 units away.
    // The sideways offsets make errors in x and y visible, which a point on the axis would hide.
    const Vector3 offsets[] = {{0, 0, 5}, {1.5f, -0.5f, 12}, {-3, 2, 40}, {0.2f, 0.1f, 0.9f}};
    for (const LensCase& lens : kLenses) {
        SCOPED_TRACE(lens.name);
        Camera& camera = MakeCamera(lens.name);
        camera.SetOrthographic(lens.orthographic);
        camera.transform().SetPosition(lens.position);
        camera.transform().SetEulerAngles(lens.eulerAngles);
        for (Vector3 offset : offsets) {
            // A point given in the camera's frame, so it is always in front of it.
            const Vector3 worldPoint = camera.transform().TransformPoint(offset);
            const Vector3 viewport = camera.WorldToViewportPoint(worldPoint);
            EXPECT_NEAR(viewport.z, offset.z, kTolerance) << "z is the distance along the camera's forward";
            EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), worldPoint));
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(worldPoint)), worldPoint));
        }
    }
}

TEST_F(CameraTest, ViewportRunsFromBottomLeftToTopRight)
{
    Camera& camera = MakeCamera("Camera");
    camera.SetFieldOfView(90.0f); // at distance d the view is 2d high and 4d wide (aspect 2)
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // At distance 10 the view reaches 10 up and down and 20 to each side, so (20, 10, 10) is the
    // top right corner, (1, 1). The z of the result stays the distance, not a normalised depth.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 10, 10}, {0.5f, 1.0f, 10}},
        {{0, -10, 10}, {0.5f, 0.0f, 10}},
        {{-20, -10, 10}, {0.0f, 0.0f, 10}},
        {{20, 10, 10}, {1.0f, 1.0f, 10}},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(Near(camera.WorldToViewportPoint(test.world), test.viewport));
        // Screen values are the viewport values times the resolution, hundreds of times larger, so
        // rounding needs the wider tolerance.
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(test.world), {test.viewport.x * 800, test.viewport.y * 400, test.viewport.z}, 0.05f));
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight)
{
    Camera& camera = MakeCamera("Camera");
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.0f);
    // A size of 4 puts the top edge at y = 4 and, with aspect 2, the side edges at x = 8 either
    // way. The two points differ in depth, 7 and 30, because distance must not change where they
    // land.
    EXPECT_TRUE(Near(camera.WorldToViewportPoint({0, 4, 7}), {0.5f, 1.0f, 7}));
    EXPECT_TRUE(Near(camera.WorldToViewportPoint({-8, -4, 30}), {0.0f, 0.0f, 30}));
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet)
{
    Camera& camera = MakeCamera("Camera");
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    // Without an aspect of its own the camera has to read the screen afresh, so the new resolution
    // shows at once. A set value holds until ResetAspect goes back to the screen's.
    Screen::SetResolution(1080, 1920);
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
    camera.SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint)
{
    Camera& camera = MakeCamera("Camera");
    camera.transform().SetPosition({0, 10, -10});
    camera.transform().LookAt({0, 0, 0});
    const Vector3 target{2, 0, 1};
    const Vector3 screen = camera.WorldToScreenPoint(target);

    const Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane(), kTolerance);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    // The dot product is the distance along the ray only because the direction has length 1, as
    // checked just above. The point at that distance equals the target only if the ray really
    // passes through it.
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    EXPECT_TRUE(Near(ray.GetPoint(along), target));
}

TEST_F(CameraTest, ViewMatrixFollowsTheObjectUntilReplaced)
{
    Camera& camera = MakeCamera("Camera");
    camera.transform().SetPosition({1, 2, 3});
    camera.transform().SetLocalScale({2, 2, 2});
    // The point is 5 ahead of the camera. If the object's scale of 2 entered the matrix, the
    // result would be -2.5.
    EXPECT_TRUE(Near(camera.worldToCameraMatrix().MultiplyPoint3x4({1, 2, 8}), {0, 0, -5})) << "scale is ignored; -z is ahead";

    Matrix4x4 shaken = camera.worldToCameraMatrix();
    // The first index of m is the column, so this changes the x translation.
    shaken.m[3][0] += 0.5f; // half a unit to the right in camera space
    camera.SetWorldToCameraMatrix(shaken);
    EXPECT_TRUE(camera.hasCustomWorldToCameraMatrix());
    EXPECT_TRUE(Near(camera.worldToCameraMatrix().MultiplyPoint3x4({1, 2, 8}), {0.5f, 0, -5}));
    camera.transform().SetPosition({9, 9, 9});
    EXPECT_TRUE(Near(camera.worldToCameraMatrix().MultiplyPoint3x4({1, 2, 8}), {0.5f, 0, -5})) << "a replaced matrix ignores the object";

    // Without the reset the moved object would still have no effect; afterwards the matrix follows
    // the transform again.
    camera.ResetWorldToCameraMatrix();
    camera.transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(camera.worldToCameraMatrix().MultiplyPoint3x4({0, 0, 4}), {0, 0, -4}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never main";

    Camera& first = MakeCamera("First", "MainCamera");
    Camera& second = MakeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second) << "a disabled camera is passed over";
    first.SetEnabled(true);
    // The choice is kept as long as the chosen camera still qualifies. Only disabling, retagging
    // or destroying it makes the search run again, so the answer can depend on earlier calls to
    // main().
    EXPECT_EQ(Camera::main(), &second) << "the cached camera stays main";

    second.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), &first) << "a retagged camera is passed over";

    GameObject::Destroy(&first.gameObject());
    // The destruction takes effect in the step. The second camera is still untagged, so nobody is
    // left to be main.
    world.Step(0.02f);
    EXPECT_EQ(Camera::main(), nullptr);
}
