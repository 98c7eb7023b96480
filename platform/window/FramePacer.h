#pragma once

namespace Engine {

/// How long the window loop rests after a frame so frames come at the target rate:
/// `Application::targetFrameRate()`, where -1 (the display's pace) means 60 here since
/// the loop does not rely on the display's sync. Unfocused windows are throttled to
/// UnfocusedFrameRate, minimised ones to MinimizedFrameRate.
class FramePacer {
public:
    static constexpr int DefaultFrameRate = 60;
    static constexpr int UnfocusedFrameRate = 20;
    static constexpr int MinimizedFrameRate = 5;

    /// Frames per second aimed for in the given window state.
    [[nodiscard]] static int FrameRateFor(bool aIsFocused, bool aIsMinimized) noexcept;
    /// Seconds to rest after a frame that took aFrameSeconds of work; 0 when late.
    [[nodiscard]] static double RestSeconds(double aFrameSeconds, bool aIsFocused, bool aIsMinimized) noexcept;
};

} // namespace Engine
