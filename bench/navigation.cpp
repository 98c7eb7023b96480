// Navigation costs on a stage the size of the game's: a 60 x 60 m floor with 60 box
// obstacles. Reports the navmesh build time (voxelised and from the cache file) and the per-frame cost of 10 walking agents.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Engine;

namespace {

// The floor box spans -30 to 30 m in x and z; the spawn and target range in RandomPoint is written
// out as plain numbers, so change the two together.
constexpr float kHalfStage = 30.0f;
constexpr float kFrame = 1.0f / 60.0f;

/// A fixed pseudo-random sequence so every run measures the same stage.
class Sequence {
public:
    // Steps a 32-bit linear congruential generator, relying on unsigned wrap-around, and keeps its
    // upper 24 bits, which a float holds exactly. Divided by 2^24 they give a fraction from 0 to
    // just under 1: a state whose top bits come to 8388608 yields 0.5, so Next(1, 4) returns 2.5.
    float Next(float aMin, float aMax)
    {
        _state = _state * 1664525u + 1013904223u;
        return aMin + (aMax - aMin) * static_cast<float>(_state >> 8) / 16777216.0f;
    }

private:
    uint32_t _state = 12345u;
};

std::vector<NavMeshSource> MakeStage()
{
    std::vector<NavMeshSource> sources;
    // Centred at -0.5 with a height of 1, so the walkable top lies at y = 0.
    sources.push_back(NavMeshSource::Box({0, -0.5f, 0}, {2 * kHalfStage, 1, 2 * kHalfStage}, NavMeshSourceKind::WalkableSurface));
    Sequence random;
    // Machines, counters and walls: 60 boxes of 1 to 4 m on a side on a 6 m grid.
    for (int i = 0; i < 60; ++i) {
        // Column from i % 10, row from i / 10, each then shifted by up to 1 m: box 37 starts from
        // x = -27 + 7 * 6 = 15 and z = -27 + 3 * 9 = 0. The order of the draws is part of the
        // stage; adding or moving one changes every box after it.
        const float x = -27.0f + static_cast<float>(i % 10) * 6.0f + random.Next(-1, 1);
        const float z = -27.0f + static_cast<float>(i / 10) * 9.0f + random.Next(-1, 1);
        // Braces evaluate their elements left to right, so the three draws land in the same order
        // on every compiler.
        const Vector3 size{random.Next(1, 4), random.Next(1, 2.5f), random.Next(1, 4)};
        // Raised by half its height so that it stands on y = 0 and turns about the middle of its
        // base.
        NavMeshSource box = NavMeshSource::Box({0, size.y * 0.5f, 0}, size, NavMeshSourceKind::Obstacle);
        box.localToWorld = Matrix4x4::TRS({x, 0, z}, Quaternion::Euler(0, random.Next(0, 90), 0), Vector3::one());
        sources.push_back(box);
    }
    return sources;
}

// Swallows log output for its lifetime. Declared ahead of the World in each benchmark, it is
// destroyed after it, so messages from the world's teardown are dropped too.
struct Quiet {
    Quiet() { LogConsole::SetSink([](LogChannel, std::string_view) {}); }
    ~Quiet() { LogConsole::SetSink({}); }
};

void BM_BuildStageNavMesh(benchmark::State& aState)
{
    Quiet quiet;
    World world;
    NavigationWorld& navigation = world.Service<NavigationWorld>();
    // Made once outside the loop, so generating the boxes is not timed.
    const std::vector<NavMeshSource> stage = MakeStage();
    double totalMilliseconds = 0.0;
    for (auto _ : aState) {
        const bool isBuilt = navigation.Build(stage);
        benchmark::DoNotOptimize(isBuilt);
        totalMilliseconds += navigation.lastBuildMilliseconds();
    }
    aState.counters["tiles"] = navigation.tileCount();
    // Averages the time the navigation reports for itself, next to the time the library measures
    // around the whole call.
    aState.counters["build_ms"] = totalMilliseconds / static_cast<double>(aState.iterations());
}
BENCHMARK(BM_BuildStageNavMesh)->Unit(benchmark::kMillisecond);

/// The same build with its tile layers read back from a cache file written once before.
void BM_BuildStageNavMeshFromCache(benchmark::State& aState)
{
    Quiet quiet;
    World world;
    NavigationWorld& navigation = world.Service<NavigationWorld>();
    // The process id keeps benchmarks running at the same time from sharing a file.
    const std::filesystem::path cacheFile =
        std::filesystem::temp_directory_path() / ("harvestline-bench-" + std::to_string(::getpid()) + ".navmesh");
    navigation.SetCacheFile(cacheFile);
    const std::vector<NavMeshSource> stage = MakeStage();
    // Untimed build that fills the cache; the path has to be set before it.
    navigation.Build(stage);
    double totalMilliseconds = 0.0;
    for (auto _ : aState) {
        const bool isBuilt = navigation.Build(stage);
        benchmark::DoNotOptimize(isBuilt);
        totalMilliseconds += navigation.lastBuildMilliseconds();
    }
    // Looks at the last build only, and turns the result into an error rather than report
    // voxelising times as cache times.
    if (!navigation.wasLastBuildFromCache())
        aState.SkipWithError("the cache was not used");
    // The library may call this function several times, so each call leaves no file behind for the
    // next.
    std::filesystem::remove(cacheFile);
    aState.counters["tiles"] = navigation.tileCount();
    aState.counters["build_ms"] = totalMilliseconds / static_cast<double>(aState.iterations());
}
BENCHMARK(BM_BuildStageNavMeshFromCache)->Unit(benchmark::kMillisecond);

// Stays 2 m inside the floor's edge, but is not checked against the obstacles.
Vector3 RandomPoint(Sequence& aRandom) { return {aRandom.Next(-28, 28), 0, aRandom.Next(-28, 28)}; }

/// One frame of the whole loop (everything but navigation is empty), agents sent on to
/// a new target whenever they come to rest.
void BM_TenAgentsWalkingPerFrame(benchmark::State& aState)
{
    Quiet quiet;
    World world;
    NavigationWorld& navigation = world.Service<NavigationWorld>();
    navigation.Build(MakeStage());
    Sequence random;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        GameObject& object = GameObject::Create("Assistant");
        object.transform().SetPosition(RandomPoint(random));
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.SetSpeed(3.0f);
        agent.SetDestination(RandomPoint(random));
        agents.push_back(&agent);
    }
    // Half a simulated second outside the timing, so the agents' setup and first steps are not
    // measured.
    world.RunFrames(30, kFrame);
    int64_t retargets = 0;
    for (auto _ : aState) {
        world.Step(kFrame);
        // At rest means slower than 1 mm/s (the square is 1e-6). Agents with a path pending are
        // passed over, so a request under way is not replaced.
        for (NavMeshAgent* agent : agents)
            if (!agent->pathPending() && agent->velocity().sqrMagnitude() < 1e-6f) {
                agent->SetDestination(RandomPoint(random));
                ++retargets;
            }
    }
    // A total for the run, which grows with the iteration count, not a rate per frame.
    aState.counters["retargets"] = static_cast<double>(retargets);
}
BENCHMARK(BM_TenAgentsWalkingPerFrame)->Unit(benchmark::kMicrosecond);

