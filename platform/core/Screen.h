#pragma once

namespace Engine {

/// The size of the screen (the window's drawable area, or the headless run's chosen size)
/// in pixels, and its density. The window sets it when it opens and on every resize;
/// headless runs and tests set it themselves. Read by cameras (aspect, pixel conversions)
/// and the UI. Defaults: a portrait phone screen of 1080 x 1920 pixels at 160 dpi.
class Screen {
public:
    Screen() = delete;

    [[nodiscard]] static int width() noexcept;
    [[nodiscard]] static int height() noexcept;
    /// Dots per inch; 0 when unknown.
    [[nodiscard]] static float dpi() noexcept;
    /// width / height; 1 while either is 0.
    [[nodiscard]] static float aspect() noexcept;

    /// Sizes below 1 pixel are clamped to 1.
    static void SetResolution(int aWidth, int aHeight) noexcept;
    /// Negative values are clamped to 0 (unknown).
    static void SetDpi(float aDpi) noexcept;
    /// The bottom strip, in UI units, that something of the system covers (an advert
    /// banner): layouts keep their content above it. 0 by default.
    [[nodiscard]] static float safeAreaBottom() noexcept;
    /// Negative values are clamped to 0.
    static void SetSafeAreaBottom(float aUiUnits) noexcept;
    /// The interface's scale (above 1: larger widgets), as the window applies it to the UI
    /// roots; 1 by default. Read by the camera's framing.
    [[nodiscard]] static float uiScale() noexcept;
    /// Values at or below 0 read as 1.
    static void SetUiScale(float aScale) noexcept;
    /// Back to the defaults (tests).
    static void Reset() noexcept;
};

} // namespace Engine
