#pragma once

#include "autoplay/Autoplay.h"
#include "autoplay/StageProgress.h"
#include "autoplay/StageState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class World;
} // namespace Engine

/// A headless game played by the autoplay: it takes the world's input, steps frames of a
/// fixed length and watches the stage's purchases. The world must hold the game (the
/// bootstrap scene loaded); the level arrives during the first frames.
class AutoplayRun {
public:
    /// The game's target frame rate, and so the simulated seconds per frame.
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameTime = 1.0f / static_cast<float>(kFramesPerSecond);

    explicit AutoplayRun(Engine::World& aWorld);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    /// Steps until the level is playable (the player stands on the stage); false when it
    /// is not within aSeconds of simulated time.
    bool WaitUntilPlayable(float aSeconds = 10.0f);
    /// Plays until aSeconds more of simulated time pass, the stage is complete, or aShouldStop
    /// says so (asked every frame). aOnMinute runs after every whole simulated minute.
    void Play(float aSeconds, const std::function<bool()>& aShouldStop = {},
              const std::function<void(const AutoplayRun&)>& aOnMinute = {});
    /// One frame.
    void Step();
    /// aSeconds of simulated time, complete stage or not.
    void StepFor(float aSeconds);

    /// Buys every area of the stage at once, in the order their unlock events reveal them
    /// (a developer's shortcut to a complete stage, not play).
    static void BuyEverything();

    [[nodiscard]] const StageProgress& Progress() const noexcept { return _progress; }
    /// The stage's saved state when the level became playable (what a loaded game restored).
    [[nodiscard]] const std::vector<std::string>& StartState() const noexcept { return _startState; }
    [[nodiscard]] const Autoplay& Player() const noexcept { return _autoplay; }
    void SetTrace(std::function<void(std::string_view)> aTrace) { _autoplay.SetTrace(std::move(aTrace)); }
    [[nodiscard]] int64_t Frames() const noexcept { return _frames; }
    /// Simulated seconds since the run began (the game clock, which a loaded game restarts).
    [[nodiscard]] double SimulatedSeconds() const noexcept { return static_cast<double>(_frames) / kFramesPerSecond; }
    [[nodiscard]] double WallSeconds() const noexcept { return _wallSeconds; }
    [[nodiscard]] int Money() const;

    /// "12:00  money 1234  areas 10/45", the progress line of one moment.
    [[nodiscard]] std::string ProgressLine() const;
    /// The run's summary, a few lines for a person.
    [[nodiscard]] std::string Summary() const;
    /// The money at the end of every whole simulated minute of the run (the first entry after minute 1).
    [[nodiscard]] const std::vector<int>& MoneyCurve() const noexcept { return _moneyCurve; }
    /// The run as a JSON document: seed, times, frames, money, areas, every purchase, the
    /// money curve, and the stage's state at the start and now with the hash of the latter.
    [[nodiscard]] std::string ReportJson(uint64_t aSeed) const;

private:
    Engine::World& _world;
    Autoplay _autoplay;
    StageProgress _progress;
    bool _isTracking = false;
    std::vector<std::string> _startState;
    std::vector<int> _moneyCurve;
    int64_t _frames = 0;
    double _wallSeconds = 0.0;
};
