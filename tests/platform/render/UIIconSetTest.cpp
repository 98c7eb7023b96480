/*
 * Checks the icon table first as data and then as pixels. The data test walks the table and looks
 * each entry up again by its name. The drawing tests share a fixture: DrawSheet places plates and
 * icons through CellCentre, steps the world, renders and captures the frame into image, and
 * CellSamples reads image back through the same CellCentre, so drawing and reading agree on the
 * layout. CellSamples therefore has meaning only after DrawSheet has filled image.
 */
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UIIconSet.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "tests/platform/render/OffscreenGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace Engine;

namespace {

TEST(UIIconSetTest, IconsHaveUniqueNamesAndPartsInsideTheirSprite)
{
    // A name already in the set makes insert report false, so a duplicate fails at its second
    // appearance. The expectations are non-fatal, so one run reports every bad entry.
    std::set<std::string_view> names;
    for (const UIIcon& icon : UIIconSet::All()) {
        EXPECT_TRUE(names.insert(icon.name).second) << icon.name;
        EXPECT_FALSE(icon.parts.empty()) << icon.name;
        // Comparing addresses proves that the lookup leads to this very entry's parts, not to
        // another list with equal contents.
        EXPECT_EQ(UIIconSet::Find(icon.name).data(), icon.parts.data()) << icon.name;
        for (const UIIconPart& part : icon.parts) {
            // A part's centre within the sprite and its size at most the sprite's: a typo in
            // a coordinate shows as a shape off its badge.
            EXPECT_TRUE(part.x >= 0.0f && part.x <= 1.0f && part.y >= 0.0f && part.y <= 1.0f) << icon.name;
            EXPECT_TRUE(part.width > 0.0f && part.width <= 1.0f && part.height > 0.0f && part.height <= 1.0f) << icon.name;
        }
    }
    EXPECT_TRUE(UIIconSet::Find("panel").empty());
    EXPECT_TRUE(UIIconSet::Find("").empty());
}

/// Every icon of a name group drawn white on a dark plate, one per cell of a grid on the
/// 540 x 1170 offscreen frame, and the cells read back.
class UIIconSheetTest : public testing::Test {
protected:
    // The plate (148), the icon (120) and the sampled area (120) are all derived from this pitch,
    // so changing it moves drawing and reading together.
    static constexpr float kCell = 160.0f; ///< UI units
    static constexpr int kColumns = 5;

    void SetUp() override
    {
        REQUIRE_OFFSCREEN_GL();
        gl = &RenderTest::OffscreenGl::Get();
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.SetTag(std::string(Camera::kMainCameraTag));
        cameraObject.AddComponent<Camera>().SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        root = &GameObject::Create("UIRoot").AddComponent<UIRoot>();
    }
    void TearDown() override { Screen::Reset(); }

    // Columns are centred on x = 0 and rows run downwards from y = 700. Index 7 is column 2 of row
    // 1, which gives (0, 540).
    Vector2 CellCentre(size_t aIndex) const
    {
        const float column = static_cast<float>(aIndex % kColumns) - (kColumns - 1) * 0.5f;
        const float row = static_cast<float>(aIndex / kColumns);
        return {column * kCell, 700.0f - row * kCell};
    }

    // The name serves both as the object's name and as the sprite to show, so all plates share one
    // object name and are told apart by position alone.
    UISprite& AddSprite(const std::string& aName, Vector2 aPosition, float aSize, Color aColor, int aDepth)
    {
        GameObject& object = GameObject::Create(aName, root->transform());
        object.transform().SetLocalPosition({aPosition.x, aPosition.y, 0.0f});
        UISprite& sprite = object.AddComponent<UISprite>();
        sprite.SetSpriteName(aName);
        sprite.SetSize({aSize, aSize});
        sprite.SetColor(aColor);
        sprite.SetDepth(aDepth);
        return sprite;
    }

    /// Draws the named icons in aColor, one per cell, and reads the frame back.
    void DrawSheet(const std::vector<std::string_view>& aNames, Color aColor, const char* aKeptAs)
    {
        // Depth 0 for the plate and 1 for the icon puts the icon in front. The plate's 148 units
        // leave 14 visible on each side of the 120 unit icon.
        for (size_t i = 0; i < aNames.size(); ++i) {
            AddSprite("plate", CellCentre(i), kCell - 12.0f, {0.16f, 0.2f, 0.3f, 1.0f}, 0);
            AddSprite(std::string(aNames[i]), CellCentre(i), kCell - 40.0f, aColor, 1);
        }
        // The new sprites get one world step before the frame is rendered, and the capture has to
        // follow the render, since it reads what was drawn.
        world.Step(1.0f / 60.0f);
        gl->renderer->Render();
        ASSERT_TRUE(Screenshot::Capture(image));
        // Keeping the picture is optional and has no part in the verdict: an unset or empty
        // variable skips it, and the result of the write is not checked.
        if (const char* keep = std::getenv("HARVESTLINE_SCREENSHOT_DIR"); keep != nullptr && *keep != '\0')
            Screenshot::WritePng(std::filesystem::path(keep) / aKeptAs, SheetOnly(aNames.size()));
    }

