// The simulator's command line: each command's defaults, its options, and a clear line
// naming the argument at fault.

#include "app/SimCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Command = SimCommandLine::Command;

// Takes a vector by value so that a test can pass a braced list. The views point at string
// literals, which outlive the call, and the qualified name inside calls the real parser instead of
// this helper.
SimCommandLine::Result Parse(std::vector<std::string_view> aArguments) { return SimCommandLine::Parse(aArguments); }

// An empty exitCode means the command should run; a set one means the program should end with that
// code. Each test therefore asserts on it before it reads the options.
TEST(SimCommandLineTest, EachCommandHasItsDefaults)
{
    const SimCommandLine::Result autoplay = Parse({"autoplay"});
    ASSERT_FALSE(autoplay.exitCode.has_value()) << autoplay.error;
    EXPECT_EQ(autoplay.options.command, Command::Autoplay);
    EXPECT_EQ(autoplay.options.seed, 1u);
    // Written as a number so that a changed default shows up here; the sweep test compares its own
    // default with the named constant instead.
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

// Between them the two commands give --seed, --minutes and --store in differing forms, while
// --fresh, --trace and --everything-unlocked are plain switches without a value.
TEST(SimCommandLineTest, OptionsTakeTheirValuesSeparateOrAfterAnEqualsSign)
{
    const SimCommandLine::Result autoplay =
        Parse({"autoplay", "--seed", "5", "--minutes=2.5", "--store", "game.sqlite", "--fresh", "--report=out.json", "--trace"});
    ASSERT_FALSE(autoplay.exitCode.has_value()) << autoplay.error;
    EXPECT_EQ(autoplay.options.seed, 5u);
    // Exact comparison works because 2.5, like the other minutes used in these tests, has an exact
    // binary form.
    EXPECT_EQ(autoplay.options.minutes, 2.5f);
    EXPECT_EQ(autoplay.options.store, "game.sqlite");
    EXPECT_TRUE(autoplay.options.isFresh);
    EXPECT_EQ(autoplay.options.report, "out.json");
    EXPECT_TRUE(autoplay.options.isTraced);

    const SimCommandLine::Result frames = Parse({"frames", "--everything-unlocked", "--minutes", "1", "--seed=3", "--store", "done.sqlite"});
    ASSERT_FALSE(frames.exitCode.has_value()) << frames.error;
    EXPECT_EQ(frames.options.store, "done.sqlite");
    EXPECT_TRUE(frames.options.isEverythingUnlocked);
    EXPECT_EQ(frames.options.minutes, 1.0f);
    EXPECT_EQ(frames.options.seed, 3u);
}

TEST(SimCommandLineTest, ASweepTakesItsSeedsFolderJobsAndVariants)
{
    // A repeated --assets adds to the list instead of replacing it, in the order given and in
    // either form: "a" and then "b".
    const SimCommandLine::Result sweep =
        Parse({"sweep", "--seeds", "3-12", "--out=runs", "--jobs", "4", "--assets", "a", "--assets=b", "--minutes", "20", "--rerun"});
    ASSERT_FALSE(sweep.exitCode.has_value()) << sweep.error;
    EXPECT_EQ(sweep.options.command, Command::Sweep);
    EXPECT_EQ(sweep.options.firstSeed, 3u);
    EXPECT_EQ(sweep.options.lastSeed, 12u);
    EXPECT_EQ(sweep.options.out, "runs");
    EXPECT_EQ(sweep.options.jobs, 4);
    EXPECT_EQ(sweep.options.variants, (std::vector<std::filesystem::path>{"a", "b"}));
    EXPECT_EQ(sweep.options.minutes, 20.0f);
    EXPECT_TRUE(sweep.options.isRerun);

    // A single number is a range of one seed: "7" gives 7 as both first and last.
    const SimCommandLine::Result defaults = Parse({"sweep", "--seeds", "7", "--out", "runs"});
    ASSERT_FALSE(defaults.exitCode.has_value()) << defaults.error;
    EXPECT_EQ(defaults.options.firstSeed, 7u);
    EXPECT_EQ(defaults.options.lastSeed, 7u);
    // Just the lower bound is fixed, which leaves the default number of jobs free to vary.
    EXPECT_GE(defaults.options.jobs, 1);
    EXPECT_EQ(defaults.options.minutes, SimCommandLine::kDefaultAutoplayMinutes);
    EXPECT_TRUE(defaults.options.variants.empty());
}

TEST(SimCommandLineTest, HelpAndVersionGoToTheOutputAndEndAtOnce)
{
    // Help is asked for with and without a command; in both cases it ends the program instead of
    // starting a game.
    for (const std::vector<std::string_view>& arguments : {std::vector<std::string_view>{"--help"}, {"autoplay", "--help"}}) {
        const SimCommandLine::Result help = Parse(arguments);
        // An empty optional never equals 0, so this also proves that an exit code was set.
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.output.find("harvestline-sim autoplay"), std::string::npos);
        EXPECT_TRUE(help.error.empty());
    }
    const SimCommandLine::Result version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The whole text is compared, closing newline included, with the version the build passes in.
    EXPECT_EQ(version.output, std::string("harvestline-sim ") + HARVESTLINE_VERSION + "\n");
}

