// The game in a real window on a virtual X server (Xvfb), played through synthetic key
// and mouse events sent through the server (xdotool): the player walks with W A S D and
// by a mouse drag, Esc pauses, a second copy on the same saved game is refused, a hang-up
// and a terminate signal save and end the game, and the saved game afterwards holds where
// the moves led.
// Skipped, with a message, where Xvfb or xdotool is missing or the server cannot start.

#include "app/ChildProcess.h"
#include "app/StoreOpening.h"
#include "platform/math/Vector3.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"
#include "wiring/player/PlayerSpotSaving.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using TestSupport::ChildProcess;
using TestSupport::TempDir;
using TestSupport::WaitFor;

constexpr const char* kGame = HARVESTLINE_EXECUTABLE;
constexpr const char* kWindowClass = "org.harvestline.HarvestLine";

bool IsInstalled(const char* aProgram)
{
    return std::system(("command -v " + std::string(aProgram) + " >/dev/null 2>&1").c_str()) == 0;
}

/// Runs a shell command; its standard output with the last line break removed.
std::string Capture(const std::string& aCommand)
{
    std::string output;
    if (FILE* pipe = popen((aCommand + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

class RealWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "xdotool"})
            if (!IsInstalled(program))
                GTEST_SKIP() << program << " is not installed (scripts/deps.sh installs it): no real window to play in";
        // A display number of this process's own, free of other servers' locks.
        for (int number = 100 + getpid() % 300; number < 1000 && display.empty(); number += 7)
            if (!std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                display = ":" + std::to_string(number);
        server = std::make_unique<ChildProcess>(
            home, "xvfb", Capture("command -v Xvfb"),
            std::vector<std::string>{display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        if (!WaitFor([this] { return !X("xdotool getdisplaygeometry").empty(); }, 10s))
            GTEST_SKIP() << "Xvfb did not start on " << display << ": " << server->Error();
    }

    void TearDown() override
    {
        if (!server)
            return;
        server->Signal(SIGTERM); // lets the server remove its lock and socket
        server->Wait(std::chrono::seconds(10));
    }

    /// A command run against the virtual server.
    std::string X(const std::string& aCommand) { return Capture("DISPLAY=" + display + " " + aCommand); }

    std::unique_ptr<ChildProcess> StartGame(const std::string& aName, std::vector<std::string> aArguments = {})
    {
        aArguments.insert(aArguments.end(), {"--windowed", "--verbose", "--store", store.string()});
        return std::make_unique<ChildProcess>(home, aName, kGame, aArguments,
                                              std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    }

    /// Waits for the game's window and for play to begin; the window's id.
    std::string WaitForPlay(ChildProcess& aGame)
    {
        std::string window;
        const bool isShown = WaitFor([&] {
            window = X(std::string("xdotool search --class ") + kWindowClass);
            return !window.empty() && aGame.Error().find("Scene `Level0` loaded") != std::string::npos;
        }, 60s);
        if (!isShown)
            return {};
        std::this_thread::sleep_for(1500ms); // the stick is switched on once play begins
        X("xdotool windowfocus --sync " + window);
        return window;
    }

    /// Ends the game with aSignal (a hang-up: a closed terminal) and reads where the saved
    /// game says the player is.
    std::optional<Engine::Vector3> HangUpAndReadSpot(ChildProcess& aGame, int aSignal = SIGHUP)
    {
        aGame.Signal(aSignal);
        EXPECT_EQ(aGame.Wait(), 0) << aGame.Error();
        Engine::KeyValueStore saved;
        if (!saved.Open(store))
            return std::nullopt;
        return PlayerSpotSaving::Parse(saved.GetString(PlayerSpotSaving::kKey));
    }

    TempDir home;
    std::filesystem::path store = home / "save.sqlite";
    std::string display;
    std::unique_ptr<ChildProcess> server;
};

TEST_F(RealWindowTest, ThePlayerWalksWithKeysAndAMouseDragPausesWithEscAndTheSavedGameKeepsTheMoves)
{
    // A first game: the window fits the screen, a second copy is refused, the spawn is saved.
    auto first = StartGame("first");
    std::string window = WaitForPlay(*first);
    ASSERT_FALSE(window.empty()) << "no game window appeared: " << first->Error();
    const std::string geometry = X("xdotool getwindowgeometry --shell " + window);
    const int height = std::stoi(geometry.substr(geometry.find("HEIGHT=") + 7));
    const int width = std::stoi(geometry.substr(geometry.find("WIDTH=") + 6));
    EXPECT_LE(height, 1024) << "the first window fits the screen's height";
    EXPECT_LT(width, height) << "portrait";
    {
        auto second = StartGame("second");
        EXPECT_EQ(second->Wait(), StoreOpening::kUnavailableExitCode) << second->Error();
        EXPECT_NE(second->Error().find("cannot be opened for writing"), std::string::npos) << second->Error();
        EXPECT_EQ(X(std::string("xdotool search --class ") + kWindowClass), window) << "no second window";
    }
    const auto spawn = HangUpAndReadSpot(*first);
    ASSERT_TRUE(spawn.has_value()) << "the spot is saved at a hang-up";

    // Walk forward with W, then right with D; Esc pauses.
    auto keys = StartGame("keys");
    window = WaitForPlay(*keys);
    ASSERT_FALSE(window.empty()) << keys->Error();
    // The first touch of a game starts its tutorial, whose camera swing holds the player a while.
    X("xdotool keydown w sleep 0.1 keyup w sleep 5");
    X("xdotool keydown w sleep 1.2 keyup w keydown d sleep 0.8 keyup d");
    X("xdotool key Escape");
    EXPECT_TRUE(WaitFor([&] { return X("xdotool getwindowname " + window).ends_with("(paused)"); }, 5s))
        << "Esc pauses: " << X("xdotool getwindowname " + window);
    EXPECT_NE(keys->Error().find("Paused"), std::string::npos);
    const auto walked = HangUpAndReadSpot(*keys, SIGTERM);
    ASSERT_TRUE(walked.has_value());
    EXPECT_GT(Engine::Vector3::Distance(*walked, *spawn), 2.0f) << "the keys moved the player";

    // Again from where the keys left it: a mouse drag to the left walks on.
    auto mouse = StartGame("mouse");
    window = WaitForPlay(*mouse);
    ASSERT_FALSE(window.empty()) << mouse->Error();
    const std::string press = std::to_string(width / 2) + " " + std::to_string(height * 3 / 4);
    const std::string drag = std::to_string(width / 2 - width / 6) + " " + std::to_string(height * 3 / 4);
    X("xdotool keydown a sleep 0.1 keyup a sleep 5");
    X("xdotool mousemove --window " + window + " " + press + " mousedown 1 sleep 0.1 mousemove --window " + window +
      " " + drag + " sleep 1.2 mouseup 1");
    const auto dragged = HangUpAndReadSpot(*mouse);
    ASSERT_TRUE(dragged.has_value());
    EXPECT_GT(Engine::Vector3::Distance(*dragged, *walked), 2.0f) << "the drag moved the player on from where it was";
}

} // namespace
