#include "platform/animation/ParticleSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITextMetrics.h"
#include "tests/platform/render/GoldenImage.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Engine;

namespace {

const Color kFloorColor{0.2f, 0.6f, 0.2f, 1.0f};
const Color kBoxColor{0.9f, 0.15f, 0.1f, 1.0f};

bool IsGreenish(Rgba8 aPixel) { return aPixel.g > aPixel.r + 40 && aPixel.g > aPixel.b + 40; }
bool IsReddish(Rgba8 aPixel) { return aPixel.r > aPixel.g + 80 && aPixel.r > aPixel.b + 80; }
bool IsBlueish(Rgba8 aPixel) { return aPixel.b > aPixel.r + 80 && aPixel.b > aPixel.g + 40; }

/// A world with a floor, a box on it and a camera looking straight down at both from 12
/// units up, drawn by the shared offscreen GL backend.
class GlRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_OFFSCREEN_GL();
        gl = &RenderTest::OffscreenGl::Get();
        UITextMetrics::SetCurrent(&gl->renderer->textMetrics());
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.SetTag(std::string(Camera::kMainCameraTag));
        cameraObject.transform().SetPositionAndRotation({0.0f, 12.0f, 0.0f}, Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        floor = &AddShape("Floor", PrimitiveShape::Plane, {0.0f, 0.0f, 0.0f}, {30.0f, 1.0f, 30.0f}, kFloorColor);
        box = &AddShape("Box", PrimitiveShape::Box, {0.0f, 0.5f, 0.0f}, Vector3::one(), kBoxColor);
    }
    void TearDown() override
    {
        UITextMetrics::SetCurrent(nullptr);
        Screen::Reset();
    }

    MeshRenderer& AddShape(const std::string& aName, PrimitiveShape aShape, Vector3 aPosition, Vector3 aSize, Color aColor)
    {
        GameObject& object = GameObject::Create(aName);
        object.transform().SetPosition(aPosition);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetShape(aShape);
        renderer.SetSize(aSize);
        renderer.SetColor(aColor);
        return renderer;
    }

    Image Draw() { return RenderTest::DrawFrame(world, *gl); }
    Rgba8 PixelAt(const Image& aImage, Vector3 aWorldPoint) const { return RenderTest::PixelAt(aImage, *camera, aWorldPoint); }

    World world;
    RenderTest::OffscreenGl* gl = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* floor = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(GlRendererTest, TheFloorShowsItsColourAndTheBoxItsOwnWhereItStands)
{
    const Image image = Draw();
    ASSERT_EQ(image.width, RenderTest::kWidth);
    ASSERT_EQ(image.height, RenderTest::kHeight);
    EXPECT_TRUE(IsReddish(PixelAt(image, {0.0f, 1.0f, 0.0f})));
    for (const Vector3 point : {Vector3{3.0f, 0.0f, 3.0f}, Vector3{-3.0f, 0.0f, -5.0f}, Vector3{2.0f, 0.0f, -8.0f}})
        EXPECT_TRUE(IsGreenish(PixelAt(image, point))) << point.x << ", " << point.z;
}

TEST_F(GlRendererTest, TheBoxTopFacingTheLightIsBrighterThanAmbientLightAlone)
{
    // The top faces the light: brighter than its colour times the ambient light.
    const Rgba8 top = PixelAt(Draw(), {0.0f, 1.0f, 0.0f});
    EXPECT_GT(top.r, static_cast<int>(kBoxColor.r * 0.46f * 255.0f) + 30);
}

TEST_F(GlRendererTest, MovingTheBoxChangesThePictureWhereItWasAndWhereItGoes)
{
    const Vector3 there{2.0f, 1.0f, 4.0f};
    const Image before = Draw();
    EXPECT_TRUE(IsGreenish(PixelAt(before, there)));
    box->transform().SetPosition({2.0f, 0.5f, 4.0f});
    const Image after = Draw();
    EXPECT_TRUE(IsGreenish(PixelAt(after, {0.0f, 1.0f, 0.0f})));
    EXPECT_TRUE(IsReddish(PixelAt(after, there)));
}

TEST_F(GlRendererTest, HiddenAndInactiveRenderersDrawNothing)
{
    box->SetVisible(false);
    EXPECT_TRUE(IsGreenish(PixelAt(Draw(), {0.0f, 1.0f, 0.0f})));
    box->SetVisible(true);
    box->gameObject().SetActive(false);
    EXPECT_TRUE(IsGreenish(PixelAt(Draw(), {0.0f, 1.0f, 0.0f})));
}

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    Vector3 size;
};

