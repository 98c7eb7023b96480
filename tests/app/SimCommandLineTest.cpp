// The simulator's command line: each command's defaults, its options, and a clear line
// naming the argument at fault.

#include "app/SimCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Command = SimCommandLine::Command;

SimCommandLine::Result Parse(std::vector<std::string_view> aArguments) { return SimCommandLine::Parse(aArguments); }

TEST(SimCommandLineTest, EachCommandHasItsDefaults)
{
    const SimCommandLine::Result autoplay = Parse({"autoplay"});
    ASSERT_FALSE(autoplay.exitCode.has_value()) << autoplay.error;
    EXPECT_EQ(autoplay.options.command, Command::Autoplay);
    EXPECT_EQ(autoplay.options.seed, 1u);
    EXPECT_EQ(autoplay.options.minutes, 90.0f);
    EXPECT_TRUE(autoplay.options.store.empty());
    EXPECT_TRUE(autoplay.options.report.empty());
    EXPECT_FALSE(autoplay.options.isFresh);

    const SimCommandLine::Result frames = Parse({"frames"});
    ASSERT_FALSE(frames.exitCode.has_value()) << frames.error;
    EXPECT_EQ(frames.options.command, Command::Frames);
    EXPECT_EQ(frames.options.minutes, SimCommandLine::kDefaultFramesMinutes);
    EXPECT_FALSE(frames.options.isEverythingUnlocked);
}

TEST(SimCommandLineTest, OptionsTakeTheirValuesSeparateOrAfterAnEqualsSign)
{
    const SimCommandLine::Result autoplay =
        Parse({"autoplay", "--seed", "5", "--minutes=2.5", "--store", "game.sqlite", "--fresh", "--report=out.json", "--trace"});
    ASSERT_FALSE(autoplay.exitCode.has_value()) << autoplay.error;
    EXPECT_EQ(autoplay.options.seed, 5u);
    EXPECT_EQ(autoplay.options.minutes, 2.5f);
    EXPECT_EQ(autoplay.options.store, "game.sqlite");
    EXPECT_TRUE(autoplay.options.isFresh);
    EXPECT_EQ(autoplay.options.report, "out.json");
    EXPECT_TRUE(autoplay.options.isTraced);

    const SimCommandLine::Result frames = Parse({"frames", "--everything-unlocked", "--minutes", "1", "--seed=3"});
    ASSERT_FALSE(frames.exitCode.has_value()) << frames.error;
    EXPECT_TRUE(frames.options.isEverythingUnlocked);
    EXPECT_EQ(frames.options.minutes, 1.0f);
    EXPECT_EQ(frames.options.seed, 3u);
}

TEST(SimCommandLineTest, HelpAndVersionGoToTheOutputAndEndAtOnce)
{
    for (const std::vector<std::string_view>& arguments : {std::vector<std::string_view>{"--help"}, {"autoplay", "--help"}}) {
        const SimCommandLine::Result help = Parse(arguments);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.output.find("harvestline-sim autoplay"), std::string::npos);
        EXPECT_TRUE(help.error.empty());
    }
    const SimCommandLine::Result version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("harvestline-sim ") + HARVESTLINE_VERSION + "\n");
}

TEST(SimCommandLineTest, ABadArgumentEndsWithALineNamingIt)
{
    const struct {
        std::vector<std::string_view> arguments;
        const char* message;
    } cases[] = {
        {{}, "a command is needed: autoplay or frames"},
        {{"--seed", "3"}, "a command is needed"},
        {{"play"}, "unknown argument \"play\""},
        {{"autoplay", "--minutes", "0"}, "--minutes needs a number above 0 and at most 10000, got \"0\""},
        {{"autoplay", "--minutes=ten"}, "got \"ten\""},
        {{"autoplay", "--seed", "-1"}, "--seed needs a whole number"},
        {{"autoplay", "--store"}, "--store needs a value"},
        {{"autoplay", "--report="}, "--report needs a file path, got \"\""},
        {{"autoplay", "--everything-unlocked"}, "--everything-unlocked belongs to the frames command"},
        {{"frames", "--store", "x.sqlite"}, "--store belongs to the autoplay command"},
        {{"frames", "--fresh"}, "--fresh belongs to the autoplay command"},
        {{"autoplay", "--fresh=1"}, "unknown argument \"--fresh=1\""},
    };
    for (const auto& entry : cases) {
        const SimCommandLine::Result result = Parse(entry.arguments);
        EXPECT_EQ(result.exitCode, 2) << entry.message;
        EXPECT_NE(result.error.find(entry.message), std::string::npos) << result.error;
        EXPECT_TRUE(result.error.starts_with("harvestline-sim: ")) << result.error;
    }
}

} // namespace
