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
    ASSERT_TRUE(placement.Save(path));
    const auto loaded = WindowPlacement::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->hasPosition);
    EXPECT_EQ(loaded->x, 120);
    EXPECT_EQ(loaded->y, -40);
    EXPECT_EQ(loaded->width, 700);
    EXPECT_EQ(loaded->height, 1400);
    EXPECT_TRUE(loaded->isFullscreen);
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
    const std::string deep = R"({"width": 500, "height": 900, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string contents[] = {"not json", R"({"width": "wide", "height": 10})", R"({"width": 0, "height": 10})",
                                    R"({"width": 500, "height": 900, "fullscreen": 1})", R"({"width": 1e400, "height": 900})", deep};
    TestSupport::TempDir folder;
    const auto path = folder / "window.json";
    for (const std::string& text : contents) {
        std::ofstream(path) << text;
        ScopedLogCapture log;
        EXPECT_FALSE(WindowPlacement::Load(path).has_value()) << text.substr(0, 60);
        EXPECT_TRUE(log.Contains(LogChannel::Warning, path.string())) << text.substr(0, 60);
    }
}

} // namespace
