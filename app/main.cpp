// Harvest Line's executable: the bootstrap scene starts the template, which loads level 0
// additively. In a window when a display is available, else headless for a number of
// simulated frames; or a few frames drawn offscreen into a PNG. The command line is
// CommandLine's; an installed copy reads its installed assets (AssetsLocation).

#include "app/AssetsLocation.h"
#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/LoadFailureExit.h"
#include "app/StoreNotice.h"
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

volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) { gStopRequested = 1; }

/// Puts the saved game aside for --reset; false (with the reason on stderr) when it could not be.
bool ResetStore(const std::filesystem::path& aStore)
{
    std::string error;
    const auto keptAs = StoreReset::SetAside(aStore, std::chrono::system_clock::now(), error);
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
    if (aOptions.width > 0 && aOptions.height > 0) {
        windowOptions.width = aOptions.width;
        windowOptions.height = aOptions.height;
        // A size asked for on the command line wins over the remembered one, once.
        windowOptions.remembersPlacement = false;
    }
    return windowOptions;
}

size_t CountObjects(const Engine::Transform& aTransform)
{
    size_t count = 1;
    for (int i = 0; i < aTransform.childCount(); ++i)
        count += CountObjects(aTransform.GetChild(i));
    return count;
}

} // namespace

int main(int aArgc, char** aArgv)
{
    const CommandLine::Result parsed = CommandLine::Parse(aArgc, aArgv);
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.error.c_str(), stderr);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const CommandLine::Options& options = parsed.options;
    if (options.seed)
        Engine::Random::InitState(*options.seed);
    const std::filesystem::path& assets = AssetsLocation::Apply(aArgc > 0 ? aArgv[0] : nullptr);

    const std::filesystem::path store = Engine::StorePath::Resolve(aArgc, aArgv);
    if (options.isResetRequested && !ResetStore(store))
        return 1;

    GameHost host;
    Engine::World& world = host.World();
    auto& audio = world.Service<Engine::AudioService>();
    Booster::SetIsAllowed(options.isBoosterAllowed);
    GameHost::OpenStore(store);
    Engine::Application::SetHeadless(true);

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
    Mode mode = options.mode;
    if (mode == Mode::Automatic)
        mode = Engine::Window::IsDisplayAvailable() ? Mode::Windowed : Mode::Headless;
    int exitCode = 0;
    if (mode == Mode::Windowed) {
        Engine::Application::SetHeadless(false);
        audio.OpenDevice();
        exitCode = Engine::RunWindowed(world, windowOptions);
        audio.CloseDevice();
        if (exitCode == 0 || options.mode == Mode::Windowed || Engine::Application::isQuitRequested()) {
            if (LoadFailureExit::HasEnded())
                return LoadFailureExit::CloseStore();
            const bool isSaved = GameHost::SaveAndCloseStore();
            return exitCode != 0 ? exitCode : isSaved ? 0 : 1;
        }
        Engine::Application::SetHeadless(true);
        std::fprintf(stderr, "harvestline: no window could be opened; running headless\n");
        mode = Mode::Headless;
    } else if (options.mode == Mode::Automatic) {
        std::fprintf(stderr, "harvestline: no display available; running headless\n");
    }
    if (mode == Mode::Screenshot) {
        exitCode = Engine::RunOffscreenFrames(world, options.frames, options.screenshot, windowOptions);
        if (LoadFailureExit::HasEnded())
            exitCode = LoadFailureExit::kExitCode;
        if (exitCode == 0)
            std::printf("harvestline: wrote %s after %d frames\n", options.screenshot.string().c_str(), options.frames);
        Engine::PlayerPrefs::Close();
        return exitCode;
    }

    // Only the headless loop takes the signals: in a window SDL turns them into a quit
    // request (it installs its handlers only where none is set).
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    if (options.uiScale != 1.0f)
        Engine::ApplyUiScale(world, options.uiScale);
    const int frames = options.hasFrames ? options.frames : CommandLine::kHeadlessFrames;
    AutoplayRun run(world);
    run.Play(static_cast<float>(frames) * AutoplayRun::kFrameTime,
             [] { return gStopRequested != 0 || Engine::Application::isQuitRequested(); });

    std::printf("Harvest Line %s: headless run played by the autoplay\n", HARVESTLINE_VERSION);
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
    std::printf("  store: %s\n", Engine::PlayerPrefs::Main().IsOpen() ? store.string().c_str() : "in memory");
    if (LoadFailureExit::HasEnded())
        return LoadFailureExit::CloseStore();
    if (!GameHost::SaveAndCloseStore())
        return 1;
    return Engine::Application::quitExitCode();
}
