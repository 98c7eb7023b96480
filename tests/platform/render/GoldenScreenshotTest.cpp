// A fixed little stage drawn by the GL backend offscreen and compared with a committed
// picture, tests/platform/render/golden/SampleStage.png: lit shapes of every kind in several
// colours casting soft shadows, a see-through and a glowing one, every surface pattern, a
// rounded panel holding a ring fill and a label from the font atlas, the coin, drop and lock
// icons on a plate and an outlined label. Small rounding differences pass (see GoldenTolerance); on a
// failure the frame drawn and a picture of the off pixels go to tests/golden-output/ in
// the build folder, and the message names both.
//
// After a deliberate change to how frames look, rewrite the golden picture and look at it
// before committing it:
//     HARVESTLINE_UPDATE_GOLDEN=1 <build>/tests/platform_tests --gtest_filter='GoldenScreenshot*'

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITextMetrics.h"
#include "tests/platform/render/GoldenImage.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace Engine;

namespace {

/// The golden picture's size: a quarter of the portrait window, drawn in its lower-left corner.
constexpr int kGoldenWidth = 270;
constexpr int kGoldenHeight = 585;

// Starts from this source file's own path as the compiler was given it, not from the working
// directory, so the lookup lands in the golden folder beside the source wherever the tests are
// started from.
std::filesystem::path GoldenPath(const std::string& aName)
{
    return std::filesystem::path(__FILE__).parent_path() / "golden" / (aName + ".png");
}

// One row of the stage. It stays a plain aggregate so that kShapes can be brace-initialised;
// emission and pattern come last because they have defaults, and a row that needs only a pattern
// must still spell out the emission before it.
struct ShapePlan {
    const char* name;
    PrimitiveShape shape;
    Vector3 position;
    Vector3 size;
    float turn; ///< degrees about the vertical
    Color color;
    Color emission = Color::black();
    SurfacePattern pattern = SurfacePattern::Plain;
};

// Positions are centres, so a solid stands on the floor when its y is half its height: the silo is
// 1.8 high and sits at 0.9. The path is a flat plane like the floor and is lifted by 0.01, since
// two planes at the same height would fight for the same depth. Moving, adding or recolouring a
// row changes the golden picture.
const ShapePlan kShapes[] = {
    {"Floor", PrimitiveShape::Plane, {0.0f, 0.0f, 2.0f}, {24.0f, 1.0f, 24.0f}, 0.0f, {0.5f, 0.72f, 0.33f, 1.0f}, Color::black(),
     SurfacePattern::Grass},
    {"Field", PrimitiveShape::Box, {1.8f, 0.05f, -0.6f}, {1.6f, 0.1f, 1.4f}, 0.0f, {0.48f, 0.33f, 0.22f, 1.0f}, Color::black(),
     SurfacePattern::Soil},
    {"Path", PrimitiveShape::Plane, {-2.2f, 0.01f, 2.0f}, {1.2f, 1.0f, 24.0f}, 0.0f, {0.79f, 0.69f, 0.54f, 1.0f}, Color::black(),
     SurfacePattern::Dirt},
    {"Plank", PrimitiveShape::Box, {-1.0f, 0.3f, 6.0f}, {3.0f, 0.6f, 0.2f}, 0.0f, {0.64f, 0.46f, 0.32f, 1.0f}, Color::black(),
     SurfacePattern::Wood},
    {"RedCrate", PrimitiveShape::Box, {-1.6f, 0.5f, 1.2f}, {1.0f, 1.0f, 1.0f}, 20.0f, {0.85f, 0.2f, 0.15f, 1.0f}},
    {"PurpleCrate", PrimitiveShape::Box, {0.9f, 0.35f, -2.4f}, {1.6f, 0.7f, 0.8f}, -35.0f, {0.55f, 0.3f, 0.7f, 1.0f}},
    {"BlueSilo", PrimitiveShape::Cylinder, {1.5f, 0.9f, 3.0f}, {1.2f, 1.8f, 1.2f}, 0.0f, {0.2f, 0.4f, 0.85f, 1.0f}},
    {"YellowBall", PrimitiveShape::Sphere, {0.0f, 0.6f, -0.4f}, {1.2f, 1.2f, 1.2f}, 0.0f, {0.95f, 0.8f, 0.2f, 1.0f}},
    {"WhiteHen", PrimitiveShape::Capsule, {-0.8f, 0.7f, 4.2f}, {0.6f, 1.4f, 0.6f}, 0.0f, {0.95f, 0.95f, 0.9f, 1.0f}},
    // See-through, in front of the silo's foot.
    {"GlassCrate", PrimitiveShape::Box, {1.3f, 0.5f, 1.6f}, {1.0f, 1.0f, 1.0f}, 10.0f, {0.3f, 0.85f, 0.9f, 0.5f}},
    {"Lamp", PrimitiveShape::Sphere, {-1.2f, 0.4f, -3.2f}, {0.8f, 0.8f, 0.8f}, 0.0f, {0.3f, 0.1f, 0.05f, 1.0f}, {0.6f, 0.3f, 0.0f, 1.0f}},
};

/// The sample stage under a camera tilted 55 degrees down, as the game's is, lit from one
/// fixed direction, with the screen UI on top, in a 270 x 585 corner of the offscreen window.
class GoldenScreenshotTest : public testing::Test {
protected:
    // The order matters here: the shared GL context comes first, then the screen size and font
    // metrics that it resets, then the lighting, and last the objects of the stage.
    void SetUp() override
    {
        // The skip inside this macro returns from SetUp itself, so on a machine without the
        // context nothing below runs and gl stays null. TearDown still runs after that and has to
        // cope with it.
        REQUIRE_OFFSCREEN_GL();
        gl = &RenderTest::OffscreenGl::Get();
        // OffscreenGl::Get sets the resolution to the whole 540 x 1170 window on each call, so the
        // smaller size has to be set after the last call to it.
        Screen::SetResolution(kGoldenWidth, kGoldenHeight);
        // Opening the shared context leaves the current metrics null, so the renderer's own are
        // installed here for the labels to be measured with the font that draws them.
        UITextMetrics::SetCurrent(&gl->renderer->textMetrics());
        // The renderer is shared by the GL tests of the whole process, so its lighting is kept
        // here and put back in TearDown; otherwise this stage's light would leak into tests that
        // run later.
        savedLighting = gl->renderer->lighting();
        gl->renderer->lighting() = {{-0.4f, -1.0f, 0.3f}, {0.75f, 0.75f, 0.72f, 1.0f}, {0.4f, 0.42f, 0.46f, 1.0f}};
        BuildCamera();
        for (const ShapePlan& plan : kShapes)
            AddShape(plan);
        BuildUi();
    }
    // Undoes the changes to process-wide state. The world is a member of the fixture, so it is
    // still alive here and goes only when the fixture is destroyed.
    void TearDown() override
    {
        // After a skipped SetUp, gl is null and savedLighting was never filled from a renderer, so
        // there is nothing to restore.
        if (gl != nullptr)
            gl->renderer->lighting() = savedLighting;
        UITextMetrics::SetCurrent(nullptr);
        Screen::Reset();
    }

