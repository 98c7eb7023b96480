// Harvest Line's executable: the bootstrap scene starts the template, which loads level 0
// additively. In a window when a display is available, else headless for a number of
// simulated frames; or a few frames drawn offscreen into a PNG. The command line is
// CommandLine's; an installed copy reads its installed assets (AssetsLocation).

#include "app/AssetsLocation.h"
#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "app/DesktopControls.h"
#include "app/DeveloperSession.h"
#include "devtools/ConsoleOverlay.h"
#include "app/GameHost.h"
#include "app/LoadFailureExit.h"
#include "app/StoreNotice.h"
#include "app/SdkSetup.h"
#include "app/StoreOpening.h"
#include "app/StoreReset.h"
#include "persistence/SaveManager.h"
#include "progression/targets/Booster.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StorePath.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"
#include "platform/window/WindowedLoop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Mode = CommandLine::Mode;

// Written by the signal handler and polled through shouldStop in a window and through the callback
// given to the autoplay. volatile sig_atomic_t is a type that a handler may portably write.
volatile std::sig_atomic_t gStopRequested = 0;

// Only sets the flag, because saving or printing is not allowed inside a signal handler; main does
// both once its loop has returned.
void RequestStop(int) { gStopRequested = 1; }

/// Puts the saved game aside for --reset; false (with the reason on stderr) when it could not be.
bool ResetStore(const std::filesystem::path& aStore)
{
    std::string error;
    const auto keptAs = StoreReset::SetAside(aStore, std::chrono::system_clock::now(), error);
    // SetAside returns nothing both when there was no store and when a rename failed, so the error
    // text has to tell the two apart.
    if (!error.empty()) {
        std::fprintf(stderr, "harvestline: --reset: %s; the game was not started\n", error.c_str());
        return false;
    }
    if (keptAs)
        std::printf("harvestline: new game; the old saved game is kept as %s\n", keptAs->string().c_str());
    else
        std::printf("harvestline: new game (there was no saved game%s%s)\n", aStore.empty() ? "" : " at ",
                    aStore.string().c_str());
    return true;
}

Engine::WindowOptions MakeWindowOptions(const CommandLine::Options& aOptions)
{
    Engine::WindowOptions windowOptions;
    windowOptions.isFullscreen = aOptions.isFullscreen;
    windowOptions.uiScale = aOptions.uiScale;
    // Both sizes must be positive to count; with only one given, the default size and the
    // remembered placement stay in force.
    if (aOptions.width > 0 && aOptions.height > 0) {
        windowOptions.width = aOptions.width;
        windowOptions.height = aOptions.height;
        // A size asked for on the command line wins over the remembered one, once.
        windowOptions.remembersPlacement = false;
    }
    windowOptions.shouldStop = [] { return gStopRequested != 0; };
    return windowOptions;
}

// Counts the object itself and all below it: a root with two children, one of which has a child of
// its own, gives 4. The recursion goes as deep as the hierarchy.
size_t CountObjects(const Engine::Transform& aTransform)
{
    size_t count = 1;
    for (int i = 0; i < aTransform.childCount(); ++i)
        count += CountObjects(aTransform.GetChild(i));
    return count;
}

} // namespace

