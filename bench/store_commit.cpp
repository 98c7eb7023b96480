// The end-of-frame commit of a typical autosave: ten keys of a few kilobytes in all
// (six JSON records, two integers, a version string), all changed and committed each
// iteration, on a real file in a temporary folder.

#include "platform/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

/// A temporary folder for the benchmark's store, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "harvestline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            _path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        if (!_path.empty())
            std::filesystem::remove_all(_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A record-like JSON text of about aBytes bytes whose digits change with aRevision.
std::string RecordText(int aRevision, size_t aBytes)
{
    std::string text = "{\"Items\":[";
    for (int i = 0; text.size() + 40 < aBytes; ++i)
        text += "{\"ID\":" + std::to_string(i) + ",\"Count\":" + std::to_string(aRevision + i) + ",\"IsUnlocked\":true},";
    text.back() = ']';
    text += "}";
    return text;
}

void BM_AutosaveCommit(benchmark::State& aState)
{
    BenchFolder folder;
    Engine::KeyValueStore store;
    if (folder.Path().empty() || !store.Open(folder.Path() / "store.sqlite")) {
        aState.SkipWithError("cannot open a store in a temporary folder");
        return;
    }
    constexpr std::array<const char*, 6> kRecordKeys{"LineDataRepository", "AreaDataRepository", "AnimalDataRepository",
                                                      "AssistantDataRepository", "TutorialDataRepository",
                                                      "CustomerDataRepository"};
    constexpr std::array<size_t, 6> kRecordBytes{300, 400, 450, 500, 550, 600};
    // Texts are built before timing: the game builds them when it saves, not in the commit.
    constexpr int kVariants = 2;
    std::array<std::array<std::string, 6>, kVariants> records;
    for (int variant = 0; variant < kVariants; ++variant)
        for (size_t i = 0; i < kRecordKeys.size(); ++i)
            records[variant][i] = RecordText(variant, kRecordBytes[i]);

    int revision = 0;
    size_t bytes = 0;
    for (auto _ : aState) {
        ++revision;
        const auto& texts = records[revision % kVariants];
        for (size_t i = 0; i < kRecordKeys.size(); ++i)
            store.SetString(kRecordKeys[i], texts[i]);
        store.SetInt("Money", revision);
        store.SetInt("LevelIndex", revision / 100);
        store.SetString("SaveVersion", revision % 2 == 0 ? "1.0.0" : "1.0.1");
        if (!store.CommitIfChanged()) {
            aState.SkipWithError("commit failed");
            return;
        }
        bytes = 0;
        for (const std::string& text : texts)
            bytes += text.size();
    }
    aState.counters["payload_bytes"] = static_cast<double>(bytes + 2 * sizeof(int32_t) + 5);
    store.Close();
}
// Real time: the commit's cost is mostly waiting for the file system.
BENCHMARK(BM_AutosaveCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// A frame that changed nothing: the commit must not reach SQLite at all.
void BM_UnchangedFrameCommit(benchmark::State& aState)
{
    BenchFolder folder;
    Engine::KeyValueStore store;
    if (folder.Path().empty() || !store.Open(folder.Path() / "store.sqlite")) {
        aState.SkipWithError("cannot open a store in a temporary folder");
        return;
    }
    store.SetInt("Money", 1);
    store.CommitIfChanged();
    for (auto _ : aState)
        benchmark::DoNotOptimize(store.CommitIfChanged());
}
BENCHMARK(BM_UnchangedFrameCommit);

} // namespace

BENCHMARK_MAIN();
