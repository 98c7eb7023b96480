// Loading a 500-object scene file and instantiating a 50-object template; reading the largest
// asset (level 0) into the engine's data values against a plain nlohmann-json parse of it.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Times building objects from JSON assets, and parsing JSON text on its own. The first two
// benchmarks call Setup, which registers BenchPart and writes a generated scene and template to a
// temporary folder once per process, before anything is loaded from there. BenchPart is the
// component on the generated parts, with a number, a count, a vector and a reference to fill in.
// The three level benchmarks need no Setup: they read the level's text before their loops start,
// so file access is not in their times.
class BenchPart : public Engine::Behaviour {
public:
    float _speed = 0.0f;
    int _count = 0;
    Engine::Vector3 _offset;
    Engine::Transform* _target = nullptr;
    static void Describe(Engine::TypeBuilder<BenchPart>& aType)
    {
        // These strings must match the keys that ObjectJson writes for the component.
        aType.Field("_speed", &BenchPart::_speed)
            .Field("_count", &BenchPart::_count)
            .Field("_offset", &BenchPart::_offset)
            .Field("_target", &BenchPart::_target);
    }
};

// Returns the text of one part and calls itself for the children, passing 0 so that they have none
// of their own. Index 7 with 4 children gives Part7 holding Part700 to Part703. Names can repeat:
// with index 0 the first child is also Part0.
std::string ObjectJson(int aIndex, int aChildren)
{
    std::string json = "{\"name\":\"Part" + std::to_string(aIndex) + "\",\"position\":[" + std::to_string(aIndex % 20) +
                       ",0," + std::to_string(aIndex / 20) + "],\"components\":[{\"type\":\"BenchPart\",\"_speed\":1.5,"
                       "\"_count\":3,\"_offset\":[0,1,0],\"_target\":\".\"}]";
    if (aChildren > 0) {
        json += ",\"children\":[";
        for (int i = 0; i < aChildren; ++i)
            json += (i > 0 ? "," : "") + ObjectJson(aIndex * 100 + i, 0);
        json += "]";
    }
    return json + "}";
}

/// Writes the scene (100 parents with 4 children each, under one root = 501 objects)
/// and the template (1 root with 49 children) into a temporary assets folder.
std::filesystem::path WriteAssets()
{
    // The folder name is fixed, so a later run overwrites the same two files instead of adding new
    // ones.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "harvestline-bench-assets";
    std::filesystem::create_directories(root / "Scenes");
    std::filesystem::create_directories(root / "Templates");
    std::string scene = "{\"scene\":\"Big\",\"objects\":[{\"name\":\"Stage\",\"children\":[";
    for (int i = 0; i < 100; ++i)
        scene += (i > 0 ? "," : "") + ObjectJson(i, 4);
    scene += "]}]}";
    // The stream is a temporary, closed at the end of the statement, so the file is fully written
    // before anything loads it.
    std::ofstream(root / "Scenes" / "Big.json") << scene;
    std::ofstream(root / "Templates" / "Machine.json") << "{\"template\":" + ObjectJson(0, 49) + "}";
    return root;
}

void Setup()
{
    // A static initialiser runs once, so both benchmarks can call Setup and only the first call
    // registers the type and writes the files.
    static const bool done = [] {
        Engine::TypeRegistry::Instance().AddComponent<BenchPart, Engine::Behaviour>("BenchPart");
        Engine::Resources::SetRoot(WriteAssets());
        return true;
    }();
    (void)done;
}

void LoadScene500Objects(benchmark::State& aState)
{
    Setup();
    Engine::World world;
    auto& scenes = world.Service<Engine::SceneManager>();
    for (auto _ : aState) {
        Engine::Scene* scene = scenes.LoadScene("Scenes/Big");
        benchmark::DoNotOptimize(scene);
        // Unloading is kept out of the time, and it stops scenes from piling up in the world from
        // one iteration to the next.
        aState.PauseTiming();
        world.UnloadScene(*scene);
        aState.ResumeTiming();
    }
    // Written by hand to match WriteAssets: 1 root, 100 parents and 400 children. Change both
    // together.
    aState.counters["objects"] = 501;
}
BENCHMARK(LoadScene500Objects)->Unit(benchmark::kMillisecond);

void Instantiate50ObjectTemplate(benchmark::State& aState)
{
    Setup();
    Engine::World world;
    // Loaded once before the loop, so only the copying is timed, not reading the template.
    Engine::GameObject* original = Engine::Resources::LoadTemplate("Templates/Machine");
    for (auto _ : aState) {
        Engine::GameObject& copy = Engine::Instantiate(*original);
        benchmark::DoNotOptimize(&copy);
        aState.PauseTiming();
        // Removes the copy at once, untimed, so each iteration starts with only the template's
        // objects.
        Engine::GameObject::DestroyImmediate(&copy);
        aState.ResumeTiming();
    }
    aState.counters["objects"] = 50;
}
BENCHMARK(Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

// Binary mode keeps the bytes as they are on disk, so size() is the file's size. A file that
// cannot be opened gives an empty string.
std::string LevelText()
{
    std::ifstream file(std::filesystem::path(HARVESTLINE_ASSETS_DIR) / "Scenes/Level0.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void ReadLevelIntoDataValues(benchmark::State& aState)
{
    const std::string text = LevelText();
    for (auto _ : aState) {
        // Made afresh in each iteration, so every parse fills an empty value.
        Engine::DataValue value;
        std::string error;
        benchmark::DoNotOptimize(Engine::DataValue::Parse(text, value, error));
    }
    // Total bytes over all iterations, from which the library reports bytes per second, the same
    // measure as for the other parser.
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ReadLevelIntoDataValues)->Unit(benchmark::kMicrosecond);

void ParseLevelWithNlohmann(benchmark::State& aState)
{
    const std::string text = LevelText();
    // ordered_json keeps object keys in the order of the text, where the plain json type sorts
    // them.
    for (auto _ : aState)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseLevelWithNlohmann)->Unit(benchmark::kMicrosecond);

/// Both readers in turn on the same text every iteration, so a busy machine slows both
/// alike: "speedup" above 1 means reading into data values is the faster.
void LevelReadSpeedupOverNlohmann(benchmark::State& aState)
{
    using Clock = std::chrono::steady_clock;
    const std::string text = LevelText();
    Clock::duration ours{};
    Clock::duration theirs{};
    for (auto _ : aState) {
        const auto start = Clock::now();
        Engine::DataValue value;
        std::string error;
        benchmark::DoNotOptimize(Engine::DataValue::Parse(text, value, error));
        // One clock reading ends the first span and starts the second, so no time falls between
        // them.
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
        theirs += Clock::now() - middle;
        ours += middle - start;
    }
    // A ratio of total times, so the number of iterations cancels out: 30 ms against 10 ms gives
    // 3.
    aState.counters["speedup"] = std::chrono::duration<double>(theirs).count() / std::chrono::duration<double>(ours).count();
}
BENCHMARK(LevelReadSpeedupOverNlohmann)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
