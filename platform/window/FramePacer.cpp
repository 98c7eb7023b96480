/*
 * Turns the target frame rate and the window state into a rest after each frame.
 */
#include "platform/window/FramePacer.h"

#include "platform/core/Application.h"

#include <algorithm>

namespace Engine {

int FramePacer::FrameRateFor(bool aIsFocused, bool aIsMinimized) noexcept
{
    const int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : DefaultFrameRate;
    // Tested before focus, so a window both minimised and unfocused gets the lower rate.
    if (aIsMinimized)
        return std::min(target, MinimizedFrameRate);
    if (!aIsFocused)
        return std::min(target, UnfocusedFrameRate);
    return target;
}

double FramePacer::RestSeconds(double aFrameSeconds, bool aIsFocused, bool aIsMinimized) noexcept
{
    const double period = 1.0 / FrameRateFor(aIsFocused, aIsMinimized);
    // At 60 frames per second, 10 ms of work leaves a rest of about 6.7 ms; 20 ms leaves 0.
    return std::max(period - aFrameSeconds, 0.0);
}

} // namespace Engine