    // At 55 degrees down from a height of 11, the view axis travels 11 / tan 55, about 7.7 units,
    // forward before it meets the floor. Starting at z = -7 that is near z = 0.7, among the
    // crates.
    static void BuildCamera()
    {
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.SetTag(std::string(Camera::kMainCameraTag));
        cameraObject.transform().SetPositionAndRotation({0.0f, 11.0f, -7.0f}, Quaternion::Euler(55.0f, 0.0f, 0.0f));
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.SetFieldOfView(50.0f);
        camera.SetBackgroundColor({0.55f, 0.75f, 0.9f, 1.0f});
    }

    // Copies a whole row onto a new object, including the default emission and pattern, so that
    // the picture depends on the table and not on the component's own defaults. The turn goes on
    // the transform, while the size goes on the renderer and leaves the transform's scale alone.
    static MeshRenderer& AddShape(const ShapePlan& aPlan)
    {
        GameObject& object = GameObject::Create(aPlan.name);
        object.transform().SetPositionAndRotation(aPlan.position, Quaternion::Euler(0.0f, aPlan.turn, 0.0f));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetShape(aPlan.shape);
        renderer.SetSize(aPlan.size);
        renderer.SetColor(aPlan.color);
        renderer.SetEmission(aPlan.emission);
        renderer.SetPattern(aPlan.pattern);
        return renderer;
    }

