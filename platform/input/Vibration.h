#pragma once

#include <functional>

namespace Engine {

/// The device's vibration for game code. The desktop has no vibration motor of its own:
/// a window that has gamepads open installs a sink that rumbles them. Play does nothing
/// while switched off or without a sink. Main thread only.
class Vibration {
public:
    /// aStrength in [0, 1]; aSeconds of rumble.
    using Sink = std::function<void(float aStrength, float aSeconds)>;

    Vibration() = delete;

    /// On at start.
    static void SetEnabled(bool aIsEnabled) noexcept;
    [[nodiscard]] static bool IsEnabled() noexcept;
    /// Replaces the sink; an empty one removes it.
    static void SetSink(Sink aSink);
    /// Rumbles through the sink while enabled; aStrength is clamped to [0, 1].
    static void Play(float aStrength, float aSeconds);
    /// How many times Play reached the sink or found none while enabled (for tests).
    [[nodiscard]] static int PlayedCount() noexcept;
};

} // namespace Engine
