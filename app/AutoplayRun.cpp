/*
 * Drives the game's world frame by frame with the autoplay as its input source and gathers figures
 * for text and JSON reports. Every way of advancing time ends in Step, which counts frames, starts
 * tracking once the level is there, and samples the money; simulated time is derived from that
 * frame count alone. The world must outlive the run, which keeps a reference and uses it again
 * when destroyed.
 */
#include "app/AutoplayRun.h"

#include "app/AutoplayReport.h"

#include "assistants/AssistantSearch.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "progression/areas/UnlockableArea.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

std::string Clock(double aSeconds)
{
    const auto whole = static_cast<long long>(aSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

} // namespace

AutoplayRun::AutoplayRun(Engine::World& aWorld) : _world(aWorld) { _world.Service<Engine::Input>().SetSource(&_autoplay); }

AutoplayRun::~AutoplayRun()
{
    // The input service would otherwise keep a pointer to _autoplay, which dies with this object;
    // the service may already be gone, hence the find.
    if (auto* input = _world.FindService<Engine::Input>())
        input->SetSource(nullptr);
}

void AutoplayRun::Step()
{
    const auto started = std::chrono::steady_clock::now();
    _world.Step(kFrameTime);
    ++_frames;
    // Runs once, on the first frame where both the manager and the player exist, so _startState
    // holds the stage before later frames change it.
    if (!_isTracking && GameManager::Instance() != nullptr && Engine::GameObject::Find("Stage/Player") != nullptr) {
        _progress.Track();
        _startState = StageState::Capture();
        _isTracking = true;
    }
    if (_isTracking)
        _progress.Update(static_cast<float>(SimulatedSeconds()));
    // Counts frames from the start of the run, loading included: the first sample falls on frame
    // 3600.
    if (_frames % (60 * kFramesPerSecond) == 0)
        _moneyCurve.push_back(Money());
    _wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void AutoplayRun::StepFor(float aSeconds)
{
    // Rounding keeps float error from losing a frame: 2 seconds is 120 frames even if the quotient
    // lands just below.
    for (auto frames = static_cast<int64_t>(std::llround(aSeconds / kFrameTime)); frames > 0; --frames)
        Step();
}

bool AutoplayRun::WaitUntilPlayable(float aSeconds)
{
    for (float elapsed = 0.0f; elapsed < aSeconds && !_isTracking; elapsed += kFrameTime)
        Step();
    return _isTracking;
}

void AutoplayRun::Play(float aSeconds, const std::function<bool()>& aShouldStop,
                       const std::function<void(const AutoplayRun&)>& aOnMinute)
{
    const auto frames = static_cast<int64_t>(std::llround(aSeconds / kFrameTime));
    constexpr int64_t framesPerMinute = 60 * kFramesPerSecond;
    for (int64_t i = 0; i < frames; ++i) {
        if (_progress.IsComplete() || (aShouldStop && aShouldStop()))
            return;
        Step();
        // Tests the run's own count, not i: after 30 frames of loading the first call comes at the
        // 3570th frame of Play.
        if (aOnMinute && _frames % framesPerMinute == 0)
            aOnMinute(*this);
    }
}

void AutoplayRun::BuyEverything()
{
    std::vector<UnlockableArea*> areas;
    // Opening an area can reveal others, so the stage is collected again until a pass finds no
    // visible area left to buy.
    for (bool isChanged = true; isChanged;) {
        isChanged = false;
        areas.clear();
        AssistantSearch::Collect(areas);
        for (UnlockableArea* area : areas)
            if (area->IsVisible() && !area->IsBought()) {
                area->SetDepositedMoney(area->UnlockCost());
                area->OpenFull();
                isChanged = true;
            }
    }
}

int AutoplayRun::Money() const
{
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Money() : 0;
}

std::string AutoplayRun::ProgressLine() const
{
    char line[128];
    std::snprintf(line, sizeof line, "%7s  money %7d  areas %d/%d  %s", Clock(SimulatedSeconds()).c_str(), Money(),
                  _progress.Bought(), _progress.Total(), std::string(AutoplayTask::NameOf(_autoplay.CurrentTask())).c_str());
    return line;
}

std::string AutoplayRun::Summary() const
{
    char text[512];
    // Keeps the speed-up finite before any step has been timed; 3600 frames in 1.5 s print as 40x
    // and 417 us per frame.
    const double wall = _wallSeconds > 0.0 ? _wallSeconds : 1e-9;
    std::snprintf(text, sizeof text,
                  "autoplay: %s simulated in %.1f s (%.0fx), %lld frames (%.0f us per frame)\n"
                  "  money %d, areas bought %d of %d%s\n",
                  Clock(SimulatedSeconds()).c_str(), _wallSeconds, SimulatedSeconds() / wall,
                  static_cast<long long>(_frames), _frames > 0 ? _wallSeconds * 1e6 / static_cast<double>(_frames) : 0.0,
                  Money(), _progress.Bought(), _progress.Total(), _progress.IsComplete() ? ": the stage is complete" : "");
    std::string summary = text;
    if (!_progress.Unlocks().empty()) {
        const StageProgress::Unlock& last = _progress.Unlocks().back();
        summary += "  last purchase: " + last.name + " at " + Clock(last.time) + "\n";
    }
    return summary;
}

std::string AutoplayRun::ReportJson(uint64_t aSeed) const
{
    AutoplayReport report;
    report.seed = aSeed;
    report.simulatedSeconds = SimulatedSeconds();
    report.wallSeconds = _wallSeconds;
    report.frames = _frames;
    report.money = Money();
    report.areasBought = _progress.Bought();
    report.areasTotal = _progress.Total();
    report.isStageComplete = _progress.IsComplete();
    for (const StageProgress::Unlock& unlock : _progress.Unlocks())
        report.unlocks.push_back({unlock.time, unlock.name, unlock.price});
    report.moneyCurve = _moneyCurve;
    report.startState = _startState;
    // Captured at the time of the call, so a report taken mid-run describes that moment.
    report.endState = StageState::Capture();
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StageState::Hash(report.endState)));
    report.stateHash = hash;
    return Engine::RecordJson::ToJson(report) + "\n";
}