// Each row pairs a command line with a part of the expected message. The part is searched for, so
// a row may give just the piece that matters, such as the rejected value.
TEST(SimCommandLineTest, ABadArgumentEndsWithALineNamingIt)
{
    // Several rows sit at or beyond a limit: 0 for --minutes and --jobs, "5-1" with its ends
    // swapped, and "1-200000", which asks for 200000 seeds where 100000 are allowed.
    const struct {
        std::vector<std::string_view> arguments;
        const char* message;
    } cases[] = {
        {{}, "a command is needed: autoplay, frames or sweep"},
        {{"--seed", "3"}, "a command is needed"},
        {{"play"}, "unknown argument \"play\""},
        {{"autoplay", "--minutes", "0"}, "--minutes needs a number above 0 and at most 10000, got \"0\""},
        {{"autoplay", "--minutes=ten"}, "got \"ten\""},
        {{"autoplay", "--seed", "-1"}, "--seed needs a whole number"},
        {{"autoplay", "--store"}, "--store needs a value"},
        {{"autoplay", "--report="}, "--report needs a file path, got \"\""},
        {{"autoplay", "--everything-unlocked"}, "--everything-unlocked belongs to the frames command"},
        {{"sweep", "--store", "x.sqlite"}, "--store belongs to the autoplay command"},
        {{"frames", "--fresh"}, "--fresh belongs to the autoplay command"},
        {{"autoplay", "--fresh=1"}, "unknown argument \"--fresh=1\""},
        {{"sweep", "--out", "d"}, "sweep needs --seeds A-B"},
        {{"sweep", "--seeds", "1-5"}, "sweep needs --out DIR"},
        {{"sweep", "--seeds", "5-1", "--out", "d"}, "--seeds needs a range A-B of whole numbers with A <= B, got \"5-1\""},
        {{"sweep", "--seeds", "1-x", "--out", "d"}, "got \"1-x\""},
        {{"sweep", "--seeds", "1-200000", "--out", "d"}, "--seeds covers at most 100000 seeds"},
        {{"sweep", "--seeds", "1-2", "--jobs", "0", "--out", "d"}, "--jobs needs a whole number from 1 to 256, got \"0\""},
        {{"sweep", "--seeds", "1-2", "--out", "d", "--assets="}, "--assets needs a folder path"},
        {{"autoplay", "--seeds", "1-2"}, "--seeds belongs to the sweep command"},
        {{"frames", "--jobs", "2"}, "--jobs belongs to the sweep command"},
    };
    for (const auto& entry : cases) {
        const SimCommandLine::Result result = Parse(entry.arguments);
        // Code 2 sets a wrong command line apart from the 0 of --help and --version.
        EXPECT_EQ(result.exitCode, 2) << entry.message;
        EXPECT_NE(result.error.find(entry.message), std::string::npos) << result.error;
        EXPECT_TRUE(result.error.starts_with("harvestline-sim: ")) << result.error;
    }
}

} // namespace
