/*
 * Checks how a window's place and settings travel through a JSON file and onto the displays
 * attached at the time. The first group covers the file: its location, a save and load round trip,
 * defaults for absent settings, and the difference between a missing and a malformed file. The
 * second covers geometry: shaping a first window and fitting a remembered one. Environment
 * variables and display lists are passed in, so these results don't depend on the machine's own.
 */
#include "platform/log/LogConsole.h"
#include "platform/window/WindowPlacement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <map>

using namespace Engine;

namespace {

Application::EnvironmentLookup Environment(std::map<std::string, std::string> aValues)
{
    // The map moves into the closure, so the lookup stays valid after this function returns. The
    // key is copied into a std::string because a map with the default comparator can't be searched
    // by string_view.
    return [values = std::move(aValues)](std::string_view aName) -> std::optional<std::string> {
        const auto found = values.find(std::string(aName));
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

TEST(WindowPlacementTest, TheFileLivesInTheUsersConfigFolder)
{
    EXPECT_EQ(WindowPlacement::DefaultPath(Environment({{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/u"}})),
              "/cfg/harvestline/window.json");
    // A relative XDG_CONFIG_HOME is passed over as if unset, and the path is built from HOME
    // instead.
    EXPECT_EQ(WindowPlacement::DefaultPath(Environment({{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}})),
              "/home/u/.config/harvestline/window.json");
    EXPECT_EQ(WindowPlacement::DefaultPath(Environment({{"HOME", "/home/u"}})), "/home/u/.config/harvestline/window.json");
    EXPECT_TRUE(WindowPlacement::DefaultPath(Environment({})).empty());
}

TEST(WindowPlacementTest, ASavedPlacementReadsBackTheSame)
{
    TestSupport::TempDir folder;
    // The test doesn't create the inner folder, so Save has to cope with a parent that may not
    // exist yet.
    const auto path = folder / "harvestline" / "window.json";
    WindowPlacement placement;
    placement.hasPosition = true;
    placement.x = 120;
    placement.y = -40;
    placement.width = 700;
    placement.height = 1400;
    placement.isFullscreen = true;
    placement.uiScale = 1.25f;
    placement.masterVolume = 0.3f;
    ASSERT_TRUE(placement.Save(path));
    const auto loaded = WindowPlacement::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->hasPosition);
    EXPECT_EQ(loaded->x, 120);
    EXPECT_EQ(loaded->y, -40);
    EXPECT_EQ(loaded->width, 700);
    EXPECT_EQ(loaded->height, 1400);
    EXPECT_TRUE(loaded->isFullscreen);
    EXPECT_FLOAT_EQ(loaded->uiScale, 1.25f);
    EXPECT_FLOAT_EQ(loaded->masterVolume, 0.3f);
}

TEST(WindowPlacementTest, AFileWithoutTheSettingsChoicesKeepsTheirDefaults)
{
    TestSupport::TempDir folder;
    const auto path = folder / "window.json";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load opens the file.
    std::ofstream(path) << R"({"width": 500, "height": 900, "fullscreen": false})";
    const auto loaded = WindowPlacement::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FLOAT_EQ(loaded->uiScale, 1.0f);
    EXPECT_FLOAT_EQ(loaded->masterVolume, 1.0f);
}

TEST(WindowPlacementTest, AMissingFileIsNoPlacementAndNoComplaint)
{
    TestSupport::TempDir folder;
    ScopedLogCapture log;
    EXPECT_FALSE(WindowPlacement::Load(folder / "window.json").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(WindowPlacementTest, ABadFileIsAWarningNamingItAndTheDefaultPlacement)
{
    // With 100000 nested arrays, a parser that recursed once per bracket without a limit could
    // exhaust the stack; Load must return and warn instead.
    const std::string deep = R"({"width": 500, "height": 900, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Each text breaks one rule: valid JSON, numeric sizes, a width above zero, a real boolean for
    // fullscreen, numbers within range, bounded nesting, and limits on uiScale and masterVolume.
    const std::string contents[] = {"not json", R"({"width": "wide", "height": 10})", R"({"width": 0, "height": 10})",
                                    R"({"width": 500, "height": 900, "fullscreen": 1})", R"({"width": 1e400, "height": 900})", deep,
                                    R"({"width": 500, "height": 900, "uiScale": 9})",
                                    R"({"width": 500, "height": 900, "masterVolume": "loud"})",
                                    R"({"width": 500, "height": 900, "masterVolume": -0.5})"};
    TestSupport::TempDir folder;
    const auto path = folder / "window.json";
    for (const std::string& text : contents) {
        std::ofstream(path) << text;
        // A new capture for each text means that every bad file must produce its own warning.
        ScopedLogCapture log;
        EXPECT_FALSE(WindowPlacement::Load(path).has_value()) << text.substr(0, 60);
        EXPECT_TRUE(log.Contains(LogChannel::Warning, path.string())) << text.substr(0, 60);
    }
}

} // namespace

namespace {

using Area = WindowPlacement::DisplayArea;

WindowPlacement Placed(int aX, int aY, int aWidth, int aHeight)
{
    WindowPlacement placement;
    placement.hasPosition = true;
    placement.x = aX;
    placement.y = aY;
    placement.width = aWidth;
    placement.height = aHeight;
    return placement;
}

TEST(WindowPlacementTest, TheFirstWindowKeepsItsPortraitShapeWithinTheUsableArea)
{
    struct Case {
        Area area;
        int width, height, x, y;
    };
    // The height is 90% of the usable height unless the width would then pass 90% of the usable
    // width. First row: 1050 * 0.9 = 945 high, 945 * 540 / 1170 = 436 wide, centred at x = (1920 -
    // 436) / 2 = 742. Last row: 2700 high would need 1246 wide, so 600 * 0.9 = 540 decides and the
    // height is 1170.
    const Case cases[] = {
        {{0, 0, 1920, 1050}, 436, 945, 742, 52},       // 1080p less a task bar: smaller than 540 x 1170
        {{0, 27, 2560, 1413}, 586, 1271, 987, 98},     // a taller screen: larger
        {{1920, 0, 1080, 1920}, 797, 1728, 2061, 96},  // a portrait screen right of the primary
        {{0, 0, 600, 3000}, 540, 1170, 30, 915},       // narrow: the width decides
    };
    for (const Case& aCase : cases) {
        const WindowPlacement first = WindowPlacement::FirstOn(aCase.area, 540, 1170);
        EXPECT_EQ(first.width, aCase.width) << aCase.area.height;
        EXPECT_EQ(first.height, aCase.height) << aCase.area.height;
        EXPECT_NEAR(static_cast<float>(first.width) / static_cast<float>(first.height), 540.0f / 1170.0f, 0.005f);
        EXPECT_TRUE(first.hasPosition);
        EXPECT_EQ(first.x, aCase.x);
        EXPECT_EQ(first.y, aCase.y);
    }
}

TEST(WindowPlacementTest, ARememberedPlacementIsFittedToTheDisplaysPresentNow)
{
    const Area displays[] = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlacement remembered;
        WindowPlacement expected;
    };
    // Size is settled before position. Too tall: 1170 shrinks to 1050 and the width follows, 540 *
    // 1050 / 1170 = 484. Off the bottom: y becomes 1050 - 900 = 150. The second display ends at
    // 1920 + 1280 = 3200, so x becomes 3200 - 400 = 2800.
    const Case cases[] = {
        {"fits: unchanged", Placed(100, 50, 540, 900), Placed(100, 50, 540, 900)},
        {"too tall: shrunk, shape kept", Placed(100, 0, 540, 1170), Placed(100, 0, 484, 1050)},
        {"hangs off the bottom: moved up", Placed(100, 500, 540, 900), Placed(100, 150, 540, 900)},
        {"on the second display", Placed(2000, 100, 400, 800), Placed(2000, 100, 400, 800)},
        {"off the second's right edge", Placed(2900, 100, 400, 800), Placed(2800, 100, 400, 800)},
        {"its display is gone: centred on the primary", Placed(5000, 2000, 540, 900), Placed(690, 75, 540, 900)},
    };
    for (const Case& aCase : cases) {
        const WindowPlacement fitted = aCase.remembered.FittedTo(displays);
        EXPECT_EQ(fitted.x, aCase.expected.x) << aCase.name;
        EXPECT_EQ(fitted.y, aCase.expected.y) << aCase.name;
        EXPECT_EQ(fitted.width, aCase.expected.width) << aCase.name;
        EXPECT_EQ(fitted.height, aCase.expected.height) << aCase.name;
        EXPECT_TRUE(fitted.hasPosition) << aCase.name;
    }
    const WindowPlacement alone = Placed(5000, 5000, 700, 700);
    EXPECT_EQ(alone.FittedTo({}).x, 5000) << "no displays known: left alone";
}

} // namespace
