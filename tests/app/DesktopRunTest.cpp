// The built game as a desktop player meets it without a window: which saved game a run
// plays on, a second copy on the same saved game, signals, the console and the developer
// switches.

#include "app/ChildProcess.h"
#include "app/CommandLine.h"
#include "app/StoreOpening.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TestSupport::ChildProcess;
using TestSupport::TempDir;
using TestSupport::WaitFor;

constexpr const char* kGame = HARVESTLINE_EXECUTABLE;
// Ten million frames, far more than a test waits for, so a run given this count ends by a signal
// and not by finishing.
const std::string kLongRun = "10000000";

bool Has(const std::string& aText, const std::string& aFragment) { return aText.find(aFragment) != std::string::npos; }

/// The "money N" of a headless run's summary; -1 when missing.
int SummaryMoney(const std::string& aOutput)
{
    // The two leading spaces are part of the match, so the word elsewhere in the output with other
    // spacing is not taken for the summary's entry.
    const size_t at = aOutput.find("  money ");
    // The searched fragment is 8 characters long, so at + 8 is the first character of the number.
    // std::stoi stops at the first non-digit: "  money 120, ..." gives 120.
    return at == std::string::npos ? -1 : std::stoi(aOutput.substr(at + 8));
}

/// True once a --verbose run has its saved game open and the level loaded (a stop before
/// then ends a run with no game to save).
bool IsUnderWay(const ChildProcess& aProcess) { return Has(aProcess.Error(), "Level0` loaded"); }

// A missing folder gives false, so expecting true also demands that the folder exists. The order
// matters: is_empty throws on a path that does not exist, and the directory check keeps it from
// being reached.
bool IsEmptyFolder(const std::filesystem::path& aFolder)
{
    return std::filesystem::is_directory(aFolder) && std::filesystem::is_empty(aFolder);
}

// --- which saved game ---

TEST(DesktopRunTest, AHeadlessRunPlaysOnATemporaryStoreUnlessOneIsChosen)
{
    TempDir home;
    // Each headless run below that names no store must leave this path uncreated. All of them
    // share one home, so a file left by an earlier run would fail the later checks too.
    const std::filesystem::path playersStore = home / "harvestline" / "store.sqlite";
    {
        ChildProcess run(home, "plain", kGame, {"--headless", "--frames", "60"});
        ASSERT_EQ(run.Wait(), 0) << run.Error();
        EXPECT_TRUE(Has(run.Output(), "temporary saved game")) << run.Output();
        EXPECT_TRUE(Has(run.Output(), "store: temporary")) << run.Output();
        EXPECT_FALSE(std::filesystem::exists(playersStore)) << "the player's saved game is left alone";
        EXPECT_TRUE(IsEmptyFolder(home / "tmp")) << "the temporary store is deleted at the end";
    }
    // The flag only steers the loop and labels failures; it is not passed on as it stands. The
    // first pass runs with --dev alone, the second adds --booster as an argument of its own.
    for (const std::string& flag : {std::string("--dev"), std::string("--dev --booster")}) {
        // A developer's booster run is a temporary one too; --dev alone changes nothing.
        std::vector<std::string> arguments{"--headless", "--frames", "30", "--dev"};
        if (Has(flag, "--booster"))
            arguments.push_back("--booster");
        ChildProcess run(home, "dev", kGame, arguments);
        ASSERT_EQ(run.Wait(), 0) << run.Error();
        EXPECT_TRUE(Has(run.Output(), "temporary saved game")) << flag;
        EXPECT_FALSE(std::filesystem::exists(playersStore)) << flag;
    }
    const std::filesystem::path chosen = home / "chosen.sqlite";
    // Here the store is chosen through the environment instead of --store. The word "temporary"
    // must then be absent altogether, which covers both messages expected of the plain run.
    ChildProcess byVariable(home, "variable", kGame, {"--headless", "--frames", "30"},
                            {"HARVESTLINE_STORE=" + chosen.string()});
    ASSERT_EQ(byVariable.Wait(), 0) << byVariable.Error();
    EXPECT_FALSE(Has(byVariable.Output(), "temporary")) << byVariable.Output();
    EXPECT_TRUE(std::filesystem::exists(chosen));
}

