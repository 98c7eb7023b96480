// The real game's frame in the portrait window: the bootstrap scene starts a fresh game on
// a new store, the level loads, a few seconds of frames settle it, then every measured
// frame is a whole one (events, world step with its render phase, present). And the cold
// start from nothing to the first frame that draws the level. Runs on SDL's offscreen
// driver, so it needs no display; the software rasteriser works in threads, so each frame
// ends in glFinish and process CPU time is counted beside the main thread's.
//
// Counters: *_median_ms are medians over the measured frames (wall, process CPU, main
// thread CPU); shadow_casters_mean is the shapes drawn into the light's depth maps per
// measured frame; drawCalls, meshInstances, uiQuads, particles and shadowCasters are the
// last frame's. BM_StageWalkFrame is the same frame while the player walks a square with the
// touch stick held over it (the camera follows); still_map_draws_per_frame is how often the
// still casters' depth map was drawn again, shadow_cell_m the light box's grid step in metres.
// With HARVESTLINE_BENCH_STORE set, both start from that saved game instead of a new one.

#include "contracts/CacheCore.h"
#include "framework/core/KilnEngine.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"
#include "wiring/GameTypes.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSettleSeconds = 3.0f;
/// Frames the level may take to load before the run counts as failed.
constexpr int kMostLoadFrames = 600;
constexpr int kMeasuredFrames = 600;
/// The walk: the stick pressed here (pixels from the bottom-left), held kStickReach toward
/// each side of a square in turn for kFramesPerSide frames.
constexpr Engine::Vector2 kStickCentre{270.0f, 420.0f};
constexpr float kStickReach = 90.0f;
constexpr int kFramesPerSide = 90;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration aDuration) { return std::chrono::duration<double, std::milli>(aDuration).count(); }