    /// The rows of the frame that hold the sheet's cells (rows are stored from the bottom).
    Image SheetOnly(size_t aCells) const
    {
        // Rounds up to whole rows: 20 cells give 24 / 5 = 4 rows and 15 give 19 / 5 = 3. At least
        // one cell is needed, because rows - 1 is unsigned.
        const size_t rows = (aCells + kColumns - 1) / kColumns;
        const Vector2 top = root->UIToScreen(CellCentre(0) + Vector2{0.0f, kCell * 0.5f});
        const Vector2 bottom = root->UIToScreen(CellCentre((rows - 1) * kColumns) - Vector2{0.0f, kCell * 0.5f});
        // Because rows are stored bottom first, the lower edge gives the first row. The + 1 makes
        // last an exclusive end, and clamping it to at least first keeps the height from going
        // negative.
        const int first = std::clamp(static_cast<int>(bottom.y), 0, image.height);
        const int last = std::clamp(static_cast<int>(top.y) + 1, first, image.height);
        Image sheet;
        sheet.width = image.width;
        sheet.height = last - first;
        sheet.pixels.assign(image.pixels.begin() + static_cast<std::ptrdiff_t>(first) * image.width,
                            image.pixels.begin() + static_cast<std::ptrdiff_t>(last) * image.width);
        return sheet;
    }

    /// The cell's pixels on a coarse grid (the icon's area inside its plate).
    std::vector<Rgba8> CellSamples(size_t aIndex) const
    {
        std::vector<Rgba8> samples;
        const Vector2 centre = CellCentre(aIndex);
        // Half the icon is 60 units, so the 24 steps are 5 units apart and run from -57.5 to +57.5
        // about the centre. Sampling the middle of each step keeps the points off the icon's
        // border.
        const float half = (kCell - 40.0f) * 0.5f;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const Vector2 units{centre.x - half + (static_cast<float>(x) + 0.5f) * half / 12.0f,
                                    centre.y - half + (static_cast<float>(y) + 0.5f) * half / 12.0f};
                const Vector2 pixel = root->UIToScreen(units);
                samples.push_back(image.Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
            }
        return samples;
    }

    // The plate colour 0.16, 0.2, 0.3 is about 41, 51, 77 in bytes; each channel may be off by up
    // to 11.
    static bool IsPlate(Rgba8 aPixel) { return std::abs(aPixel.r - 41) < 12 && std::abs(aPixel.g - 51) < 12 && std::abs(aPixel.b - 77) < 12; }

    // Mean over the samples of the summed red, green and blue distances, from 0 to 765. White
    // against plate gives 214 + 204 + 178 = 596 for one sample. Both lists must be non-empty and
    // equally long, as those from CellSamples are.
    static float Difference(const std::vector<Rgba8>& aLeft, const std::vector<Rgba8>& aRight)
    {
        float sum = 0.0f;
        for (size_t i = 0; i < aLeft.size(); ++i)
            sum += static_cast<float>(std::abs(aLeft[i].r - aRight[i].r) + std::abs(aLeft[i].g - aRight[i].g) +
                                      std::abs(aLeft[i].b - aRight[i].b));
        return sum / static_cast<float>(aLeft.size());
    }

    // Declared first, so the world is destroyed after the other members. The two pointers below
    // are borrowed and stay null until SetUp has run.
    World world;
    RenderTest::OffscreenGl* gl = nullptr;
    UIRoot* root = nullptr;
    Image image;
};

TEST_F(UIIconSheetTest, EveryItemTypeIconIsDrawnAndLooksUnlikeEveryOther)
{
    std::vector<std::string_view> names;
    for (const UIIcon& icon : UIIconSet::All())
        if (icon.name.starts_with("item_"))
            names.push_back(icon.name);
    // An exact count, so adding or removing an item icon means changing this number too. Twenty
    // icons fill four rows of the sheet.
    ASSERT_EQ(names.size(), 20u);
    DrawSheet(names, Color::white(), "icons-items.png");
    std::vector<std::vector<Rgba8>> cells;
    for (size_t i = 0; i < names.size(); ++i) {
        cells.push_back(CellSamples(i));
        int covered = 0;
        for (const Rgba8 pixel : cells.back())
            covered += IsPlate(pixel) ? 0 : 1;
        // Neither a speck nor a filled square.
        EXPECT_GT(covered, 24 * 24 / 5) << names[i];
        EXPECT_LT(covered, 24 * 24 * 9 / 10) << names[i];
    }
    // Two icons alike in outline and colour would differ little pixel by pixel.
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_GT(Difference(cells[i], cells[j]), 40.0f) << names[i] << " and " << names[j];
}

TEST_F(UIIconSheetTest, ShellIconsTakeTheSpritesColourAndDifferFromOneAnother)
{
    const std::vector<std::string_view> names = {
        "gear_icon",         "pause_icon",         "play_icon",          "close_icon",          "sound_on_icon",
        "sound_off_icon",    "vibration_on_icon",  "vibration_off_icon", "fullscreen_on_icon",  "fullscreen_off_icon",
        "icon_restart",      "star_icon",          "on_icon",            "smile_0_icon",        "smile_5_icon"};
    // Fails by name before anything is drawn, so a missing icon is not mistaken for one that is
    // drawn badly.
    for (const std::string_view name : names)
        ASSERT_FALSE(UIIconSet::Find(name).empty()) << name;
    DrawSheet(names, {1.0f, 0.78f, 0.24f, 1.0f}, "icons-shell.png");
    std::vector<std::vector<Rgba8>> cells;
    for (size_t i = 0; i < names.size(); ++i) {
        cells.push_back(CellSamples(i));
        int golden = 0;
        // The requested colour is about 255, 199, 61 and passes. The plate fails on red, and white
        // fails on blue, so an icon that ignored the sprite's colour would not count.
        for (const Rgba8 pixel : cells.back())
            golden += pixel.r > 200 && pixel.g > 150 && pixel.b < 120 ? 1 : 0;
        EXPECT_GT(golden, 24 * 24 / 8) << names[i];
    }
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_GT(Difference(cells[i], cells[j]), 25.0f) << names[i] << " and " << names[j];
}

} // namespace
