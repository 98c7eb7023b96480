/*
 * Renders sprites that stand in the world itself instead of under a UI root, and checks what a
 * camera above them sees. SetUp builds the camera and a green floor, AddWorldSprite adds flat
 * widgets, Draw produces a frame, and PixelAt finds the pixel for a world point through the same
 * camera. Tests then classify that pixel as green, red or blue, with green meaning that the floor
 * shows through. The batch and allocation tests look at the renderer's own figures instead of
 * colours.
 */
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITextMetrics.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Engine;

namespace {

const Color kFloorColor{0.2f, 0.6f, 0.2f, 1.0f};
const Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
const Color kRed{0.9f, 0.15f, 0.1f, 1.0f};

// These three compare channels with each other by a margin instead of matching exact values, so
// some change in brightness is tolerated. The black background passes none of them, so a point
// that misses the floor cannot pass as floor.
bool IsGreenish(Rgba8 aPixel) { return aPixel.g > aPixel.r + 40 && aPixel.g > aPixel.b + 40; }
bool IsReddish(Rgba8 aPixel) { return aPixel.r > aPixel.g + 80 && aPixel.r > aPixel.b + 80; }
bool IsBlueish(Rgba8 aPixel) { return aPixel.b > aPixel.r + 80 && aPixel.b > aPixel.g + 40; }

/// A green floor under a camera looking straight down from 12 units up, and sprites laid
/// flat in the world as area price tags are: turned 90 degrees about x, scaled to 0.01.
class WorldUiRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_OFFSCREEN_GL();
        gl = &RenderTest::OffscreenGl::Get();
        // The text metrics belong to the shared renderer and are installed through a static
        // setter, which is why TearDown takes them out again.
        UITextMetrics::SetCurrent(&gl->renderer->textMetrics());
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.SetTag(std::string(Camera::kMainCameraTag));
        // The view direction is straight down, so the second argument cannot be the usual world
        // up, which is parallel to it. Using forward puts +z towards the top of the picture.
        cameraObject.transform().SetPositionAndRotation({0.0f, 12.0f, 0.0f},
                                                        Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        GameObject& floorObject = GameObject::Create("Floor");
        auto& floor = floorObject.AddComponent<MeshRenderer>();
        floor.SetShape(PrimitiveShape::Plane);
        floor.SetSize({30.0f, 1.0f, 30.0f});
        floor.SetColor(kFloorColor);
    }
    void TearDown() override
    {
        UITextMetrics::SetCurrent(nullptr);
        Screen::Reset();
    }

    /// A square sprite of aUnits UI units lying flat at aPosition.
    UISprite& AddWorldSprite(const std::string& aName, Vector3 aPosition, float aUnits, Color aColor)
    {
        GameObject& object = GameObject::Create(aName);
        // A quarter turn about x lays the sprite's upright plane onto the ground plane. With the
        // scale of 0.01, 100 UI units become one world unit.
        object.transform().SetPositionAndRotation(aPosition, Quaternion::Euler(90.0f, 0.0f, 0.0f));
        object.transform().SetLocalScale(Vector3::one() * 0.01f);
        auto& sprite = object.AddComponent<UISprite>();
        sprite.SetSpriteName("square");
        sprite.SetSize({aUnits, aUnits});
        sprite.SetColor(aColor);
        return sprite;
    }

    Image Draw() { return RenderTest::DrawFrame(world, *gl); }
    Rgba8 PixelAt(const Image& aImage, Vector3 aWorldPoint) const { return RenderTest::PixelAt(aImage, *camera, aWorldPoint); }

    World world;
    RenderTest::OffscreenGl* gl = nullptr;
    Camera* camera = nullptr;
};

TEST_F(WorldUiRenderTest, ASpriteLyingInTheWorldShowsItsColourWhereTheCameraSeesIt)
{
    AddWorldSprite("PriceTag", {0.8f, 1.0f, -1.0f}, 100.0f, kBlue); // one world unit square
    const Image image = Draw();
    // The tag covers x 0.3 to 1.3 and z -1.5 to -0.5, so (1.2, -0.6) lies just inside one corner.
    // Of the points outside, x = -0.5 would turn blue if the picture were mirrored left to right.
    EXPECT_TRUE(IsBlueish(PixelAt(image, {0.8f, 1.0f, -1.0f})));
    EXPECT_TRUE(IsBlueish(PixelAt(image, {1.2f, 1.0f, -0.6f})));
    for (const Vector3 point : {Vector3{1.8f, 1.0f, -1.0f}, Vector3{0.8f, 1.0f, 0.0f}, Vector3{-0.5f, 1.0f, -1.0f}})
        EXPECT_TRUE(IsGreenish(PixelAt(image, point))) << point.x << ", " << point.z;
}

