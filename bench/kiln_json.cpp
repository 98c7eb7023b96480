// Kiln JSON reading against nlohmann-json, both in this run, on the same text.
//   bench_kiln_json
// - NamesText: the leaderboard's four names lists (assets/Brindle/NameData.json, each read
//   from its stream form) written as one indented text document, then parsed.
// - Megabyte: a 1 MB document of records (numbers, quoted texts with escapes, booleans,
//   nested arrays and objects), parsed.
// - NamesStream: the four lists read from their stream form (Kiln only; the form is ours).
// Each Kiln_* case has a Nlohmann_* twin; bytes_per_second is the throughput to compare.
// - Speedup_*: both parsers in turn on the same text in every iteration, so that a busy
//   machine slows both alike; speedup is nlohmann's time over Kiln's.

#include "framework/json/KilnJSONArray.h"
#include "framework/json/KilnJSONBase64.h"
#include "framework/json/KilnJSONObject.h"
#include "framework/json/KilnJSONParser.h"
#include "framework/json/KilnJSONStreamReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Kiln::Json;

std::vector<std::vector<uint8_t>> NameStreams()
{
    const std::filesystem::path asset = std::filesystem::path(HARVESTLINE_ASSETS_DIR) / "Brindle" / "NameData.json";
    std::ifstream file(asset);
    const nlohmann::json document = nlohmann::json::parse(file);
    std::vector<std::vector<uint8_t>> streams;
    for (const char* list : {"names", "firstNames", "middleNames", "places"})
        streams.push_back(KilnJSONBase64::Decode(document["fields"][list].get<std::string>()).value());
    return streams;
}

const std::string& NamesText()
{
    static const std::string text = [] {
        auto root = std::make_shared<KilnJSONObject>();
        const char* lists[] = {"names", "firstNames", "middleNames", "places"};
        int index = 0;
        for (const auto& stream : NameStreams()) {
            KilnJSONStreamReader reader(stream);
            root->Add(lists[index++], KilnJSONItem::Deserialize(reader));
        }
        return root->Export("");
    }();
    return text;
}

const std::string& Megabyte()
{
    static const std::string text = [] {
        std::ostringstream out;
        out << "{\"version\": 3, \"records\": [";
        for (int index = 0; out.tellp() < 1024 * 1024; ++index) {
            if (index > 0)
                out << ", ";
            out << "{\"id\": " << index << ", \"name\": \"Wheat bed " << index << "\", \"price\": " << (index * 37 % 5000) + 0.25
                << ", \"position\": [" << (index % 17) * 1.5 << ", 0, " << -(index % 23) * 0.75 << "], \"unlocked\": "
                << (index % 3 == 0 ? "true" : "false") << ", \"note\": \"says \\\"hello\\\"\\n\\tand more\", \"stages\": [1, 2, "
                << index % 9 << "], \"owner\": {\"kind\": \"porter\", \"level\": " << index % 5 << "}}";
        }
        out << "]}";
        return out.str();
    }();
    return text;
}

void KilnParse(benchmark::State& aState, const std::string& aText)
{
    for (auto _ : aState) {
        KilnJSONItemPtr root = KilnJSONParser::Parse(aText);
        benchmark::DoNotOptimize(root.get());
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(aText.size()));
}

void NlohmannParse(benchmark::State& aState, const std::string& aText)
{
    for (auto _ : aState) {
        nlohmann::json root = nlohmann::json::parse(aText);
        benchmark::DoNotOptimize(root);
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(aText.size()));
}

void Speedup(benchmark::State& aState, const std::string& aText)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration kiln{};
    Clock::duration reference{};
    for (auto _ : aState) {
        const auto start = Clock::now();
        {
            KilnJSONItemPtr root = KilnJSONParser::Parse(aText);
            benchmark::DoNotOptimize(root.get());
        }
        const auto middle = Clock::now();
        {
            nlohmann::json root = nlohmann::json::parse(aText);
            benchmark::DoNotOptimize(root);
        }
        const auto end = Clock::now();
        kiln += middle - start;
        reference += end - middle;
    }
    aState.counters["speedup"] = kiln.count() > 0 ? static_cast<double>(reference.count()) / static_cast<double>(kiln.count()) : 0.0;
}

void Speedup_NamesText(benchmark::State& aState) { Speedup(aState, NamesText()); }
void Speedup_Megabyte(benchmark::State& aState) { Speedup(aState, Megabyte()); }

void Kiln_NamesText(benchmark::State& aState) { KilnParse(aState, NamesText()); }
void Nlohmann_NamesText(benchmark::State& aState) { NlohmannParse(aState, NamesText()); }
void Kiln_Megabyte(benchmark::State& aState) { KilnParse(aState, Megabyte()); }
void Nlohmann_Megabyte(benchmark::State& aState) { NlohmannParse(aState, Megabyte()); }

void Kiln_NamesStream(benchmark::State& aState)
{
    const auto streams = NameStreams();
    int64_t bytes = 0;
    for (auto _ : aState) {
        for (const auto& stream : streams) {
            KilnJSONStreamReader reader(stream);
            KilnJSONItemPtr root = KilnJSONItem::Deserialize(reader);
            benchmark::DoNotOptimize(root.get());
            bytes += static_cast<int64_t>(stream.size());
        }
    }
    aState.SetBytesProcessed(bytes);
}

BENCHMARK(Kiln_NamesText)->Unit(benchmark::kMicrosecond);
BENCHMARK(Nlohmann_NamesText)->Unit(benchmark::kMicrosecond);
BENCHMARK(Kiln_Megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_Megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(Kiln_NamesStream)->Unit(benchmark::kMicrosecond);
BENCHMARK(Speedup_NamesText)->Unit(benchmark::kMicrosecond);
BENCHMARK(Speedup_Megabyte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