double CpuMilliseconds(clockid_t aClock)
{
    timespec now{};
    clock_gettime(aClock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

double Median(std::vector<double> aValues)
{
    if (aValues.empty())
        return 0.0;
    const auto middle = aValues.begin() + static_cast<std::ptrdiff_t>(aValues.size() / 2);
    std::nth_element(aValues.begin(), middle, aValues.end());
    return *middle;
}

/// True once a scene other than the bootstrap one is live with objects in it: the level.
bool IsLevelLive(const Engine::World& aWorld)
{
    for (const auto& scene : aWorld.Scenes())
        if (scene->isLive() && scene->rootCount() > 0 && scene->name() != "Bootstrap")
            return true;
    return false;
}

/// One run of the game as the executable starts it, in a hidden 540 x 1170 window on a
/// fresh store in a temporary folder.
class StageRun {
public:
    StageRun()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Kiln::Core::KilnEngine::Shutdown();
        CacheCore::Clear();
        _folder = std::filesystem::temp_directory_path() / ("harvestline-bench-stage-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        // HARVESTLINE_BENCH_STORE names a saved game to draw instead of a new one (for
        // example the whole stage bought: harvestline-sim autoplay --minutes 120 --store FILE).
        if (const char* saved = std::getenv("HARVESTLINE_BENCH_STORE"); saved != nullptr && *saved != '\0')
            std::filesystem::copy_file(saved, _folder / "store.sqlite");
        Engine::PlayerPrefs::Open(_folder / "store.sqlite");
    }
    ~StageRun()
    {
        if (_world)
            _world->Service<Engine::RenderService>().SetRenderer(nullptr);
        _world.reset();
        _window.reset();
        Kiln::Core::KilnEngine::Shutdown();
        CacheCore::Clear();
        Engine::PlayerPrefs::Close();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    /// The window and its GL backend; false and aError when there is no GL 3.3 context.
    bool OpenWindow(std::string& aError)
    {
        Engine::WindowOptions options;
        options.isHidden = true;
        options.remembersPlacement = false;
        options.isVsyncEnabled = false;
        _window = Engine::Window::Open(options, aError);
        if (_window)
            _renderer = Engine::GlRenderer::Create(aError);
        return _renderer != nullptr;
    }

    /// The world with the executable's services and the bootstrap scene; false and aError when it does not load.
    bool LoadBootstrap(std::string& aError)
    {
        _world = std::make_unique<Engine::World>();
        _world->Service<Engine::EngineServices>();
        _world->Service<Engine::UISystem>();
        _world->Service<Engine::AudioService>();
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        _world->Service<Engine::RenderService>().SetRenderer(std::move(_renderer));
        if (_world->Service<Engine::SceneManager>().LoadScene("Bootstrap") != nullptr)
            return true;
        aError = "the bootstrap scene did not load (see the errors above)";
        return false;
    }

    /// One whole frame: events, the world's step (its render phase draws), present, and
    /// the GPU's work finished.
    void Frame()
    {
        _window->PumpEvents();
        _world->Step(kFrameTime);
        _window->Present();
        glFinish();
    }

    /// Frames until the level is live; the frames taken, or -1 after kMostLoadFrames.
    int FramesUntilLevel()
    {
        for (int frames = 1; frames <= kMostLoadFrames; ++frames) {
            Frame();
            if (IsLevelLive(*_world))
                return frames;
        }
        return -1;
    }

    [[nodiscard]] Engine::World& World() const { return *_world; }
    [[nodiscard]] Engine::RenderStats Stats() const { return _world->Service<Engine::RenderService>().renderer().lastFrameStats(); }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::GlRenderer> _renderer;
    std::unique_ptr<Engine::World> _world;
};

/// Loads the level, settles it, then measures one frame per iteration; aBeforeFrame runs
/// before each measured frame.
template <typename BeforeFrame> void MeasureStageFrames(benchmark::State& aState, BeforeFrame aBeforeFrame)
{
    StageRun run;
    std::string error;
    if (!run.OpenWindow(error) || !run.LoadBootstrap(error)) {
        aState.SkipWithError(error.c_str());
        return;
    }
    if (run.FramesUntilLevel() < 0) {
        aState.SkipWithError("the level did not load within the frames allowed");
        return;
    }
    for (int i = 0; i < static_cast<int>(kSettleSeconds / kFrameTime); ++i)
        run.Frame();
    std::vector<double> wall, process, mainThread;
    wall.reserve(kMeasuredFrames);
    process.reserve(kMeasuredFrames);
    mainThread.reserve(kMeasuredFrames);
    double shadowCasters = 0.0, stillMapDraws = 0.0;
    int frame = 0;
    const size_t allocationsBefore = TestSupport::AllocationCount();
    for (auto _ : aState) {
        aBeforeFrame(run, frame++);
        const auto wallStart = Clock::now();
        const double processStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        run.Frame();
        mainThread.push_back(CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        process.push_back(CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart);
        wall.push_back(Milliseconds(Clock::now() - wallStart));
        shadowCasters += run.Stats().shadowCasters;
        stillMapDraws += run.Stats().stillShadowDraws;
    }
    const auto frames = static_cast<double>(std::max<size_t>(wall.size(), 1));
    aState.counters["wall_median_ms"] = Median(wall);
    aState.counters["cpu_median_ms"] = Median(process);
    aState.counters["main_cpu_median_ms"] = Median(mainThread);
    aState.counters["allocations_per_frame"] = static_cast<double>(TestSupport::AllocationCount() - allocationsBefore) / frames;
    const Engine::RenderStats stats = run.Stats();
    aState.counters["drawCalls"] = stats.drawCalls;
    aState.counters["meshInstances"] = stats.meshInstances;
    aState.counters["uiQuads"] = stats.uiQuads;
    aState.counters["particles"] = stats.particles;
    aState.counters["shadowCasters"] = stats.shadowCasters;
    aState.counters["shadow_casters_mean"] = shadowCasters / frames;
    aState.counters["still_map_draws_per_frame"] = stillMapDraws / frames;
    if (const auto* gl = dynamic_cast<const Engine::GlRenderer*>(&run.World().Service<Engine::RenderService>().renderer()))
        aState.counters["shadow_cell_m"] = gl->shadowCellSize();
}

void BM_StageFrame(benchmark::State& aState)
{
    MeasureStageFrames(aState, [](StageRun&, int) {});
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(kMeasuredFrames);

void BM_StageWalkFrame(benchmark::State& aState)
{
    Engine::ScriptedInput script;
    MeasureStageFrames(aState, [&script](StageRun& aRun, int aFrame) {
        if (aFrame == 0) {
            aRun.World().Service<Engine::Input>().SetSource(&script);
            script.Press(0, kStickCentre);
        }
        if (aFrame % kFramesPerSide != 0)
            return;
        const Engine::Vector2 sides[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
        const Engine::Vector2 side = sides[(aFrame / kFramesPerSide) % 4];
        script.Move(0, {kStickCentre.x + side.x * kStickReach, kStickCentre.y + side.y * kStickReach});
    });
}
BENCHMARK(BM_StageWalkFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(kMeasuredFrames);

/// From nothing to the first frame that draws the level: window and GL backend, the
/// bootstrap scene, the level's load over frames. The counters split the time (means).
void BM_ColdStartToFirstStageFrame(benchmark::State& aState)
{
    double windowMs = 0.0, bootstrapMs = 0.0, firstFrameMs = 0.0, loadFrames = 0.0;
    for (auto _ : aState) {
        const auto start = Clock::now();
        auto run = std::make_unique<StageRun>();
        std::string error;
        if (!run->OpenWindow(error)) {
            aState.SkipWithError(error.c_str());
            return;
        }
        windowMs += Milliseconds(Clock::now() - start);
        if (!run->LoadBootstrap(error)) {
            aState.SkipWithError(error.c_str());
            return;
        }
        bootstrapMs += Milliseconds(Clock::now() - start);
        run->Frame();
        firstFrameMs += Milliseconds(Clock::now() - start);
        const int frames = run->FramesUntilLevel();
        if (frames < 0) {
            aState.SkipWithError("the level did not load within the frames allowed");
            return;
        }
        loadFrames += frames + 1;
        aState.PauseTiming(); // the run's teardown is not part of the start
        run.reset();
        aState.ResumeTiming();
    }
    const auto iterations = static_cast<double>(aState.iterations());
    aState.counters["window_gl_ms"] = windowMs / iterations;
    aState.counters["bootstrap_ms"] = bootstrapMs / iterations;
    aState.counters["first_frame_ms"] = firstFrameMs / iterations;
    aState.counters["frames_to_level"] = loadFrames / iterations;
}
BENCHMARK(BM_ColdStartToFirstStageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
