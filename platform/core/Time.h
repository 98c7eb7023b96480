#pragma once

#include <cstdint>

namespace Engine {

/// The frame's clock. The world advances it once per frame; everything else reads it.
/// All values are seconds. Scaled values follow `timeScale`; unscaled ones do not.
class Time {
public:
    [[nodiscard]] static float deltaTime() noexcept;          ///< scaled length of this frame
    [[nodiscard]] static float unscaledDeltaTime() noexcept;  ///< real length of this frame
    [[nodiscard]] static float fixedDeltaTime() noexcept;     ///< length of one fixed step (default 0.02)
    static void SetFixedDeltaTime(float aSeconds) noexcept;   ///< clamped to at least 0.001
    [[nodiscard]] static float time() noexcept;               ///< scaled time since the world started
    [[nodiscard]] static float unscaledTime() noexcept;
    [[nodiscard]] static float fixedTime() noexcept;          ///< scaled time of the current fixed step
    [[nodiscard]] static float timeScale() noexcept;
    static void SetTimeScale(float aScale) noexcept;          ///< negative values are clamped to 0
    [[nodiscard]] static int64_t frameCount() noexcept;
    /// True while the world runs fixed steps; `deltaTime()` then reads the fixed step.
    [[nodiscard]] static bool inFixedTimeStep() noexcept;

    /// Called by the world only.
    static void BeginFrame(float aUnscaledDelta) noexcept;
    static void BeginFixedStep() noexcept;
    static void EndFixedStep() noexcept;
    /// Back to the state of a new process (tests and new worlds).
    static void Reset() noexcept;
};

} // namespace Engine