    // T may be any component that has SetSize, SetColor and SetDepth. The position is local to
    // aParent with z fixed at 0, so overlapping widgets are told apart by aDepth. The returned
    // reference lets the caller set what is special to the type, such as a sprite name or a text.
    template <typename T>
    static T& AddWidget(Transform& aParent, const char* aName, Vector2 aPosition, Vector2 aSize, Color aColor, int aDepth)
    {
        GameObject& object = GameObject::Create(aName, aParent);
        object.transform().SetLocalPosition({aPosition.x, aPosition.y, 0.0f});
        T& widget = object.AddComponent<T>();
        widget.SetSize(aSize);
        widget.SetColor(aColor);
        widget.SetDepth(aDepth);
        return widget;
    }

    /// A rounded panel near the top with a ring, two thirds filled, and a label beside it.
    static void BuildUi()
    {
        GameObject& rootObject = GameObject::Create("UIRoot");
        rootObject.AddComponent<UIRoot>();
        Transform& root = rootObject.transform();
        AddWidget<UISprite>(root, "Panel", {0.0f, 640.0f}, {720.0f, 240.0f}, {0.12f, 0.16f, 0.26f, 0.85f}, 0).SetSpriteName("panel");
        AddWidget<UISprite>(root, "RingBack", {-230.0f, 640.0f}, {170.0f, 170.0f}, {0.4f, 0.42f, 0.48f, 1.0f}, 1)
            .SetSpriteName("ring");
        // Same place and size as RingBack but one depth higher, so the grey ring shows where the
        // fill leaves off.
        auto& fill = AddWidget<UISprite>(root, "RingFill", {-230.0f, 640.0f}, {170.0f, 170.0f}, {1.0f, 0.78f, 0.2f, 1.0f}, 2);
        fill.SetSpriteName("ring");
        fill.SetType(UISpriteType::Filled);
        fill.SetFillDirection(UIFillDirection::Radial360);
        // Of the full turn, 0.65 is 234 degrees, which puts the end of the fill at a slant where a
        // change in the radial edge is easy to see.
        fill.SetFillAmount(0.65f);
        auto& label = AddWidget<UILabel>(root, "Label", {90.0f, 640.0f}, {420.0f, 140.0f}, Color::white(), 3);
        label.SetFontSize(80);
        label.SetText("Harvest 1250");
        // The icon set on a plate, and an outlined label over the grass.
        AddWidget<UISprite>(root, "IconPlate", {0.0f, -620.0f}, {720.0f, 200.0f}, {0.16f, 0.2f, 0.3f, 0.88f}, 0).SetSpriteName("plate");
        AddWidget<UISprite>(root, "Coin", {-220.0f, -620.0f}, {150.0f, 150.0f}, {1.0f, 0.78f, 0.24f, 1.0f}, 1).SetSpriteName("coin");
        AddWidget<UISprite>(root, "Drop", {0.0f, -620.0f}, {150.0f, 150.0f}, {1.0f, 0.54f, 0.31f, 1.0f}, 1).SetSpriteName("icon_drop");
        AddWidget<UISprite>(root, "Lock", {220.0f, -620.0f}, {150.0f, 150.0f}, {0.9f, 0.9f, 0.92f, 1.0f}, 1).SetSpriteName("lock");
        // This label covers y from -370 to -230, clear of the plate, whose top is at -520, so its
        // outline is drawn against the stage itself.
        auto& gain = AddWidget<UILabel>(root, "Gain", {0.0f, -300.0f}, {420.0f, 140.0f}, {1.0f, 0.95f, 0.46f, 1.0f}, 3);
        gain.SetFontSize(90);
        gain.SetOutline(1.0f);
        gain.SetText("+$30");
    }

