/*
 * Holds one clock that BeginFrame advances twice over, by the real frame length and by that length
 * times the time scale. Between BeginFixedStep and EndFixedStep, deltaTime and time answer from
 * the fixed clock, so the same code can run in either phase.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace Engine {
namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    // Totals are doubles, since a float total that has grown large would lose part of each small
    // frame length added to it.
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

Clock gClock;

} // namespace

// Inside a fixed step the frame's length is the fixed step, which is already in scaled time.
float Time::deltaTime() noexcept { return gClock.inFixedStep ? gClock.fixedDeltaTime : gClock.deltaTime; }
float Time::unscaledDeltaTime() noexcept { return gClock.unscaledDeltaTime; }
float Time::fixedDeltaTime() noexcept { return gClock.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float aSeconds) noexcept { gClock.fixedDeltaTime = std::max(aSeconds, 0.001f); }
float Time::time() noexcept { return static_cast<float>(gClock.inFixedStep ? gClock.fixedTime : gClock.time); }
float Time::unscaledTime() noexcept { return static_cast<float>(gClock.unscaledTime); }
float Time::fixedTime() noexcept { return static_cast<float>(gClock.fixedTime); }
float Time::timeScale() noexcept { return gClock.timeScale; }
void Time::SetTimeScale(float aScale) noexcept { gClock.timeScale = std::max(aScale, 0.0f); }
int64_t Time::frameCount() noexcept { return gClock.frameCount; }
bool Time::inFixedTimeStep() noexcept { return gClock.inFixedStep; }

void Time::BeginFrame(float aUnscaledDelta) noexcept
{
    gClock.unscaledDeltaTime = aUnscaledDelta;
    // At a scale of 0.5 a frame of 0.02 adds 0.01 here; at 0 scaled time stands still while
    // unscaled time goes on.
    gClock.deltaTime = aUnscaledDelta * gClock.timeScale;
    gClock.unscaledTime += aUnscaledDelta;
    gClock.time += gClock.deltaTime;
    ++gClock.frameCount;
}

void Time::BeginFixedStep() noexcept
{
    gClock.inFixedStep = true;
    // Time advances on entry, so the first default step reads 0.02, not 0.
    gClock.fixedTime += gClock.fixedDeltaTime;
}

void Time::EndFixedStep() noexcept { gClock.inFixedStep = false; }

void Time::Reset() noexcept { gClock = Clock{}; }

} // namespace Engine
