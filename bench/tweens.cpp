// Tween service costs: advancing running float tweens every frame, and what starting
// tweens and sequences allocates once the pools are warm. Allocations are counted by the
// counting global operator new of tests/support.
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using Engine::Tween;
using Engine::TweenManager;

constexpr float FrameTime = 1.0f / 60.0f;

Tween StartFloatTween(float& aValue, float aEnd, float aDuration)
{
    float* value = &aValue;
    return Tween::To([value] { return *value; }, [value](float aNew) { *value = aNew; }, aEnd, aDuration);
}

void ResetTweens()
{
    TweenManager::KillAll();
    TweenManager::Update(0.0f);
}

// Running float tweens (default ease, endless yoyo so none finishes) advanced once per frame.
void BM_AdvanceRunningFloatTweens(benchmark::State& aState)
{
    const auto count = static_cast<std::size_t>(aState.range(0));
    TweenManager::SetCapacity(static_cast<int>(count), 250);
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
        StartFloatTween(values[i], 1.0f, 0.5f + static_cast<float>(i % 7) * 0.25f).SetLoops(-1, Engine::LoopType::Yoyo);
    TweenManager::Update(FrameTime);

    for (auto _ : aState) {
        TweenManager::Update(FrameTime);
        benchmark::DoNotOptimize(values.data());
    }
    aState.counters["ns_per_tween_frame"] = benchmark::Counter(
        static_cast<double>(aState.iterations()) * static_cast<double>(count),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);

    // Counted outside the timing loop, which allocates for its own bookkeeping.
    constexpr int CountedFrames = 100;
    const std::size_t allocationsBefore = TestSupport::AllocationCount();
    for (int frame = 0; frame < CountedFrames; ++frame)
        TweenManager::Update(FrameTime);
    aState.counters["allocations_per_frame"] = static_cast<double>(TestSupport::AllocationCount() - allocationsBefore) / CountedFrames;
    ResetTweens();
}
BENCHMARK(BM_AdvanceRunningFloatTweens)->Arg(1000)->Arg(50000);

// Starting tweens with an ease, a delay, a link and a completion callback, then finishing
// them, once the pool is warm: the allocations per start should be 0.
void BM_StartTweensWarm(benchmark::State& aState)
{
    constexpr int Batch = 1000;
    TweenManager::SetCapacity(Batch, 250);
    std::vector<float> values(Batch, 0.0f);
    int completions = 0;
    const auto startBatch = [&] {
        for (float& value : values)
            StartFloatTween(value, 1.0f, 0.25f)
                .SetEase(Engine::Ease::OutBack)
                .SetDelay(0.01f)
                .OnComplete([&completions] { ++completions; });
    };
    startBatch();
    TweenManager::Update(1.0f); // warm: every slot used once
    const std::size_t allocationsBefore = TestSupport::AllocationCount();
    for (auto _ : aState) {
        startBatch();
        TweenManager::Update(1.0f);
    }
    const double starts = static_cast<double>(aState.iterations()) * Batch;
    aState.counters["allocations_per_start"] = static_cast<double>(TestSupport::AllocationCount() - allocationsBefore) / starts;
    aState.counters["ns_per_start_and_finish"] = benchmark::Counter(
        starts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    benchmark::DoNotOptimize(completions);
    ResetTweens();
}
BENCHMARK(BM_StartTweensWarm);

// The badge pop: a sequence of three scale steps with a callback, built and played out.
void BM_StartSequencesWarm(benchmark::State& aState)
{
    constexpr int Batch = 250;
    TweenManager::SetCapacity(1000, Batch);
    std::vector<float> values(Batch, 1.0f);
    int completions = 0;
    const auto startBatch = [&] {
        for (float& value : values)
            Engine::Sequence::Create()
                .Append(StartFloatTween(value, 1.05f, 0.2f))
                .Append(StartFloatTween(value, 0.95f, 0.2f))
                .Append(StartFloatTween(value, 1.0f, 0.2f))
                .AppendCallback([&completions] { ++completions; });
    };
    startBatch();
    TweenManager::Update(1.0f);
    const std::size_t allocationsBefore = TestSupport::AllocationCount();
    for (auto _ : aState) {
        startBatch();
        TweenManager::Update(1.0f);
    }
    const double starts = static_cast<double>(aState.iterations()) * Batch;
    aState.counters["allocations_per_sequence"] = static_cast<double>(TestSupport::AllocationCount() - allocationsBefore) / starts;
    benchmark::DoNotOptimize(completions);
    ResetTweens();
}
BENCHMARK(BM_StartSequencesWarm);

} // namespace

BENCHMARK_MAIN();