    // Each call also steps the world by a sixtieth of a second before rendering, so two calls give
    // two successive frames and not one frame read twice.
    Image Draw() { return RenderTest::DrawFrame(world, *gl); }

    // Built with the fixture, before SetUp runs, because the objects created there need a world to
    // live in.
    World world;
    // Borrowed from the process-wide instance, never deleted here. Null means SetUp skipped.
    RenderTest::OffscreenGl* gl = nullptr;
    RenderLighting savedLighting;
};

} // namespace

// The size is asserted first, so a wrong resolution is reported as such and not as a picture full
// of off pixels.
TEST_F(GoldenScreenshotTest, TheSampleStageMatchesItsGoldenPicture)
{
    const Image image = Draw();
    ASSERT_EQ(image.width, kGoldenWidth);
    ASSERT_EQ(image.height, kGoldenHeight);
    EXPECT_TRUE(RenderTest::MatchesGolden(image, GoldenPath("SampleStage")));
}

// The tolerance is 0 here, unlike in the golden comparison: on one machine and context the second
// frame must be bit for bit the first. State left over from a frame, or anything that moves with
// the world step, would show up as a difference.
TEST_F(GoldenScreenshotTest, DrawingTheSameStageAgainGivesTheSamePixels)
{
    const Image first = Draw();
    const Image second = Draw();
    ASSERT_EQ(first.pixels.size(), second.pixels.size());
    EXPECT_EQ(RenderTest::CompareImages(first, second, 0).largestChannelDifference, 0);
}

namespace {

/// A 20 x 10 picture, black on the left of x = 10 and white from it on.
Image HalfWhite(int aEdge = 10)
{
    Image image;
    image.width = 20;
    image.height = 10;
    // Width times height, 20 x 10, stored row by row; the index y * width + x below relies on
    // this.
    image.pixels.resize(200);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<size_t>(y * image.width + x)] = x < aEdge ? Rgba8{0, 0, 0, 255} : Rgba8{255, 255, 255, 255};
    return image;
}

// Fills a half-open rectangle: aX1 and aY1 are not painted. So 3, 3, 4, 4 is a single pixel and
// 12, 2, 16, 6 is a block of 4 x 4 = 16. The rectangle must lie within the picture, as the indices
// are not clamped.
void Paint(Image& aImage, int aX0, int aY0, int aX1, int aY1, Rgba8 aColor)
{
    for (int y = aY0; y < aY1; ++y)
        for (int x = aX0; x < aX1; ++x)
            aImage.pixels[static_cast<size_t>(y * aImage.width + x)] = aColor;
}

// The picture is held as a function so that it is built when the test runs, not when the cases are
// registered. The name becomes part of the test's name, so it must be unique and made of letters
// and digits.
struct DifferenceCase {
    const char* name;
    std::function<Image()> actual;
    int offPixels;
};

class GoldenImageCompareTest : public testing::TestWithParam<DifferenceCase> {};

} // namespace

