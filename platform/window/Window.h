#pragma once

#include "platform/input/KeyboardListener.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowPlacement.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "Harvest Line";
    /// The X11 window class and Wayland app id: the desktop entry's name and StartupWMClass.
    std::string applicationId = "org.harvestline.HarvestLine";
    /// The first size in the system's window units: portrait by default. Without a
    /// remembered placement a remembering window takes this shape at the size of the
    /// display's usable area; a remembered placement overrides it, fitted to the displays
    /// present now.
    int width = 540;
    int height = 1170;
    /// Desktop fullscreen from the start (F11 toggles it at any time).
    bool isFullscreen = false;
    /// No visible window (offscreen frames and screenshots).
    bool isHidden = false;
    /// Read and write the remembered placement (see WindowPlacement).
    bool remembersPlacement = true;
    /// The placement file; empty means WindowPlacement::DefaultPath().
    std::filesystem::path placementPath;
    /// Wait for the display's refresh when presenting (the pacer caps the rate regardless).
    bool isVsyncEnabled = true;
    /// Scales the UI: UI roots get an active height of 1792 / uiScale (above 1: larger widgets).
    float uiScale = 1.0f;
    /// Offered every key press before the game, and the typed text while it captures it
    /// (see KeyboardListener); borrowed, must outlive the window. nullptr: none.
    KeyboardListener* keyboardListener = nullptr;
    /// Asked once a frame by the windowed loop; true ends it like a quit (signals, for example).
    std::function<bool()> shouldStop;
};

/// One SDL window with an OpenGL 3.3 core context, made current on opening. It sets
/// `Screen` to the drawable size (HiDPI pixels) on opening and on every resize, turns
/// the system's close request into `Application::Quit`, toggles desktop fullscreen on the
/// bound key (F11 by default), feeds its `WindowInput` with the bindings saved beside the
/// placement, and remembers its placement when it closes. It carries the game's icon and
/// the desktop entry's window class (X11) / app id (Wayland).
/// Main thread only; one at a time.
class Window {
public:
    /// True when a real display can show windows (not the offscreen or dummy video driver).
    [[nodiscard]] static bool IsDisplayAvailable();

    /// Opens the window; nullptr and aError when SDL, the window or the GL context fails.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& aOptions, std::string& aError);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending system event (window, keys, pointers, gamepads).
    void PumpEvents();
    /// Shows the frame drawn since the last call.
    void Present();
    /// Makes this window's GL context the current one again (after another window's).
    void MakeCurrent();

    [[nodiscard]] WindowInput& input() noexcept { return _input; }
    [[nodiscard]] int drawableWidth() const noexcept { return _drawableWidth; }
    [[nodiscard]] int drawableHeight() const noexcept { return _drawableHeight; }
    [[nodiscard]] bool isFocused() const noexcept { return _isFocused; }
    [[nodiscard]] bool isMinimized() const noexcept { return _isMinimized; }
    [[nodiscard]] bool isFullscreen() const noexcept { return _isFullscreen; }
    /// The placement read at opening (or the options' one), with the remembered choices.
    [[nodiscard]] const WindowPlacement& placement() const noexcept { return _placement; }
    /// The UI scale and master volume written with the placement when the window closes.
    void SetRememberedChoices(float aUiScale, float aMasterVolume) noexcept
    {
        _placement.uiScale = aUiScale;
        _placement.masterVolume = aMasterVolume;
    }
    void SetFullscreen(bool aIsFullscreen);
    /// Changes the title bar's text.
    void SetTitle(const std::string& aTitle);
    /// The name of SDL's video driver in use ("x11", "wayland", "offscreen").
    [[nodiscard]] std::string videoDriver() const;

private:
    struct Handles;
    Window();
    void RefreshSizes();
    void RememberPlacement();
    void HandleWindowEvent(int aEventId);
    /// Gives aEvent to the keyboard listener; true when it took it (the game must not see it).
    bool OfferToKeyboardListener(const union SDL_Event& aEvent);

    std::unique_ptr<Handles> _handles;
    WindowInput _input;
    WindowOptions _options;
    WindowPlacement _placement; ///< the last windowed (not fullscreen) placement
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    bool _isFocused = true;
    bool _isMinimized = false;
    bool _isFullscreen = false;
    bool _isCapturingText = false;
};

} // namespace Engine
