// The executable's command line, its store reset and its installed assets: parsed and
// applied in-process, then checked end to end on the built and the installed program.

#include "app/AssetsLocation.h"
#include "app/CommandLine.h"
#include "app/StoreReset.h"

#include "app/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Mode = CommandLine::Mode;

// Lets the tests pass a braced list. The views point at string literals, so they stay valid after
// the vector is gone.
CommandLine::Result Parse(std::vector<std::string_view> aArguments) { return CommandLine::Parse(aArguments); }

using TestSupport::ReadText;

// The temporary stream closes at the end of the statement, so the text can be read back or the
// file moved right away.
void WriteText(const std::filesystem::path& aPath, const std::string& aText) { std::ofstream(aPath) << aText; }

// --- parsing ---

TEST(CommandLineTest, NoArgumentsChooseTheAutomaticModeAndDefaults)
{
    const CommandLine::Result result = Parse({});
    // No exit code means that the program should go on and run; a value means that it should end
    // at once with that code.
    EXPECT_FALSE(result.exitCode.has_value());
    EXPECT_EQ(result.options.mode, Mode::Automatic);
    EXPECT_EQ(result.options.frames, 600);
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.isResetRequested);
    // Compared with the build's own constant, because the default differs between developer and
    // other builds.
    EXPECT_EQ(result.options.isDeveloper, CommandLine::kIsDeveloperBuild);
    EXPECT_EQ(result.options.uiScale, 1.0f);
    EXPECT_EQ(result.options.width, 0);
}