// The second picture is the plain half-white one in each case, and 8 is the largest channel
// difference still let through. A shift of the edge by one column costs nothing, but a shift by
// two counts both columns in full, 2 x 10 = 20, not just the one beyond the slack.
TEST_P(GoldenImageCompareTest, CountsOnlyPixelsBeyondTheToleranceAndTheOnePixelSlack)
{
    const Image golden = HalfWhite();
    EXPECT_EQ(RenderTest::CompareImages(GetParam().actual(), golden, 8).offPixels, GetParam().offPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoldenImageCompareTest,
    testing::Values(DifferenceCase{"TheSamePicture", [] { return HalfWhite(); }, 0},
                    DifferenceCase{"EveryPixelWithinTheTolerance",
                                   [] {
                                       Image image = HalfWhite();
                                       // Black becomes 8 and white 247, each exactly 8 away, which
                                       // pins the tolerance as inclusive.
                                       for (Rgba8& pixel : image.pixels)
                                           pixel = pixel.r == 0 ? Rgba8{8, 8, 8, 255} : Rgba8{247, 247, 247, 255};
                                       return image;
                                   },
                                   0},
                    DifferenceCase{"TheEdgeOnePixelOver", [] { return HalfWhite(11); }, 0},
                    DifferenceCase{"TheEdgeTwoPixelsOver", [] { return HalfWhite(12); }, 20},
                    DifferenceCase{"OnePixelJustBeyondTheTolerance",
                                   [] {
                                       Image image = HalfWhite();
                                       // One step past the tolerance in the red channel alone is
                                       // enough to count the pixel. It lies well inside the black
                                       // half, so the slack at the edge cannot excuse it.
                                       Paint(image, 3, 3, 4, 4, {9, 0, 0, 255});
                                       return image;
                                   },
                                   1},
                    DifferenceCase{"ABlockRecoloured",
                                   [] {
                                       Image image = HalfWhite();
                                       // Red occurs nowhere in the golden picture, so no neighbour
                                       // can match and all 16 pixels count.
                                       Paint(image, 12, 2, 16, 6, {255, 0, 0, 255});
                                       return image;
                                   },
                                   16},
                    DifferenceCase{"AThinLineAdded",
                                   [] {
                                       Image image = HalfWhite();
                                       // A line one pixel wide over all ten rows. It must count in
                                       // full: the slack forgives an edge that moved, not a detail
                                       // that was added.
                                       Paint(image, 4, 0, 5, 10, {255, 255, 255, 255});
                                       return image;
                                   },
                                   10}),
    [](const testing::TestParamInfo<DifferenceCase>& aInfo) { return std::string(aInfo.param.name); });

// Runs the whole path through files: the golden picture is written as a PNG and read back by the
// comparison. The out folder is not made here, so the comparison has to create it.
TEST(GoldenImageFilesTest, AMismatchWritesTheFrameAndADiffAndNamesBoth)
{
    TestSupport::TempDir folder;
    const auto golden = folder / "Halves.png";
    ASSERT_TRUE(Screenshot::WritePng(golden, HalfWhite()));
    Image actual = HalfWhite();
    Paint(actual, 12, 2, 16, 6, {255, 0, 0, 255});
    const testing::AssertionResult result = RenderTest::CompareWithGolden(actual, golden, {}, folder / "out");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    // The output names are built from the golden picture's stem, Halves, so failures of different
    // pictures do not overwrite each other.
    for (const char* file : {"Halves.actual.png", "Halves.diff.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / file)) << file;
        EXPECT_NE(message.find((folder / "out" / file).string()), std::string::npos) << message;
    }
    EXPECT_NE(message.find("16 of 200 pixels"), std::string::npos) << message;
    // The same files and default tolerance accept an edge moved by one pixel, which shows that the
    // failure above came from the red block and not from the round trip through PNG.
    EXPECT_TRUE(RenderTest::CompareWithGolden(HalfWhite(11), golden, {}, folder / "out"));
}

// A golden picture that does not exist must fail rather than pass unnoticed, and the message has
// to tell the reader which file is wanted and how to make it.
TEST(GoldenImageFilesTest, AMissingGoldenPictureFailsNamingItAndTheUpdateSwitch)
{
    TestSupport::TempDir folder;
    const testing::AssertionResult result = RenderTest::CompareWithGolden(HalfWhite(), folder / "Missing.png", {}, folder / "out");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find((folder / "Missing.png").string()), std::string::npos) << message;
    EXPECT_NE(message.find("HARVESTLINE_UPDATE_GOLDEN=1"), std::string::npos) << message;
}