TEST_F(WorldUiRenderTest, TheNearerOfTwoOverlappingWidgetsCoversTheFartherWhateverTheirOrder)
{
    // The nearer sprite is created first, so drawing in creation order would let the farther one
    // paint over it.
    AddWorldSprite("Near", {0.0f, 3.0f, 0.0f}, 100.0f, kRed);
    AddWorldSprite("Far", {0.0f, 1.0f, 0.0f}, 200.0f, kBlue);
    const Image image = Draw();
    EXPECT_TRUE(IsReddish(PixelAt(image, {0.0f, 3.0f, 0.0f})));
    // The line from the camera to this point passes the near sprite's height at x = 0.8 * 9 / 11,
    // about 0.65. That is beyond its edge at 0.5, so the far sprite shows.
    EXPECT_TRUE(IsBlueish(PixelAt(image, {0.8f, 1.0f, 0.0f})));
}

TEST_F(WorldUiRenderTest, AShapeBetweenTheCameraAndAWidgetHidesItWhereItCoversIt)
{
    // A price tag lying at ground level, and a figure standing on part of it.
    AddWorldSprite("PriceTag", {0.0f, 0.05f, 0.0f}, 300.0f, kBlue);
    // The box spans x 0.3 to 1.3 and its top is at y = 2. The tag reaches 1.5 to each side, so it
    // continues beneath the box, and red there means the box hid it.
    GameObject& figure = GameObject::Create("Figure");
    figure.transform().SetPosition({0.8f, 1.0f, 0.0f});
    auto& body = figure.AddComponent<MeshRenderer>();
    body.SetShape(PrimitiveShape::Box);
    body.SetSize({1.0f, 2.0f, 1.0f});
    body.SetColor(kRed);
    const Image image = Draw();
    EXPECT_TRUE(IsReddish(PixelAt(image, {0.8f, 2.0f, 0.0f})));
    EXPECT_TRUE(IsBlueish(PixelAt(image, {-0.8f, 0.05f, 0.0f})));
}

TEST_F(WorldUiRenderTest, HiddenWidgetsAndWidgetsBehindTheCameraDrawNothing)
{
    AddWorldSprite("Faded", {-2.0f, 1.0f, 0.0f}, 100.0f, kBlue).SetAlpha(0.0f);
    AddWorldSprite("Off", {2.0f, 1.0f, 0.0f}, 100.0f, kBlue).gameObject().SetActive(false);
    // Two units above the camera and right on its axis: projected without regard to the side it is
    // on, it would land in the middle of the picture, where the third point looks.
    AddWorldSprite("Above", {0.0f, 14.0f, 0.0f}, 300.0f, kRed);
    const Image image = Draw();
    for (const Vector3 point : {Vector3{-2.0f, 1.0f, 0.0f}, Vector3{2.0f, 1.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0f}})
        EXPECT_TRUE(IsGreenish(PixelAt(image, point))) << point.x << ", " << point.y;
}

TEST_F(WorldUiRenderTest, AWidgetWhollyBesideTheViewIsLeftOutOfTheBatch)
{
    AddWorldSprite("InView", {0.0f, 1.0f, 0.0f}, 100.0f, kBlue);
    static_cast<void>(Draw());
    // The figure describes the last frame only, so it has to be read before the next Draw replaces
    // it.
    const int inView = gl->renderer->lastFrameStats().uiQuads;
    // Far to the side, beyond and in front of the view: projected, each lies outside the screen.
    AddWorldSprite("Beside", {40.0f, 1.0f, 0.0f}, 100.0f, kRed);
    AddWorldSprite("Beyond", {0.0f, 1.0f, 60.0f}, 100.0f, kRed);
    static_cast<void>(Draw());
    EXPECT_EQ(inView, 1);
    EXPECT_EQ(gl->renderer->lastFrameStats().uiQuads, inView);
}

TEST_F(WorldUiRenderTest, ASteadyFrameWithWorldWidgetsAllocatesNothing)
{
    // Twenty tags in rows of five, each 0.1 higher than the one before. Tag 7 stands at x = 0, y =
    // 1.7, z = 1.
    for (int i = 0; i < 20; ++i)
        AddWorldSprite("Tag", {static_cast<float>(i % 5) - 2.0f, 1.0f + 0.1f * static_cast<float>(i), static_cast<float>(i / 5)}, 80.0f,
                       kBlue);
    GameObject& labelObject = GameObject::Create("Price");
    labelObject.transform().SetPositionAndRotation({0.0f, 1.5f, -2.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
    labelObject.transform().SetLocalScale(Vector3::one() * 0.01f);
    labelObject.AddComponent<UILabel>().SetText("120");
    // Two frames run first so that storage which grows on first use is already in place. The
    // measured part calls Render directly, because Draw also returns a whole image.
    Draw();
    Draw();
    const TestSupport::AllocationCounter counter;
    gl->renderer->Render();
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace
