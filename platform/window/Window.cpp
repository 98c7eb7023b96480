/*
 * Opens an SDL window with its OpenGL context, turns system events into state changes and input,
 * and saves the placement at the end. Open merges the options with the saved placement, then
 * creates window and context in the order SDL needs. PumpEvents drains the event queue and
 * afterwards acts on the fullscreen and pause requests it produced. RefreshSizes passes new sizes
 * on to Screen, the input and the stored placement. Handles owns the SDL objects, so an early
 * return from Open releases whatever exists by then.
 */
#include "platform/window/Window.h"

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/input/Vibration.h"
#include "platform/log/LogConsole.h"
#include "platform/window/WindowIcon.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

// A null name means that no video driver is running, which counts as having no display.
bool IsVirtualDriver(const char* aDriver)
{
    if (aDriver == nullptr)
        return true;
    const std::string_view driver = aDriver;
    return driver == "offscreen" || driver == "dummy";
}

/// The usable area of every display present, the primary first.
std::vector<WindowPlacement::DisplayArea> UsableDisplays()
{
    std::vector<WindowPlacement::DisplayArea> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect area{};
        // The full bounds are asked for only when the usable area cannot be read. A display that
        // gives neither is left out, so the list can be empty and its indices need not match
        // SDL's.
        if (SDL_GetDisplayUsableBounds(i, &area) != 0 && SDL_GetDisplayBounds(i, &area) != 0)
            continue;
        displays.push_back({area.x, area.y, area.w, area.h});
    }
    return displays;
}

void SetIcon(SDL_Window* aWindow)
{
    // The surface borrows these pixels instead of copying them, so icon must outlive it. SDL keeps
    // its own copy of the window icon, which is why the surface can be freed right after it is
    // set.
    const WindowIcon icon = WindowIcon::Paint(WindowIcon::kSide);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.side,
                                                              icon.side, 32, icon.side * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(aWindow, surface);
    SDL_FreeSurface(surface);
}

} // namespace

// Owns the SDL objects of one window. It lives on the heap at a fixed address, which the vibration
// callback relies on when it holds a reference to it.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<SDL_GameController*> controllers;
    // Set only when Open itself started the subsystem, so one that was already running stays up
    // after the window closes.
    bool ownsVideo = false;
    bool ownsControllers = false;

    ~Handles()
    {
        // The callback refers to this object and must go before the gamepads do. After that the
        // order is dependents first: gamepads, context, window and then the subsystems they run
        // on.
        Vibration::SetSink(nullptr);
        for (SDL_GameController* controller : controllers)
            SDL_GameControllerClose(controller);
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        if (ownsControllers)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (ownsVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool Window::IsDisplayAvailable()
{
    // With video already running, its current driver gives the answer. Otherwise video is started
    // just to learn which driver SDL picks and is stopped again, so the call leaves the subsystem
    // as it found it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return !IsVirtualDriver(SDL_GetCurrentVideoDriver());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const bool isAvailable = !IsVirtualDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return isAvailable;
}

Window::Window() : _handles(std::make_unique<Handles>()) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& aOptions, std::string& aError)
{
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<Window> window(new Window());
    window->_options = aOptions;
    Handles& handles = *window->_handles;
    // Mouse and touch stay apart: no touches made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Docks and task bars match the window to the desktop entry by this class / app id.
    // SDL reads them from the environment when its video starts; one set by the user wins.
    setenv("SDL_VIDEO_X11_WMCLASS", aOptions.applicationId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", aOptions.applicationId.c_str(), 0);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            aError = std::string("cannot start SDL's video: ") + SDL_GetError();
            return nullptr;
        }
        handles.ownsVideo = true;
    }
    // A failure here is no error: the window opens without gamepads.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        handles.ownsControllers = true;
    // The game's vibration rumbles the open gamepads (those without a motor ignore it).
    Vibration::SetSink([&handles](float aStrength, float aSeconds) {
        // Maps 0..1 to SDL's 16-bit range and seconds to milliseconds: 0.5 for 0.25 s becomes
        // 32767 for 250 ms. The strength must stay within 0..1 to fit Uint16.
        const auto strength = static_cast<Uint16>(aStrength * 65535.0f);
        const auto milliseconds = static_cast<Uint32>(aSeconds * 1000.0f);
        for (SDL_GameController* controller : handles.controllers)
            SDL_GameControllerRumble(controller, strength, strength, milliseconds);
    });

    // The options' size is the starting point and remains when placement is not remembered, or
    // when there is neither a saved placement nor a display.
    WindowPlacement placement;
    placement.width = aOptions.width;
    placement.height = aOptions.height;
    placement.isFullscreen = aOptions.isFullscreen;
    // The resolved path goes into the window's own options, so that closing writes to the same
    // file that is read here.
    if (aOptions.placementPath.empty())
        window->_options.placementPath = WindowPlacement::DefaultPath();
    std::optional<WindowPlacement> saved;
    if (!window->_options.placementPath.empty() && !aOptions.isHidden)
        saved = WindowPlacement::Load(window->_options.placementPath);
    if (saved)
        placement.bindings = saved->bindings; // the keys hold even when the size is given
    // A saved placement is fitted to the displays present now, and fullscreen wins if either the
    // file or the options ask for it. Without a saved one the first display decides the size.
    if (aOptions.remembersPlacement && !aOptions.isHidden) {
        const std::vector<WindowPlacement::DisplayArea> displays = UsableDisplays();
        if (saved) {
            placement = saved->FittedTo(displays);
            placement.isFullscreen = placement.isFullscreen || aOptions.isFullscreen;
        } else if (!displays.empty()) {
            placement = WindowPlacement::FirstOn(displays.front(), aOptions.width, aOptions.height);
            placement.isFullscreen = aOptions.isFullscreen;
        }
        // The branches above can replace the whole placement, so the bindings are set once more.
        placement.bindings = saved ? saved->bindings : KeyBindings();
    }
    window->_input.SetBindings(placement.bindings);
    window->_placement = placement;

    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (aOptions.isHidden)
        flags |= SDL_WINDOW_HIDDEN;
    if (placement.isFullscreen && !aOptions.isHidden)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = placement.hasPosition ? placement.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placement.hasPosition ? placement.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    handles.window = SDL_CreateWindow(aOptions.title.c_str(), x, y, placement.width, placement.height, flags);
    if (handles.window == nullptr) {
        aError = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SetIcon(handles.window);
    handles.context = SDL_GL_CreateContext(handles.window);
    if (handles.context == nullptr) {
        aError = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(handles.window, handles.context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    // Hidden windows do not wait for a display refresh.
    SDL_GL_SetSwapInterval(aOptions.isVsyncEnabled && !aOptions.isHidden ? 1 : 0);
    // Taken from the window itself, not from the request, and before RefreshSizes, which uses it
    // to decide whether the size is a windowed one.
    window->_isFullscreen = (SDL_GetWindowFlags(handles.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(handles.window), &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    window->RefreshSizes();
    Application::SetHeadless(false);
    return window;
}

Window::~Window()
{
    // Runs before the members are destroyed, while _placement and _isFullscreen still hold the
    // last state.
    RememberPlacement();
}

std::string Window::videoDriver() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

void Window::RefreshSizes()
{
    // Two units meet here: window units and drawable pixels. On a display scaled by 2, a 540 x
    // 1170 window has a 1080 x 2340 drawable. Screen takes the pixels, the input takes both, and
    // the placement keeps window units because SDL_CreateWindow expects them.
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(_handles->window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(_handles->window, &_drawableWidth, &_drawableHeight);
    if (_drawableWidth < 1 || _drawableHeight < 1)
        return; // minimised to nothing: keep the last size
    Screen::SetResolution(_drawableWidth, _drawableHeight);
    _input.SetSizes(_drawableWidth, _drawableHeight, windowWidth, windowHeight);
    // A fullscreen size must not replace the size to return to.
    if (!_isFullscreen && !_isMinimized) {
        _placement.width = windowWidth;
        _placement.height = windowHeight;
    }
}

void Window::RememberPlacement()
{
    if (!_options.remembersPlacement || _options.placementPath.empty() || _options.isHidden)
        return;
    // _placement keeps the windowed size and position; the fullscreen state is added to the
    // written copy, so both survive a close in fullscreen.
    WindowPlacement placement = _placement;
    placement.isFullscreen = _isFullscreen;
    placement.Save(_options.placementPath);
}

void Window::SetFullscreen(bool aIsFullscreen)
{
    if (aIsFullscreen == _isFullscreen)
        return;
    if (SDL_SetWindowFullscreen(_handles->window, aIsFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogConsole::LogWarning(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    // Set before RefreshSizes, or entering fullscreen would store the desktop's size as the
    // windowed one.
    _isFullscreen = aIsFullscreen;
    RefreshSizes();
}

void Window::HandleWindowEvent(int aEventId)
{
    switch (aEventId) {
    case SDL_WINDOWEVENT_CLOSE: Application::Quit(0); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: RefreshSizes(); break;
    case SDL_WINDOWEVENT_MOVED:
        // Positions reported while fullscreen or minimised are not places to reopen at.
        if (!_isFullscreen && !_isMinimized) {
            SDL_GetWindowPosition(_handles->window, &_placement.x, &_placement.y);
            _placement.hasPosition = true;
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _isFocused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _isFocused = false;
        // Later key releases go to another window, so input still held is dropped now.
        _input.CancelAll();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        _isMinimized = true;
        _input.CancelAll();
        Application::SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Cleared first, since RefreshSizes does not store the size while the window counts as
        // minimised. A maximised size is stored like any other windowed size.
        _isMinimized = false;
        RefreshSizes();
        Application::SetPaused(false);
        break;
    default: break;
    }
}

void Window::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The listener gets each event first; one it takes reaches neither the window nor the
        // game.
        if (OfferToKeyboardListener(event))
            continue;
        switch (event.type) {
        case SDL_QUIT: Application::Quit(0); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window.event); break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event "which" is a device index; in the removal event below it is an
            // instance id, hence the comparison through the joystick. SDL also reports gamepads
            // already connected at start this way, so no separate scan is needed.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                _handles->controllers.push_back(controller);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(_handles->controllers, [&event](SDL_GameController* aController) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(aController)) != event.cdevice.which)
                    return false;
                SDL_GameControllerClose(aController);
                return true;
            });
            // The input hears of the removal too, after the gamepad has been closed and dropped
            // from the list, so rumble no longer reaches it.
            _input.HandleEvent(event);
            break;
        default: _input.HandleEvent(event); break;
        }
    }
    // Handled once the queue is empty, so one call switches fullscreen at most once.
    if (_input.TakeAction(InputAction::Fullscreen))
        SetFullscreen(!_isFullscreen);
    // The game's pause panel takes the request (Application::ConsumePauseRequest).
    if (_input.TakeAction(InputAction::Pause))
        Application::RequestPause();
}

void Window::SetTitle(const std::string& aTitle) { SDL_SetWindowTitle(_handles->window, aTitle.c_str()); }

void Window::Present() { SDL_GL_SwapWindow(_handles->window); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(_handles->window, _handles->context); }

} // namespace Engine
