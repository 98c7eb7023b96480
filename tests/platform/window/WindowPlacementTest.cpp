#include "platform/log/LogConsole.h"
#include "platform/window/WindowPlacement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace Engine;

namespace {

Application::EnvironmentLookup Environment(std::map<std::string, std::string> aValues)
{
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
    EXPECT_EQ(WindowPlacement::DefaultPath(Environment({{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}})),
              "/home/u/.config/harvestline/window.json");
    EXPECT_EQ(WindowPlacement::DefaultPath(Environment({{"HOME", "/home/u"}})), "/home/u/.config/harvestline/window.json");
    EXPECT_TRUE(WindowPlacement::DefaultPath(Environment({})).empty());
}

TEST(WindowPlacementTest, ASavedPlacementReadsBackTheSame)
{
    TestSupport::TempDir folder;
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
    const char* contents[] = {"not json", R"({"width": "wide", "height": 10})", R"({"width": 0, "height": 10})",
                              R"({"width": 500, "height": 900, "fullscreen": 1})",
                              R"({"width": 500, "height": 900, "uiScale": 9})",
                              R"({"width": 500, "height": 900, "masterVolume": "loud"})",
                              R"({"width": 500, "height": 900, "masterVolume": -0.5})"};
    TestSupport::TempDir folder;
    const auto path = folder / "window.json";
    for (const char* text : contents) {
        std::ofstream(path) << text;
        ScopedLogCapture log;
        EXPECT_FALSE(WindowPlacement::Load(path).has_value()) << text;
        EXPECT_TRUE(log.Contains(LogChannel::Warning, path.string())) << text;
    }
}

} // namespace
