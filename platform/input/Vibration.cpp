/*
 * Keeps one switch, counter and sink for the whole process and passes clamped rumble requests on
 * to the sink.
 */
#include "platform/input/Vibration.h"

#include <algorithm>

namespace Engine {
namespace {

struct VibrationState {
    bool isEnabled = true;
    int playedCount = 0;
    Vibration::Sink sink;
};

VibrationState& State()
{
    // Built on first use, so calls from other static initialisers find it ready.
    static VibrationState state;
    return state;
}

} // namespace

void Vibration::SetEnabled(bool aIsEnabled) noexcept { State().isEnabled = aIsEnabled; }

bool Vibration::IsEnabled() noexcept { return State().isEnabled; }

void Vibration::SetSink(Sink aSink) { State().sink = std::move(aSink); }

void Vibration::Play(float aStrength, float aSeconds)
{
    VibrationState& state = State();
    if (!state.isEnabled)
        return;
    // Counted before the sink is looked at, so tests can run without one.
    ++state.playedCount;
    if (state.sink)
        state.sink(std::clamp(aStrength, 0.0f, 1.0f), std::max(aSeconds, 0.0f));
}

int Vibration::PlayedCount() noexcept { return State().playedCount; }

} // namespace Engine
