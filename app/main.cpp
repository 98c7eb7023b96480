// Harvest Line: for now a headless run of the engine's frame loop that reports what
// it did. The window and the game itself come in on top of this entry point.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StorePath.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct Options {
    int frames = 600;
    float frameTime = 1.0f / 60.0f;
};

void PrintHelp()
{
    std::printf("usage: harvestline [--frames N] [--store PATH] [--help] [--version]\n"
                "  --frames N     frames of 1/60 s to run headless (default 600)\n"
                "  --store PATH   the saved-game file (default: $HARVESTLINE_STORE, else\n"
                "                 $XDG_DATA_HOME/harvestline/store.sqlite)\n");
}

/// Counts what the loop did, as a stand-in for the stage.
class Heartbeat final : public Engine::Behaviour {
public:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
    int starts = 0;
    int updates = 0;
    int fixedSteps = 0;
};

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

} // namespace

int main(int aArgc, char** aArgv)
{
    Options options;
    int exitCode = 0;
    if (!ParseOptions(aArgc, aArgv, options, exitCode))
        return exitCode;

    Engine::World world;
    world.Service<Engine::EngineServices>();
    const std::filesystem::path store = Engine::StorePath::Resolve(aArgc, aArgv);
    Engine::PlayerPrefs::Open(store);
    const int runs = Engine::PlayerPrefs::GetInt("headlessRuns") + 1;
    Engine::PlayerPrefs::SetInt("headlessRuns", runs);
    auto& heartbeat = Engine::GameObject::Create("Heartbeat").AddComponent<Heartbeat>();
    const auto started = std::chrono::steady_clock::now();
    world.RunFrames(options.frames, options.frameTime);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    std::printf("Harvest Line %s: headless run of the frame loop\n", HARVESTLINE_VERSION);
    std::printf("  frames: %lld, simulated time: %.2f s, fixed steps: %d, updates: %d\n",
                static_cast<long long>(Engine::Time::frameCount()), Engine::Time::time(), heartbeat.fixedSteps,
                heartbeat.updates);
    std::printf("  wall time: %.2f ms (%.2f us per frame)\n", wallMs, wallMs * 1000.0 / options.frames);
    std::printf("  store: %s (run %d)\n", Engine::PlayerPrefs::Main().IsOpen() ? store.string().c_str() : "in memory", runs);
    Engine::PlayerPrefs::Close();
    return 0;
}