TEST(CommandLineTest, ReadsEveryOptionWithItsValueNextOrAfterAnEqualsSign)
{
    // Mixes both ways of giving a value. The seed is 2^64 - 1, the largest unsigned 64-bit number,
    // so parsing it as signed or through a double would fail here. --dev is passed so that the
    // developer flag is set in any build.
    const CommandLine::Result result =
        Parse({"--screenshot", "shot.png", "--frames=120", "--seed", "18446744073709551615", "--ui-scale=1.5",
               "--size", "720x1280", "--reset", "--dev", "--booster", "--store", "/tmp/s.sqlite"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.error;
    const CommandLine::Options& options = result.options;
    EXPECT_EQ(options.mode, Mode::Screenshot);
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_FLOAT_EQ(options.uiScale, 1.5f);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_TRUE(options.isResetRequested);
    EXPECT_TRUE(options.isBoosterAllowed);
    EXPECT_TRUE(options.hasStore);
    EXPECT_TRUE(options.isDeveloper);
}

TEST(CommandLineTest, ReadsTheAdvertAndAnalyticsStandInOptions)
{
    const CommandLine::Result result = Parse({"--no-analytics", "--ad-network", "timeout"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.error;
    EXPECT_TRUE(result.options.isAnalyticsOff);
    EXPECT_EQ(result.options.adNetwork, "timeout");
    // The same option again with an equals sign, and with another of its modes.
    EXPECT_EQ(Parse({"--ad-network=nofill"}).options.adNetwork, "nofill");
    EXPECT_FALSE(Parse({}).options.isAnalyticsOff);
    EXPECT_NE(CommandLine::HelpText().find("--ad-network MODE"), std::string::npos);
    EXPECT_NE(CommandLine::HelpText().find("--no-analytics"), std::string::npos);
}

TEST(CommandLineTest, FullscreenIsAWindowedModeAndMayBeCombinedWithWindowed)
{
    // The capital X checks that the separator between the sides may be written in either case.
    const CommandLine::Result result = Parse({"--windowed", "--fullscreen", "--size", "800X600"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.error;
    EXPECT_EQ(result.options.mode, Mode::Windowed);
    EXPECT_TRUE(result.options.isFullscreen);
    EXPECT_EQ(result.options.width, 800);
}

TEST(CommandLineTest, HelpAndVersionGoToStandardOutputAndEndAtOnce)
{
    // --help ends the parsing with code 0 although an unknown argument follows it; --bogus on its
    // own gives code 2.
    const CommandLine::Result help = Parse({"--headless", "--help", "--bogus"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: harvestline"), std::string::npos);
    for (const char* option : {"--reset", "--seed", "--ui-scale", "--size", "--screenshot", "--store"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    EXPECT_TRUE(help.error.empty());

    // The whole line is compared, including the newline, as scripts may read it.
    const CommandLine::Result version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("harvestline ") + HARVESTLINE_VERSION + "\n");
}

// One rejected command line, with a part of the message it must cause. Only a part is needed, so
// repeated cases can check just the quoted value.
struct BadArguments {
    std::vector<std::string_view> arguments;
    std::string_view expectedError;
};

TEST(CommandLineTest, BadArgumentsEndWithCodeTwoAndALineNamingThem)
{
    // Many cases sit right at a limit: 0 and 10000001 are one step outside the allowed frames, and
    // 18446744073709551616 is one more than a 64-bit seed can hold. 12x and +5 show that a number
    // must be digits from start to end. nan needs its own case because it compares false with both
    // bounds. The last two cases give options that are valid alone but clash, in either order.
    const BadArguments cases[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"shot.png"}, "unknown argument \"shot.png\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 10000000, got \"0\""},
        {{"--frames=12x"}, "got \"12x\""},
        {{"--frames", "+5"}, "got \"+5\""},
        {{"--frames", "10000001"}, "got \"10000001\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
        {{"--seed", "18446744073709551616"}, "got \"18446744073709551616\""},
        {{"--ui-scale", "0.1"}, "--ui-scale needs a number from 0.25 to 4, got \"0.1\""},
        {{"--ui-scale", "nan"}, "got \"nan\""},
        {{"--ui-scale="}, "got \"\""},
        {{"--size", "720"}, "--size needs WIDTHxHEIGHT with sides from 64 to 16384, got \"720\""},
        {{"--size", "720x"}, "got \"720x\""},
        {{"--size", "32x32"}, "got \"32x32\""},
        {{"--size", "-720x1280"}, "got \"-720x1280\""},
        {{"--screenshot="}, "--screenshot needs a file path"},
        {{"--store="}, "--store needs a file path"},
        {{"--reset=yes"}, "\"--reset\" takes no value, got \"--reset=yes\""},
        {{"--ad-network", "sometimes"}, "--ad-network needs fill, fail, timeout or nofill, got \"sometimes\""},
        {{"--no-analytics=1"}, "\"--no-analytics\" takes no value"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot cannot be combined with --headless"},
        {{"--fullscreen", "--headless"}, "--headless cannot be combined with --fullscreen"},
    };
    for (const BadArguments& bad : cases) {
        const CommandLine::Result result = Parse(bad.arguments);
        // Only labels a failure, with the first argument of the case.
        const std::string shown = bad.arguments.empty() ? "" : std::string(bad.arguments.front());
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_TRUE(result.error.starts_with("harvestline: ")) << result.error;
        EXPECT_NE(result.error.find(bad.expectedError), std::string::npos) << result.error;
        // Errors belong in the error text alone, so that standard output stays empty for whoever
        // reads it.
        EXPECT_TRUE(result.output.empty()) << shown;
    }
}

// --- store reset ---

class StoreResetTest : public testing::Test {
protected:
    TestSupport::TempDir folder;
    // Built from folder, so it must stay declared after it. The file itself does not exist until a
    // test writes it.
    std::filesystem::path store = folder / "store.sqlite";
    // 2024-02-29 13:05:09 UTC
    system_clock::time_point now = sys_days{year{2024} / February / 29} + hours{13} + minutes{5} + seconds{9};
    // Filled by the calls under test; it stays empty when there was nothing to do.
    std::string error;
};

TEST_F(StoreResetTest, StampsTheTimeInUtcSafeForFileNames)
{
    EXPECT_EQ(StoreReset::Stamp(now), "20240229T130509Z");
    // Fractions of a second are cut off and not rounded: 09.999 s still gives 09.
    EXPECT_EQ(StoreReset::Stamp(now + milliseconds{999}), "20240229T130509Z");
}

TEST_F(StoreResetTest, MovesTheStoreAndItsJournalFilesAsideTogether)
{
    // Plain text stands for the three files, as the move is judged by names and contents and no
    // database is opened.
    WriteText(store, "database");
    WriteText(folder / "store.sqlite-wal", "recent writes");
    WriteText(folder / "store.sqlite-shm", "index");

    const auto keptAs = StoreReset::SetAside(store, now, error);
    ASSERT_TRUE(keptAs.has_value()) << error;
    EXPECT_EQ(*keptAs, folder / "store.sqlite.reset-20240229T130509Z");
    EXPECT_EQ(ReadText(*keptAs), "database");
    // The -wal and -shm endings come after the stamp, not before it. SQLite looks for these files
    // under the database's name plus the ending, so the kept store can still be opened with its
    // recent writes.
    EXPECT_EQ(ReadText(folder / "store.sqlite.reset-20240229T130509Z-wal"), "recent writes");
    EXPECT_EQ(ReadText(folder / "store.sqlite.reset-20240229T130509Z-shm"), "index");
    for (const char* gone : {"store.sqlite", "store.sqlite-wal", "store.sqlite-shm"})
        EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
}

TEST_F(StoreResetTest, NeverOverwritesAStoreKeptEarlier)
{
    // The same time is used for all three resets, so the stamps collide on purpose. The first name
    // has no number and the later ones get -2 and -3.
    WriteText(store, "first");
    ASSERT_TRUE(StoreReset::SetAside(store, now, error).has_value());
    WriteText(store, "second");
    ASSERT_TRUE(StoreReset::SetAside(store, now, error).has_value());
    WriteText(store, "third");
    const auto third = StoreReset::SetAside(store, now, error);

    ASSERT_TRUE(third.has_value()) << error;
    EXPECT_EQ(*third, folder / "store.sqlite.reset-20240229T130509Z-3");
    EXPECT_EQ(ReadText(folder / "store.sqlite.reset-20240229T130509Z"), "first");
    EXPECT_EQ(ReadText(folder / "store.sqlite.reset-20240229T130509Z-2"), "second");
    EXPECT_EQ(ReadText(*third), "third");
}

TEST_F(StoreResetTest, AMissingOrInMemoryStoreHasNothingToSetAside)
{
    // No result together with an empty error means that there was nothing to move; a caller can
    // tell this from a failed move by the error text.
    EXPECT_FALSE(StoreReset::SetAside(store, now, error).has_value());
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(StoreReset::SetAside({}, now, error).has_value());
    EXPECT_TRUE(error.empty());
}

// --- installed assets ---

TEST(AssetsLocationTest, TheInstalledFolderIsBesideTheProgramsFolder)
{
    // The folder is found from the program's path: up from bin to the prefix, then down into
    // share. The second path must come out without its dots, since path comparison goes element by
    // element and does not resolve them.
    EXPECT_EQ(AssetsLocation::InstalledFolder("/opt/game/bin/harvestline"), "/opt/game/share/harvestline/assets");
    EXPECT_EQ(AssetsLocation::InstalledFolder("/usr/local/bin/../bin/harvestline"),
              "/usr/local/share/harvestline/assets");
}

TEST(AssetsLocationTest, ChoosesTheInstalledFolderOnlyWhenItExistsAndNoOverrideIsSet)
{
    TestSupport::TempDir prefix;
    const std::filesystem::path executable = prefix / "bin" / "harvestline";
    // Nothing is installed under the prefix yet. The program file is never created either, so the
    // choice rests on the assets folder alone.
    EXPECT_FALSE(AssetsLocation::Choose(false, executable).has_value());

    std::filesystem::create_directories(prefix / "share" / "harvestline" / "assets");
    EXPECT_EQ(AssetsLocation::Choose(false, executable), prefix / "share" / "harvestline" / "assets");
    // With an override set, the existing folder must be passed over; with no program path there is
    // nothing to search from.
    EXPECT_FALSE(AssetsLocation::Choose(true, executable).has_value());
    EXPECT_FALSE(AssetsLocation::Choose(false, {}).has_value());
}

TEST(AssetsLocationTest, FindsTheRunningProgram)
{
    // Even with null passed in, the result has to be the absolute path of a real file, here the
    // test program itself.
    const std::filesystem::path executable = AssetsLocation::CurrentExecutable(nullptr);
    EXPECT_TRUE(executable.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(executable));
}

// --- the built and the installed program ---

using TestSupport::ProgramRun;

// Runs the real executables. The test framework makes a new fixture for each test, so every test
// gets an empty home, while runs within one test share it.
class GameProgramTest : public testing::Test {
protected:
    ProgramRun Start(const std::filesystem::path& aProgram, const std::string& aArguments)
    {
        return TestSupport::RunProgram(home, aProgram, aArguments);
    }
    ProgramRun StartGame(const std::string& aArguments) { return Start(HARVESTLINE_EXECUTABLE, aArguments); }

    TestSupport::TempDir home;
};

TEST_F(GameProgramTest, PrintsItsVersionAndRejectsABadArgumentByName)
{
    const ProgramRun version = StartGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("harvestline ") + HARVESTLINE_VERSION + "\n");

    // The size lacks the x between its sides; the message must quote the value as it was typed.
    const ProgramRun bad = StartGame("--headless --size 12by34");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.error.find("\"12by34\""), std::string::npos) << bad.error;
    EXPECT_TRUE(bad.output.empty());
}

TEST_F(GameProgramTest, AnalyticsGoToTheStateFolderUnlessTurnedOffAndFailedAdvertsAreRetried)
{
    // The log's place depends on the home and not on --store, so both runs below would write to
    // the same file. The quiet run has to come first, or the log of the other would already be
    // there.
    const std::filesystem::path log = home / "harvestline" / "analytics.jsonl";
    const ProgramRun quiet = StartGame("--headless --frames 120 --no-analytics --store " + (home / "a.sqlite").string());
    ASSERT_EQ(quiet.exitCode, 0) << quiet.error;
    EXPECT_FALSE(std::filesystem::exists(log));

    // The run must be long enough for the retries at 2 s and at 2 + 4 = 6 s, and must end before a
    // fourth attempt, as the count below is exact.
    const ProgramRun played =
        StartGame("--headless --frames 400 --ad-network fail --store " + (home / "b.sqlite").string());
    ASSERT_EQ(played.exitCode, 0) << played.error;
    const std::string text = TestSupport::ReadText(log);
    EXPECT_NE(text.find(R"("service":"firebase","event":"GameStarted")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("event":"AdBannerError","parameters":{"code":"-1","place":"main"})"), std::string::npos) << text;
    // Leaves out the parameters, so that banner errors count whatever their code or place.
    const std::string failure = R"("service":"firebase","event":"AdBannerError")";
    size_t failures = 0;
    // Going on from at + 1 steps past the match just counted; searching from at would find it for
    // ever.
    for (size_t at = text.find(failure); at != std::string::npos; at = text.find(failure, at + 1))
        ++failures;
    EXPECT_EQ(failures, 3u) << "the first load, the retry 2 s later and the one 4 s after that";
}

TEST_F(GameProgramTest, ResetStartsANewGameAndKeepsTheOldStoreAside)
{
    const std::string store = (home / "save.sqlite").string();
    // Makes the store that the next run sets aside; the printed seed shows that the option reached
    // the game.
    const ProgramRun first = StartGame("--headless --frames 3 --seed 7 --store " + store);
    ASSERT_EQ(first.exitCode, 0) << first.error;
    EXPECT_NE(first.output.find("seed: 7"), std::string::npos) << first.output;
    ASSERT_TRUE(std::filesystem::exists(store));

    // Uses the same store path, so the reset meets the file left by the first run.
    const ProgramRun reset = StartGame("--headless --frames 3 --reset --store " + store);
    ASSERT_EQ(reset.exitCode, 0) << reset.error;
    EXPECT_NE(reset.output.find("the old saved game is kept as " + store + ".reset-"), std::string::npos)
        << reset.output;
    // The old file was moved away, so a store at this path is the one the new game made.
    EXPECT_TRUE(std::filesystem::exists(store));
    // Counts database files only. Journal files kept beside the database share its prefix, and
    // counting them would make one reset look like several.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
        if (entry.path().filename().string().starts_with("save.sqlite.reset-") &&
            !entry.path().filename().string().ends_with("-wal") && !entry.path().filename().string().ends_with("-shm"))
            ++kept;
    EXPECT_EQ(kept, 1);
}

TEST_F(GameProgramTest, TheInstalledGameRunsOnItsInstalledAssets)
{
    // Installs from the build folder into the temporary home, so the system is left alone. The
    // output goes to a file that is shown if the install fails.
    const std::filesystem::path prefix = home / "prefix";
    const std::string install = std::string(HARVESTLINE_CMAKE_COMMAND) + " --install " + HARVESTLINE_BUILD_DIR +
                                " --prefix " + prefix.string() + " >" + (home / "install.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadText(home / "install.txt");
    for (const char* file : {"bin/harvestline", "share/harvestline/assets/Scenes/Bootstrap.json",
                             "share/applications/org.harvestline.HarvestLine.desktop",
                             "share/icons/hicolor/scalable/apps/org.harvestline.HarvestLine.svg",
                             "share/metainfo/org.harvestline.HarvestLine.metainfo.xml"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    // The version in the desktop metadata is written apart from the program's own, so this catches
    // the two drifting apart.
    const std::string metainfo = ReadText(prefix / "share/metainfo/org.harvestline.HarvestLine.metainfo.xml");
    EXPECT_NE(metainfo.find(std::string("version=\"") + HARVESTLINE_VERSION + "\""), std::string::npos);

    // Started from inside the prefix, because the program looks for its assets relative to its own
    // location.
    const ProgramRun run = Start(prefix / "bin" / "harvestline",
                          "--headless --frames 5 --store " + (home / "installed.sqlite").string());
    ASSERT_EQ(run.exitCode, 0) << run.error;
    // A clean exit would not tell which assets were loaded, so the printed folder is checked as
    // well.
    EXPECT_NE(run.output.find("assets: " + (prefix / "share/harvestline/assets").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("scene Bootstrap"), std::string::npos) << run.output;
}

} // namespace