class GlRendererShapeTest : public GlRendererTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(GlRendererShapeTest, EveryShapeIsDrawnInItsColourAtItsCentre)
{
    box->SetShape(GetParam().shape);
    box->SetSize(GetParam().size);
    EXPECT_TRUE(IsReddish(PixelAt(Draw(), {0.0f, 0.5f, 0.0f})));
}

INSTANTIATE_TEST_SUITE_P(Shapes, GlRendererShapeTest,
                         testing::Values(ShapeCase{"Box", PrimitiveShape::Box, {1, 1, 1}},
                                         ShapeCase{"Cylinder", PrimitiveShape::Cylinder, {1, 1, 1}},
                                         ShapeCase{"Sphere", PrimitiveShape::Sphere, {1, 1, 1}},
                                         ShapeCase{"Plane", PrimitiveShape::Plane, {1, 1, 1}},
                                         ShapeCase{"Capsule", PrimitiveShape::Capsule, {0.8f, 2.0f, 0.8f}}),
                         [](const testing::TestParamInfo<ShapeCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(GlRendererTest, ManyBoxesOfOneShapeTakeOneDrawCall)
{
    for (int i = 0; i < 300; ++i)
        AddShape("Crate", PrimitiveShape::Box, {static_cast<float>(i % 20) * 0.3f - 3.0f, 0.5f, static_cast<float>(i / 20) * 0.3f - 2.0f},
                 {0.2f, 0.2f, 0.2f}, kBoxColor);
    Draw();
    const RenderStats stats = gl->renderer->lastFrameStats();
    EXPECT_EQ(stats.meshInstances, 302);
    EXPECT_EQ(stats.drawCalls, 4); // the boxes' shadows, the boxes, the floor and the edge pass
}

TEST_F(GlRendererTest, ShapesFarOutsideTheViewAreNotSent)
{
    AddShape("FarAway", PrimitiveShape::Sphere, {200.0f, 0.5f, 0.0f}, Vector3::one(), kBoxColor);
    AddShape("Behind", PrimitiveShape::Box, {0.0f, 40.0f, 0.0f}, Vector3::one(), kBoxColor);
    Draw();
    EXPECT_EQ(gl->renderer->lastFrameStats().meshInstances, 2); // the floor and the box in view
}

TEST_F(GlRendererTest, ATallBoxCastsASoftShadowAwayFromTheLight)
{
    gl->renderer->lighting().direction = {-1.0f, -1.0f, 0.0f}; // the light travels toward -x
    box->SetSize({1.0f, 3.0f, 1.0f});
    box->transform().SetPosition({0.0f, 1.5f, 0.0f});
    const Image image = Draw();
    const Rgba8 shaded = PixelAt(image, {-1.5f, 0.0f, 0.0f});
    const Rgba8 lit = PixelAt(image, {1.5f, 0.0f, 0.0f});
    EXPECT_LT(shaded.g + 25, lit.g) << "shaded " << int(shaded.g) << ", lit " << int(lit.g);
    EXPECT_TRUE(IsGreenish(shaded)); // darkened, not black: the ambient light stays
    // Without shadows both sides are alike.
    gl->renderer->lighting().hasShadows = false;
    const Image flat = Draw();
    EXPECT_NEAR(PixelAt(flat, {-1.5f, 0.0f, 0.0f}).g, PixelAt(flat, {1.5f, 0.0f, 0.0f}).g, 3);
    gl->renderer->lighting() = {};
}

TEST_F(GlRendererTest, TheShadowMapIsKeptWhileNothingMovesAndFollowsACasterThatDoes)
{
    gl->renderer->lighting().direction = {-1.0f, -1.0f, 0.0f}; // the light travels toward -x
    box->SetSize({1.0f, 3.0f, 1.0f});
    box->transform().SetPosition({0.0f, 1.5f, 0.0f});
    Draw();
    const Image still = Draw();
    EXPECT_EQ(gl->renderer->lastFrameStats().shadowCasters, 0); // the light's pass is skipped
    const Rgba8 shadedBefore = PixelAt(still, {-1.5f, 0.0f, 0.0f});
    // The caster steps aside: it is drawn again, and where its shadow lay is lit.
    box->transform().SetPosition({2.5f, 1.5f, 0.0f});
    const Image moved = Draw();
    EXPECT_EQ(gl->renderer->lastFrameStats().shadowCasters, 1);
    EXPECT_GT(PixelAt(moved, {-1.5f, 0.0f, 0.0f}).g, shadedBefore.g + 25);
    EXPECT_LT(PixelAt(moved, {1.0f, 0.0f, 0.0f}).g + 25, PixelAt(moved, {-1.5f, 0.0f, 0.0f}).g);
    gl->renderer->lighting() = {};
}

TEST_F(GlRendererTest, AWalkerIsTheOnlyCasterDrawnAgainAndItsShadowMatchesTheOneItThrowsOnceStill)
{
    // Some 250 frames: a quarter of the window keeps them quick on a software rasteriser.
    Screen::SetResolution(RenderTest::kWidth / 2, RenderTest::kHeight / 2);
    gl->renderer->lighting().direction = {-1.0f, -1.0f, 0.0f}; // the light travels toward -x
    for (int i = 0; i < 3; ++i)
        AddShape("Crate", PrimitiveShape::Box, {static_cast<float>(i) - 2.0f, 0.3f, 2.0f}, {0.6f, 0.6f, 0.6f}, kBoxColor);
    // Tall enough for its shadow to fall across the nearest crate.
    MeshRenderer& walker = AddShape("Walker", PrimitiveShape::Capsule, {1.4f, 1.0f, 2.0f}, {0.6f, 2.0f, 0.6f}, {0.2f, 0.3f, 0.9f, 1.0f});
    constexpr int kCasters = 3 + 1 + 3; // the crates, the box, the walker's cylinder and two spheres
    constexpr int kWalkerPieces = 3;
    // Shapes first seen count as just moved; once all have stood still long enough they are
    // drawn together into the still map.
    int drawnTogether = 0;
    for (int frame = 0; frame <= GlRenderer::kFramesUntilStill; ++frame) {
        Draw();
        drawnTogether = std::max(drawnTogether, gl->renderer->lastFrameStats().shadowCasters);
    }
    EXPECT_EQ(drawnTogether, kCasters);
    // Its first step takes it out of the still map (drawn again without it); from then on it
    // is drawn alone over a copy of that map, allocating nothing.
    Image walking;
    for (int step = 1; step <= 10; ++step) {
        walker.transform().SetPosition({1.4f - 0.05f * static_cast<float>(step), 1.0f, 2.0f});
        if (step == 5) {
            const TestSupport::AllocationCounter counter;
            gl->renderer->Render();
            EXPECT_EQ(counter.Count(), 0u);
        } else {
            walking = Draw();
        }
        const int expected = step == 1 ? (kCasters - kWalkerPieces) + kWalkerPieces : kWalkerPieces;
        EXPECT_EQ(gl->renderer->lastFrameStats().shadowCasters, expected) << "step " << step;
    }
    // Standing, it is drawn no more until it joins the still casters, all drawn again once.
    int stillMapDraws = 0;
    for (int frame = 0; frame <= GlRenderer::kFramesUntilStill; ++frame) {
        Draw();
        const int drawn = gl->renderer->lastFrameStats().shadowCasters;
        EXPECT_TRUE(drawn == 0 || drawn == kCasters) << drawn << " casters drawn in frame " << frame;
        stillMapDraws += drawn == kCasters ? 1 : 0;
    }
    EXPECT_EQ(stillMapDraws, 1);
    const Image standing = Draw();
    EXPECT_EQ(gl->renderer->lastFrameStats().shadowCasters, 0);
    const RenderTest::ImageDifference difference = RenderTest::CompareImages(walking, standing, 0);
    EXPECT_EQ(difference.largestChannelDifference, 0) << "first at " << difference.firstOffX << ", " << difference.firstOffY;
    // And the walker's shadow does lie on the crate beside it.
    EXPECT_LT(PixelAt(standing, {0.0f, 0.6f, 2.0f}).r + 20, PixelAt(standing, {-1.0f, 0.6f, 2.0f}).r);
    gl->renderer->lighting() = {};
}

TEST_F(GlRendererTest, AViewMovingLessThanACellKeepsTheStillShadowMapAndOneLeavingItsBoxDrawsItOnce)
{
    Screen::SetResolution(RenderTest::kWidth / 2, RenderTest::kHeight / 2);
    // A light of its own, so the light's box is placed afresh for this view; the tall box
    // throws its shadow toward +z and stands long enough to join the still casters.
    gl->renderer->lighting().direction = {0.0f, -1.0f, 0.6f};
    box->SetSize({1.0f, 3.0f, 1.0f});
    box->transform().SetPosition({0.0f, 1.5f, 0.0f});
    for (int frame = 0; frame <= GlRenderer::kFramesUntilStill; ++frame)
        Draw();
    const float cell = gl->renderer->shadowCellSize();
    ASSERT_GT(cell, 0.0f);
    // The camera walks toward +z (up the screen) a tenth of a cell per frame.
    const float step = cell / 10.0f;
    Vector3 eye = camera->transform().position();
    const auto walk = [&](int aSteps) {
        eye.z += step * static_cast<float>(aSteps);
        camera->transform().SetPosition(eye);
        return Draw();
    };
    for (int i = 1; i < 10; ++i) {
        walk(1);
        EXPECT_EQ(gl->renderer->lastFrameStats().stillShadowDraws, 0) << "after " << i << " tenths of a cell";
    }
    // On until the view leaves the box: the still map is drawn again once, for a new box.
    Image beforeLeaving = walk(0);
    int steps = 9;
    while (++steps < 40) {
        Image image = walk(1);
        if (gl->renderer->lastFrameStats().stillShadowDraws > 0)
            break;
        beforeLeaving = std::move(image);
    }
    ASSERT_LT(steps, 40) << "the view never left the light's box";
    // A step back lies inside the new box too: kept, and the shadows there are the ones the
    // old box gave, texel for texel (both boxes sit on whole texels of one grid).
    const Image back = walk(-1);
    EXPECT_EQ(gl->renderer->lastFrameStats().stillShadowDraws, 0);
    const RenderTest::ImageDifference difference = RenderTest::CompareImages(back, beforeLeaving, 2);
    EXPECT_EQ(difference.offPixels, 0) << "largest difference " << difference.largestChannelDifference << ", first at "
                                       << difference.firstOffX << ", " << difference.firstOffY;
    EXPECT_LT(PixelAt(back, {0.0f, 0.0f, 1.2f}).g + 25, PixelAt(back, {0.0f, 0.0f, -1.2f}).g) << "the box's shadow";
    for (int i = 1; i < 10; ++i) {
        walk(1);
        EXPECT_EQ(gl->renderer->lastFrameStats().stillShadowDraws, 0) << "after " << i << " tenths of a cell more";
    }
    gl->renderer->lighting() = {};
}

TEST_F(GlRendererTest, ASteadyFrameAllocatesNothing)
{
    for (int i = 0; i < 50; ++i)
        AddShape("Crate", PrimitiveShape::Box, {static_cast<float>(i % 10) - 5.0f, 0.5f, static_cast<float>(i / 10)}, Vector3::one(),
                 kBoxColor);
    GameObject& rootObject = GameObject::Create("UIRoot");
    rootObject.AddComponent<UIRoot>();
    auto& label = GameObject::Create("Label", rootObject.transform()).AddComponent<UILabel>();
    label.SetText("Coins 120");
    auto& ring = GameObject::Create("Ring", rootObject.transform()).AddComponent<UISprite>();
    ring.SetSpriteName("ring");
    Draw();
    Draw();
    const TestSupport::AllocationCounter counter;
    gl->renderer->Render();
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(GlRendererTest, SeeThroughShapesBlendWithWhatIsBehind)
{
    box->SetColor({0.9f, 0.15f, 0.1f, 0.5f});
    const Rgba8 pixel = PixelAt(Draw(), {0.0f, 1.0f, 0.0f});
    EXPECT_GT(pixel.g, 40); // some of the green floor shows through
    EXPECT_GT(pixel.r, pixel.g);
}

TEST_F(GlRendererTest, ParticlesShowAsPointsInTheirColour)
{
    box->SetVisible(false);
    GameObject& object = GameObject::Create("Sparks");
    object.transform().SetPosition({-1.5f, 1.0f, 2.0f});
    auto& sparks = object.AddComponent<ParticleSystem>();
    sparks.main().startSpeed = 0.0f;
    sparks.main().startSize = 1.0f;
    sparks.main().startColor = {0.1f, 0.2f, 1.0f, 1.0f};
    sparks.main().playOnAwake = false;
    sparks.emission().rateOverTime = 0.0f;
    sparks.Emit(1);
    const Image image = Draw();
    EXPECT_EQ(gl->renderer->lastFrameStats().particles, 1);
    EXPECT_TRUE(IsBlueish(PixelAt(image, {-1.5f, 1.0f, 2.0f})));
}

TEST_F(GlRendererTest, WithoutAMainCameraOnlyTheBackgroundIsDrawn)
{
    camera->gameObject().SetTag("Untagged");
    const Image image = Draw();
    const Rgba8 centre = image.Pixel(RenderTest::kWidth / 2, RenderTest::kHeight / 2);
    EXPECT_EQ(centre.r + centre.g + centre.b, 0);
}

class GlRendererUiTest : public GlRendererTest {
protected:
    void SetUp() override
    {
        GlRendererTest::SetUp();
        if (IsSkipped())
            return;
        GameObject& rootObject = GameObject::Create("UIRoot");
        root = &rootObject.AddComponent<UIRoot>();
    }

    template <typename T>
    T& AddWidget(const std::string& aName, Vector2 aPosition, Vector2 aSize, Color aColor)
    {
        GameObject& object = GameObject::Create(aName, root->transform());
        object.transform().SetLocalPosition({aPosition.x, aPosition.y, 0.0f});
        T& widget = object.AddComponent<T>();
        widget.SetSize(aSize);
        widget.SetColor(aColor);
        return widget;
    }

    /// Pixels inside the UI rectangle around aCentre of aSize that are nearly white.
    int WhitePixels(const Image& aImage, Vector2 aCentre, Vector2 aSize) const
    {
        const Vector2 low = root->UIToScreen(aCentre - aSize * 0.5f);
        const Vector2 high = root->UIToScreen(aCentre + aSize * 0.5f);
        int count = 0;
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
                const Rgba8 pixel = aImage.Pixel(x, y);
                count += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
            }
        return count;
    }

    Rgba8 UiPixel(const Image& aImage, Vector2 aUnits) const
    {
        const Vector2 pixel = root->UIToScreen(aUnits);
        return aImage.Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    UIRoot* root = nullptr;
};

TEST_F(GlRendererUiTest, ASpriteIsDrawnOverTheSceneInItsColour)
{
    auto& panel = AddWidget<UISprite>("Panel", {0.0f, 0.0f}, {400.0f, 300.0f}, {0.1f, 0.2f, 0.9f, 1.0f});
    panel.SetSpriteName("panel");
    const Image image = Draw();
    EXPECT_TRUE(IsBlueish(UiPixel(image, {0.0f, 0.0f}))); // over the box
    EXPECT_TRUE(IsBlueish(UiPixel(image, {150.0f, 100.0f})));
    EXPECT_TRUE(IsGreenish(UiPixel(image, {0.0f, 250.0f}))); // the floor beyond it
    // Rounded corners leave the very corner to the scene.
    EXPECT_FALSE(IsBlueish(UiPixel(image, {199.0f, 149.0f})));
}

TEST_F(GlRendererUiTest, ALabelPrintsItsTextInsideItsRectangle)
{
    auto& label = AddWidget<UILabel>("Label", {0.0f, 400.0f}, {600.0f, 120.0f}, Color::white());
    label.SetFontSize(80);
    const Vector2 area{600.0f, 120.0f};
    EXPECT_EQ(WhitePixels(Draw(), {0.0f, 400.0f}, area), 0);
    label.SetText("Harvest 123");
    const Image image = Draw();
    EXPECT_GT(WhitePixels(image, {0.0f, 400.0f}, area), 500);
    EXPECT_EQ(WhitePixels(image, {0.0f, 600.0f}, area), 0);
    EXPECT_GT(gl->renderer->lastFrameStats().uiQuads, 8);
}

TEST_F(GlRendererUiTest, LabelsMeasureWithTheFontsOwnWidths)
{
    const UITextMetrics& metrics = UITextMetrics::Current();
    EXPECT_EQ(&metrics, &gl->renderer->textMetrics());
    EXPECT_LT(metrics.MeasureLine("iiii", 40.0f), metrics.MeasureLine("WWWW", 40.0f));
}

struct FillCase {
    const char* name;
    UIFillDirection direction;
    Vector2 filledPoint;
    Vector2 emptyPoint;
};

class GlRendererFillTest : public GlRendererUiTest, public testing::WithParamInterface<FillCase> {};

TEST_P(GlRendererFillTest, AFilledSpriteDrawsOnlyItsFilledPart)
{
    auto& bar = AddWidget<UISprite>("Bar", {0.0f, 0.0f}, {400.0f, 400.0f}, {0.1f, 0.2f, 0.9f, 1.0f});
    bar.SetSpriteName("square");
    bar.SetType(UISpriteType::Filled);
    bar.SetFillDirection(GetParam().direction);
    bar.SetFillAmount(0.4f);
    const Image image = Draw();
    EXPECT_TRUE(IsBlueish(UiPixel(image, GetParam().filledPoint)));
    EXPECT_FALSE(IsBlueish(UiPixel(image, GetParam().emptyPoint)));
}

INSTANTIATE_TEST_SUITE_P(Directions, GlRendererFillTest,
                         testing::Values(FillCase{"Horizontal", UIFillDirection::Horizontal, {-150, 0}, {150, 0}},
                                         FillCase{"Vertical", UIFillDirection::Vertical, {0, -150}, {0, 150}},
                                         FillCase{"Radial360", UIFillDirection::Radial360, {100, 100}, {-100, 100}}),
                         [](const testing::TestParamInfo<FillCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(GlRendererUiTest, ARingIsHollow)
{
    auto& ring = AddWidget<UISprite>("Ring", {0.0f, 0.0f}, {400.0f, 400.0f}, {0.1f, 0.2f, 0.9f, 1.0f});
    ring.SetSpriteName("ring");
    const Image image = Draw();
    EXPECT_TRUE(IsBlueish(UiPixel(image, {0.0f, 190.0f})));
    EXPECT_TRUE(IsReddish(UiPixel(image, {0.0f, 0.0f}))); // the box shows through the middle
}

TEST_F(GlRendererTest, AScreenshotIsAReadablePngOfTheFrame)
{
    Draw();
    TestSupport::TempDir folder;
    const auto path = folder / "shots" / "frame.png";
    ASSERT_TRUE(Screenshot::WritePng(path));
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, RenderTest::kWidth);
    EXPECT_EQ(height, RenderTest::kHeight);
    // PNG rows run from the top: the box's pixel is found mirrored in y.
    const Vector3 screen = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    const int row = height - 1 - static_cast<int>(std::lround(screen.y));
    const unsigned char* pixel = pixels + (row * width + static_cast<int>(std::lround(screen.x))) * 4;
    EXPECT_TRUE(IsReddish({pixel[0], pixel[1], pixel[2], pixel[3]}));
    stbi_image_free(pixels);
}

} // namespace