/// A door opening and closing every 30 frames while the agents walk: the carving cost.
void BM_TenAgentsWithDoorTogglingPerFrame(benchmark::State& aState)
{
    Quiet quiet;
    World world;
    NavigationWorld& navigation = world.Service<NavigationWorld>();
    navigation.Build(MakeStage());
    GameObject& doorObject = GameObject::Create("Door");
    doorObject.transform().SetPosition({0, 1, 0});
    NavMeshObstacle& door = doorObject.AddComponent<NavMeshObstacle>();
    door.SetSize({3, 2, 0.4f});
    Sequence random;
    std::vector<NavMeshAgent*> agents;
    // No frames run ahead of the loop here, so the agents' first steps are timed too.
    for (int i = 0; i < 10; ++i) {
        GameObject& object = GameObject::Create("Assistant");
        object.transform().SetPosition(RandomPoint(random));
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.SetDestination(RandomPoint(random));
        agents.push_back(&agent);
    }
    int frame = 0;
    for (auto _ : aState) {
        // Toggles on frames 30, 60, 90 and so on, so a full cycle takes 60 frames, one simulated
        // second, and the reported time spreads each toggle over 30 frames.
        if (++frame % 30 == 0)
            door.SetEnabled(!door.enabled());
        world.Step(kFrame);
        for (NavMeshAgent* agent : agents)
            if (!agent->pathPending() && agent->velocity().sqrMagnitude() < 1e-6f)
                agent->SetDestination(RandomPoint(random));
    }
}
BENCHMARK(BM_TenAgentsWithDoorTogglingPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
