#pragma once

namespace Engine {

/// The desktop player's own choices, changed by the game's settings screen and followed
/// by the windowed loop every frame: the UI scale, fullscreen and the master volume. The
/// window remembers them with its placement (a run without a window keeps them in memory only).
struct DesktopSettings {
    static constexpr float MinUiScale = 0.75f;
    static constexpr float MaxUiScale = 1.5f;
    static constexpr float UiScaleStep = 0.125f;
    static constexpr float VolumeStep = 0.1f;

    float uiScale = 1.0f;      ///< above 1: larger widgets
    bool isFullscreen = false;
    float masterVolume = 1.0f; ///< 0..1, over every sound

    /// The one live set.
    [[nodiscard]] static DesktopSettings& Current() noexcept
    {
        static DesktopSettings settings;
        return settings;
    }
    /// aScale clamped to MinUiScale..MaxUiScale; 1 for a value that is not a number.
    [[nodiscard]] static float ClampUiScale(float aScale) noexcept
    {
        if (!(aScale == aScale))
            return 1.0f;
        return aScale < MinUiScale ? MinUiScale : (aScale > MaxUiScale ? MaxUiScale : aScale);
    }
    /// aVolume clamped to 0..1; 1 for a value that is not a number.
    [[nodiscard]] static float ClampVolume(float aVolume) noexcept
    {
        if (!(aVolume == aVolume))
            return 1.0f;
        return aVolume < 0.0f ? 0.0f : (aVolume > 1.0f ? 1.0f : aVolume);
    }
};

} // namespace Engine