// Settles what the game depends on before the host exists: signals, options, seed, assets, mode
// and the choice of store. Then the bootstrap scene is loaded once, and one of three branches
// plays it: a window, offscreen frames or the headless autoplay. Each branch returns by itself, so
// a step needed at every end has to be added to each of them.
int main(int aArgc, char** aArgv)
{
    // Set before SDL starts, so SDL leaves them alone: a closed terminal or a logout
    // (SIGHUP) saves and ends the game like SIGTERM and Ctrl+C, in a window or headless.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signalNumber, RequestStop);
    const CommandLine::Result parsed = CommandLine::Parse(aArgc, aArgv);
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.error.c_str(), stderr);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const CommandLine::Options& options = parsed.options;
    if (options.isVerbose)
        Engine::LogConsole::Log(std::string("Harvest Line ") + HARVESTLINE_VERSION);
    else
        Engine::LogConsole::SetMinimumChannel(Engine::LogChannel::Warning);
    // Named so that it lives until main returns; an unnamed temporary would be destroyed at the
    // end of this statement.
    const SdkSetup sdk(options);
    // Seeded before the host and its scenes exist, so that random draws made while loading already
    // follow the seed.
    if (options.seed)
        Engine::Random::InitState(*options.seed);
    const std::filesystem::path& assets = AssetsLocation::Apply(aArgc > 0 ? aArgv[0] : nullptr);

    // mode is what will run, options.mode what was asked for. Later tests of options.mode rely on
    // the difference, for example to print a note only when Automatic fell back to headless.
    Mode mode = options.mode;
    if (mode == Mode::Automatic)
        mode = Engine::Window::IsDisplayAvailable() ? Mode::Windowed : Mode::Headless;
    const StoreOpening::Plan plan = StoreOpening::PlanFor(Engine::StorePath::Resolve(aArgc, aArgv), options.hasStore,
                                                          mode == Mode::Windowed, options.isBoosterAllowed);
    const std::filesystem::path& store = plan.store;
    // Has to come before the store is opened: the rename must not move files from under an open
    // database, and the new game needs the old name free. A temporary store is never put aside, as
    // the test for it comes before the call.
    if (options.isResetRequested && !plan.isTemporary && !ResetStore(store))
        return 1;

    GameHost host;
    Engine::World& world = host.World();
    auto& audio = world.Service<Engine::AudioService>();
    Booster::SetIsAllowed(options.isBoosterAllowed);
    StoreOpening storeOpening;
    if (!storeOpening.Open(plan))
        return StoreOpening::kUnavailableExitCode;
    // Holds in every mode while the bootstrap scene loads; only the windowed branch turns it off
    // afterwards.
    Engine::Application::SetHeadless(true);

    // Tests the requested mode, so an Automatic run that fell back to headless does not switch
    // message boxes off here.
    if (options.mode == Mode::Headless || options.mode == Mode::Screenshot)
        Engine::MessageBox::SetIsEnabled(false);
    LoadFailureExit::Watch(world, "harvestline");
    StoreNotice::Watch(world, !store.empty());
    if (!host.LoadBootstrap()) {
        std::fprintf(stderr, "harvestline: the bootstrap scene could not be loaded from %s (see the errors above)\n",
                     assets.string().c_str());
        LoadFailureExit::End(world, "harvestline", "the bootstrap scene");
        Engine::PlayerPrefs::Close();
        return LoadFailureExit::kExitCode;
    }

    const Engine::WindowOptions windowOptions = MakeWindowOptions(options);
    int exitCode = 0;
    if (mode == Mode::Windowed) {
        Engine::Application::SetHeadless(false);
        audio.OpenDevice();
        const DesktopControls controls(world);
        Engine::WindowOptions windowed = windowOptions;
        // Declared outside the if because it is read after the loop has ended; None means that no
        // restart was asked for.
        auto restart = DeveloperActions::Restart::None;
        if (options.isDeveloper)
            windowed.keyboardListener = &DeveloperSession::Install(restart);
        exitCode = Engine::RunWindowed(world, windowed);
        audio.CloseDevice();
        // The order of these checks matters: a failed load and a restart leave through their own
        // functions before SaveAndCloseStore is reached.
        if (LoadFailureExit::HasEnded())
            return LoadFailureExit::CloseStore();
        if (restart != DeveloperActions::Restart::None)
            return DeveloperSession::Restart(restart, store, aArgc, aArgv);
        if (exitCode != 0 && options.mode == Mode::Automatic)
            // The autoplay never plays on in the player's own saved game.
            std::fprintf(stderr, "harvestline: no window could be opened; --headless lets the autoplay play\n");
        const bool isSaved = GameHost::SaveAndCloseStore();
        // A window error outranks a failed save: an exit code of 3 stays 3 whether or not saving
        // worked, while a failed save turns 0 into 1.
        return exitCode != 0 ? exitCode : isSaved ? 0 : 1;
    }
    if (options.mode == Mode::Automatic)
        std::fprintf(stderr, "harvestline: no display available; running headless\n");
    if (mode == Mode::Screenshot) {
        exitCode = Engine::RunOffscreenFrames(world, options.frames, options.screenshot, windowOptions);
        if (LoadFailureExit::HasEnded())
            exitCode = LoadFailureExit::kExitCode;
        if (exitCode == 0)
            std::printf("harvestline: wrote %s after %d frames\n", options.screenshot.string().c_str(), options.frames);
        // Closes the store without SaveAndCloseStore, so drawing frames for a picture does not go
        // through the save step.
        Engine::PlayerPrefs::Close();
        return exitCode;
    }

    // The other two modes hand the scale over inside windowOptions; the autoplay takes no such
    // options, so the scale is applied to the world directly.
    if (options.uiScale != 1.0f)
        Engine::ApplyUiScale(world, options.uiScale);
    const int frames = options.hasFrames ? options.frames : CommandLine::kHeadlessFrames;
    AutoplayRun run(world);
    run.Play(static_cast<float>(frames) * AutoplayRun::kFrameTime,
             [] { return gStopRequested != 0 || Engine::Application::isQuitRequested(); });

    std::printf("Harvest Line %s: headless run played by the autoplay\n", HARVESTLINE_VERSION);
    // A run stopped before its first frame divides by 1 instead of 0. As an example, 0.5 s of wall
    // time over 2000 frames prints as 500.0 ms and 250.0 us per frame.
    std::printf("  frames: %lld, simulated time: %.2f s, wall time: %.1f ms (%.1f us per frame)%s\n",
                static_cast<long long>(run.Frames()), Engine::Time::time(), run.WallSeconds() * 1000.0,
                run.WallSeconds() * 1e6 / static_cast<double>(run.Frames() > 0 ? run.Frames() : 1),
                gStopRequested != 0 ? ", stopped by a signal" : "");
    std::fputs(run.Summary().c_str(), stdout);
    for (const auto& scene : world.Scenes()) {
        if (!scene->isLive() || scene->rootCount() == 0)
            continue;
        size_t objects = 0;
        for (int i = 0; i < scene->rootCount(); ++i)
            objects += CountObjects(scene->GetRoot(i).transform());
        std::printf("  scene %s: %zu objects\n", scene->name().c_str(), objects);
    }
    std::printf("  assets: %s\n", assets.string().c_str());
    if (options.seed)
        std::printf("  seed: %llu\n", static_cast<unsigned long long>(*options.seed));
    // A clean end (the frames ran out, a signal, a quit) keeps the last moments of play.
    std::printf("  store: %s\n", storeOpening.IsTemporary() ? "temporary (deleted now)" : storeOpening.Path().c_str());
    if (LoadFailureExit::HasEnded())
        return LoadFailureExit::CloseStore();
    // A failed save ends with 1 and so outranks the exit code that the quit request carried.
    if (!GameHost::SaveAndCloseStore())
        return 1;
    return Engine::Application::quitExitCode();
}