TEST(DesktopRunTest, TheBoosterIsADeveloperSwitchLeftOutOfThePlayersHelp)
{
    EXPECT_FALSE(Has(CommandLine::HelpText(), "--booster"));
    // Help asked together with --dev is a longer text than HelpText(): the switch hidden from
    // players is listed there.
    EXPECT_TRUE(Has(CommandLine::Parse(std::vector<std::string_view>{"--help", "--dev"}).output, "--booster"));
    const CommandLine::Result alone = CommandLine::Parse(std::vector<std::string_view>{"--booster"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_TRUE(Has(alone.error, "--booster is a developer switch; it needs --dev")) << alone.error;
    // The space after M keeps a word such as "Move" from passing for the key.
    for (const char* key : {"W A S D", "drop", "Esc, P", "M ", "F11", "--verbose"})
        EXPECT_TRUE(Has(CommandLine::HelpText(), key)) << key;
}

// --- a saved game that cannot be written ---

TEST(DesktopRunTest, ASecondCopyOnTheSameStoreNeitherPlaysNorWrites)
{
    TempDir home;
    const std::filesystem::path store = home / "save.sqlite";
    // --verbose is needed for the wait that follows: IsUnderWay looks for a loading line on the
    // error stream, which a quiet run leaves empty.
    ChildProcess first(home, "first", kGame, {"--headless", "--verbose", "--frames", kLongRun, "--store", store.string()});
    // The first copy must hold the store before a second one starts, or the two would race for it
    // and either could be refused.
    ASSERT_TRUE(WaitFor([&] { return IsUnderWay(first); }, 60s)) << first.Error();

    // Headless, and in a window that cannot ask (no dialogs in tests): the same refusal.
    for (const char* mode : {"--headless", "--windowed"}) {
        ChildProcess second(home, "second", kGame, {mode, "--frames", "60", "--store", store.string()});
        EXPECT_EQ(second.Wait(), StoreOpening::kUnavailableExitCode) << mode;
        EXPECT_TRUE(Has(second.Error(), "the saved game " + store.string() + " cannot be opened for writing"))
            << second.Error();
        EXPECT_TRUE(Has(second.Error(), "the game was not started")) << second.Error();
        EXPECT_FALSE(Has(second.Output(), "played by the autoplay")) << "never plays on in memory";
        // Being refused must not quietly create save-2.sqlite beside the store either; a separate
        // store is taken only when somebody agrees to it.
        EXPECT_FALSE(std::filesystem::exists(StoreOpening::SeparatePath(store, 2))) << mode;
    }
    ASSERT_TRUE(first.IsRunning()) << "the first copy plays on";
    first.Signal(SIGTERM);
    // Waiting comes before opening the store here, because the running copy keeps it from being
    // opened for writing. The summary is also complete only once the process has ended.
    ASSERT_EQ(first.Wait(), 0) << first.Error();
    Engine::KeyValueStore saved;
    ASSERT_TRUE(saved.Open(store));
    EXPECT_EQ(saved.GetInt("money", -1), SummaryMoney(first.Output())) << "the first copy's last moments are saved";
}

TEST(DesktopRunTest, AStoreThatCannotBeWrittenEndsTheRunNamingIt)
{
    TempDir home;
    // Nobody can create a folder under /proc, not even root, so this case runs for every user.
    std::vector<std::filesystem::path> stores{"/proc/harvestline-test/store.sqlite"};
    if (geteuid() != 0) { // root writes read-only files regardless
        const std::filesystem::path readOnly = home / "read-only.sqlite";
        {
            // The inner scope ends this store's life before the permissions change, so the file is
            // a proper saved game whose only obstacle is its mode.
            Engine::KeyValueStore made;
            ASSERT_TRUE(made.Open(readOnly));
            made.SetInt("money", 5);
        }
        // By default permissions() replaces the whole mode, so the owner keeps read access and
        // nobody has write access.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
        stores.push_back(readOnly);
    }
    for (const std::filesystem::path& store : stores) {
        ChildProcess run(home, "run", kGame, {"--headless", "--frames", "30", "--store", store.string()});
        EXPECT_EQ(run.Wait(), StoreOpening::kUnavailableExitCode) << store;
        EXPECT_TRUE(Has(run.Error(), store.string() + " cannot be opened for writing")) << run.Error();
        EXPECT_FALSE(Has(run.Output(), "played by the autoplay")) << store;
    }
}

TEST(DesktopRunTest, SeparateStoresAreNumberedBesideTheFirst)
{
    // The number goes between the stem and the extension; a name without an extension, as in the
    // next check, gets it at the end.
    EXPECT_EQ(StoreOpening::SeparatePath("/home/a/harvestline/store.sqlite", 2), "/home/a/harvestline/store-2.sqlite");
    EXPECT_EQ(StoreOpening::SeparatePath("save", 3), "save-3");
    TempDir folder;
    // An empty result means the store can be written. The folder "new" does not exist yet, and
    // that alone is no problem.
    EXPECT_FALSE(StoreOpening::WriteProblem(folder / "new" / "store.sqlite").has_value());
    EXPECT_EQ(StoreOpening::WriteProblem(folder.Path()), "it is a folder");
    EXPECT_TRUE(StoreOpening::WriteProblem({}).has_value());
}

// --- signals ---

TEST(DesktopRunTest, HangUpTerminateAndInterruptSaveAndEndAHeadlessRun)
{
    // Each signal gets a fresh folder and store, so the money read back cannot come from the run
    // before. The default action of all three would kill the process without saving.
    for (const int signalNumber : {SIGHUP, SIGTERM, SIGINT}) {
        TempDir home;
        const std::filesystem::path store = home / "save.sqlite";
        ChildProcess run(home, "run", kGame, {"--headless", "--verbose", "--frames", kLongRun, "--store", store.string()});
        ASSERT_TRUE(WaitFor([&] { return IsUnderWay(run); }, 60s)) << run.Error();
        // Gives the run some time in play after the level has loaded, before it is told to stop.
        std::this_thread::sleep_for(300ms);
        run.Signal(signalNumber);
        ASSERT_EQ(run.Wait(), 0) << "signal " << signalNumber << ": " << run.Error();
        EXPECT_TRUE(Has(run.Output(), "stopped by a signal")) << run.Output();
        Engine::KeyValueStore saved;
        ASSERT_TRUE(saved.Open(store));
        EXPECT_EQ(saved.GetInt("money", -1), SummaryMoney(run.Output())) << "signal " << signalNumber;
        EXPECT_TRUE(saved.HasKey("unlockableAreas"));
    }
}

// --- the console ---

TEST(DesktopRunTest, TheConsoleShowsOnlyWarningsAndErrorsUnlessVerbose)
{
    TempDir home;
    ChildProcess quiet(home, "quiet", kGame, {"--headless", "--frames", "60"});
    ASSERT_EQ(quiet.Wait(), 0) << quiet.Error();
    // The error stream must be completely empty, so a single stray log line fails this. The
    // version line goes to the output instead; with --verbose it opens the error stream.
    EXPECT_EQ(quiet.Error(), "") << "no template banner, timings or loading lines";
    EXPECT_TRUE(Has(quiet.Output(), std::string("Harvest Line ") + HARVESTLINE_VERSION));

    ChildProcess verbose(home, "verbose", kGame, {"--headless", "--verbose", "--frames", "60"});
    ASSERT_EQ(verbose.Wait(), 0) << verbose.Error();
    EXPECT_TRUE(Has(verbose.Error(), "Start loading `Level0` scene.")) << verbose.Error();
    EXPECT_TRUE(verbose.Error().starts_with(std::string("Harvest Line ") + HARVESTLINE_VERSION + "\n"))
        << "the project's version first";
}

} // namespace

namespace {

// The locked store is held by a child process, while the opening under test runs in this one,
// where a callback can stand in for the player answering the question.
TEST(DesktopRunTest, ChosenInTheWindowASeparateStoreBesideTheLockedOneIsPlayedAndNamed)
{
    TempDir home;
    const std::filesystem::path store = home / "save.sqlite";
    ChildProcess first(home, "first", kGame, {"--headless", "--verbose", "--frames", kLongRun, "--store", store.string()});
    ASSERT_TRUE(WaitFor([&] { return IsUnderWay(first); }, 60s)) << first.Error();
    {
        // store-2 is taken too (a third copy): the next free number is used.
        Engine::KeyValueStore third;
        // This store stays open until the end of the block, through both openings below. With
        // save.sqlite held by the first copy and save-2.sqlite held here, the next free name is
        // save-3.sqlite.
        ASSERT_TRUE(third.Open(StoreOpening::SeparatePath(store, 2)));
        third.SetInt("money", 1);
        ASSERT_TRUE(third.CommitIfChanged());

        std::string asked;
        // The callback records the question and answers yes. It holds a reference to the string
        // above, which therefore has to outlive the plan and its copies.
        StoreOpening::Plan plan{store, false, true, [&asked](const std::string& aQuestion) {
                                    asked = aQuestion;
                                    return true;
                                }};
        {
            // This scope ends the declined attempt before the accepted one begins, as both act on
            // the one main PlayerPrefs store.
            StoreOpening refused;
            StoreOpening::Plan declined = plan;
            // Only the copy's answer changes. It records nothing, so the question checked further
            // down comes from the accepted opening.
            declined.choosesSeparate = [](const std::string&) { return false; };
            EXPECT_FALSE(refused.Open(declined));
            EXPECT_FALSE(Engine::PlayerPrefs::Main().IsOpen()) << "declined: no store at all, not one in memory";
        }
        StoreOpening opening;
        ASSERT_TRUE(opening.Open(plan));
        EXPECT_TRUE(Has(asked, store.string())) << asked;
        EXPECT_TRUE(Has(asked, "Another copy of Harvest Line")) << asked;
        EXPECT_EQ(opening.Path(), StoreOpening::SeparatePath(store, 3));
        EXPECT_EQ(Engine::PlayerPrefs::Main().Path(), StoreOpening::SeparatePath(store, 3));
        // The main store belongs to the whole process, so it is closed here, before the temporary
        // folder goes and before another test opens its own.
        Engine::PlayerPrefs::Close();
    }
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
}

} // namespace
