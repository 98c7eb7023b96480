// Harvest Line's executable: the bootstrap scene starts the template, which loads level 0
// additively. In a window when a display is available, else headless for a number of
// simulated frames; or a few frames drawn offscreen into a PNG.

#include "gameplay/GameTypes.h"
#include "persistence/SaveManager.h"
#include "progression/targets/Booster.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StorePath.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowedLoop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

enum class Mode { Automatic, Windowed, Headless, Screenshot };

struct Options {
    Mode mode = Mode::Automatic;
    int frames = 600;
    float frameTime = 1.0f / 60.0f;
    bool isFullscreen = false;
    bool isBoosterAllowed = false;
    std::filesystem::path screenshot;
};

volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) { gStopRequested = 1; }

void PrintHelp()
{
    std::printf("usage: harvestline [options]\n"
                "  --windowed          play in a window (the default when a display is available)\n"
                "  --fullscreen        play in a desktop-sized window\n"
                "  --headless          run without a window for --frames frames, then report\n"
                "  --screenshot PATH   draw --frames frames offscreen and write the last as PNG\n"
                "  --frames N          frames of 1/60 s for --headless and --screenshot (default 600)\n"
                "  --booster           let the stage's developer booster act\n"
                "  --store PATH        the saved-game file (default: $HARVESTLINE_STORE, else\n"
                "                      $XDG_DATA_HOME/harvestline/store.sqlite)\n"
                "  --help, --version\n");
}

bool ParseOptions(int aArgc, char** aArgv, Options& aOptions, int& aExitCode)
{
    for (int i = 1; i < aArgc; ++i) {
        const std::string argument = aArgv[i];
        if (argument == "--help" || argument == "-h") {
            PrintHelp();
            aExitCode = 0;
            return false;
        }
        if (argument == "--version") {
            std::printf("harvestline %s\n", HARVESTLINE_VERSION);
            aExitCode = 0;
            return false;
        }
        if (argument == "--windowed" || argument == "--fullscreen") {
            aOptions.mode = Mode::Windowed;
            aOptions.isFullscreen = argument == "--fullscreen";
            continue;
        }
        if (argument == "--booster") {
            aOptions.isBoosterAllowed = true;
            continue;
        }
        if (argument == "--headless") {
            aOptions.mode = Mode::Headless;
            continue;
        }
        if (argument == "--screenshot" && i + 1 < aArgc) {
            aOptions.mode = Mode::Screenshot;
            aOptions.screenshot = aArgv[++i];
            continue;
        }
        if (argument == "--store" && i + 1 < aArgc) {
            ++i; // read by the store's path resolution
            continue;
        }
        if (argument.starts_with("--store=")) {
            continue;
        }
        if (argument == "--frames" && i + 1 < aArgc) {
            char* end = nullptr;
            const long frames = std::strtol(aArgv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || frames < 1 || frames > 10'000'000) {
                std::fprintf(stderr, "harvestline: --frames needs a whole number from 1 to 10000000, got \"%s\"\n", aArgv[i]);
                aExitCode = 2;
                return false;
            }
            aOptions.frames = static_cast<int>(frames);
            continue;
        }
        std::fprintf(stderr, "harvestline: unknown argument \"%s\" (try --help)\n", argument.c_str());
        aExitCode = 2;
        return false;
    }
    return true;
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
    Options options;
    int exitCode = 0;
    if (!ParseOptions(aArgc, aArgv, options, exitCode))
        return exitCode;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    Engine::World world;
    world.Service<Engine::EngineServices>();
    world.Service<Engine::UISystem>();
    RegisterGameTypes(Engine::TypeRegistry::Instance());
    Booster::SetIsAllowed(options.isBoosterAllowed);
    const std::filesystem::path store = Engine::StorePath::Resolve(aArgc, aArgv);
    Engine::PlayerPrefs::Open(store);
    Engine::Application::SetHeadless(true);

    auto& scenes = world.Service<Engine::SceneManager>();
    if (scenes.LoadScene("Bootstrap") == nullptr) {
        std::fprintf(stderr, "harvestline: the bootstrap scene could not be loaded (see the errors above)\n");
        Engine::PlayerPrefs::Close();
        return 1;
    }

    Mode mode = options.mode;
    if (mode == Mode::Automatic)
        mode = Engine::Window::IsDisplayAvailable() ? Mode::Windowed : Mode::Headless;
    if (mode == Mode::Windowed) {
        Engine::Application::SetHeadless(false);
        Engine::WindowOptions windowOptions;
        windowOptions.isFullscreen = options.isFullscreen;
        exitCode = Engine::RunWindowed(world, windowOptions);
        if (exitCode == 0 || options.mode == Mode::Windowed) {
            SaveManager::SaveOnExit();
            Engine::PlayerPrefs::Close();
            return exitCode;
        }
        std::fprintf(stderr, "harvestline: no window could be opened; running headless\n");
        mode = Mode::Headless;
    } else if (options.mode == Mode::Automatic) {
        std::fprintf(stderr, "harvestline: no display available; running headless\n");
    }
    if (mode == Mode::Screenshot) {
        exitCode = Engine::RunOffscreenFrames(world, options.frames, options.screenshot);
        if (exitCode == 0)
            std::printf("harvestline: wrote %s after %d frames\n", options.screenshot.string().c_str(), options.frames);
        Engine::PlayerPrefs::Close();
        return exitCode;
    }

    const auto started = std::chrono::steady_clock::now();
    int frames = 0;
    while (frames < options.frames && gStopRequested == 0 && !Engine::Application::isQuitRequested()) {
        world.Step(options.frameTime);
        ++frames;
    }
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    std::printf("Harvest Line %s: headless run\n", HARVESTLINE_VERSION);
    std::printf("  frames: %d, simulated time: %.2f s, wall time: %.1f ms (%.1f us per frame)%s\n", frames,
                Engine::Time::time(), wallMs, wallMs * 1000.0 / (frames > 0 ? frames : 1),
                gStopRequested != 0 ? ", stopped by a signal" : "");
    for (const auto& scene : world.Scenes()) {
        if (!scene->isLive() || scene->rootCount() == 0)
            continue;
        size_t objects = 0;
        for (int i = 0; i < scene->rootCount(); ++i)
            objects += CountObjects(scene->GetRoot(i).transform());
        std::printf("  scene %s: %zu objects\n", scene->name().c_str(), objects);
    }
    // A clean end (the frames ran out, a signal, a quit) keeps the last moments of play.
    SaveManager::SaveOnExit();
    std::printf("  store: %s\n", Engine::PlayerPrefs::Main().IsOpen() ? store.string().c_str() : "in memory");
    Engine::PlayerPrefs::Close();
    return 0;
}
