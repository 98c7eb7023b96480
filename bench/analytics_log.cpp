// What one analytics event costs the frame that reports it: the line is composed on the
// caller's thread and handed to the writer thread, which does the disk work. The log goes
// to a temporary folder.
#include "platform/sdk/AnalyticsLog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Engine::AnalyticsLog;
using Engine::AnalyticsParameter;

std::filesystem::path TemporaryLog()
{
    return std::filesystem::temp_directory_path() / ("harvestline-bench-" + std::to_string(getpid())) / "analytics.jsonl";
}

// One event with two parameters, as an unlock reports it.
void BM_RecordOneEvent(benchmark::State& aState)
{
    const std::filesystem::path path = TemporaryLog();
    AnalyticsLog::Open(path);
    const AnalyticsParameter parameters[] = {{"line", "2"}, {"sector", "1"}};
    for (auto _ : aState)
        AnalyticsLog::Record("firebase", "UnlockLine", parameters);
    AnalyticsLog::Close();
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_RecordOneEvent);

// The same with the file rotating every 64 KiB, so the writer renames often meanwhile.
void BM_RecordWhileRotating(benchmark::State& aState)
{
    const std::filesystem::path path = TemporaryLog();
    AnalyticsLog::Open(path);
    AnalyticsLog::SetRotateBytes(64 * 1024);
    const AnalyticsParameter parameters[] = {{"place", "inter_level_between"}};
    for (auto _ : aState)
        AnalyticsLog::Record("gameanalytics", "AdInterShow:placeinter_level_between", parameters);
    AnalyticsLog::Close();
    AnalyticsLog::SetRotateBytes(0);
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_RecordWhileRotating);

} // namespace

BENCHMARK_MAIN();
