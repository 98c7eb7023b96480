/*
 * Runs the world frame by frame, either in a player's window with measured time or in a hidden one
 * with a fixed step that ends in a PNG. Both paths open a window with its renderer, connect them
 * to the world's services through WindowSession, then repeat events, World::Step and Present. The
 * windowed path also lets DesktopChoices carry fullscreen, scale and volume between
 * DesktopSettings and the window, and sleeps off the rest of a frame. Locals are destroyed in
 * reverse order, so their order of declaration is also the order of shutdown.
 */
#include "platform/window/WindowedLoop.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/LogConsole.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/window/DesktopSettings.h"
#include "platform/window/FrameFences.h"
#include "platform/window/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Engine {
namespace {

constexpr float kLongestFrame = 0.1f;
constexpr float kOffscreenFrameTime = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

/// Installs the window as input source and the GL backend for the time it lives.
class WindowSession {
public:
    // The render service takes over the renderer, while the input source stays a plain pointer
    // into aWindow. Both aWorld and aWindow must therefore outlive the session.
    WindowSession(World& aWorld, Window& aWindow, std::unique_ptr<GlRenderer> aRenderer) : _world(aWorld)
    {
        _world.Service<Input>().SetSource(&aWindow.input());
        _world.Service<RenderService>().SetRenderer(std::move(aRenderer));
    }
    ~WindowSession()
    {
        // The GL backend must go while its context still exists.
        _world.Service<RenderService>().SetRenderer(nullptr);
        _world.Service<Input>().SetSource(nullptr);
    }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

private:
    World& _world;
};

std::unique_ptr<Window> OpenWithRenderer(const WindowOptions& aOptions, std::unique_ptr<GlRenderer>& aRenderer)
{
    std::string error;
    std::unique_ptr<Window> window = Window::Open(aOptions, error);
    // The renderer is tried only once a window exists. Both steps share one error string, so the
    // log line below tells of whichever step failed, and a window without a renderer is closed on
    // return.
    if (window)
        aRenderer = GlRenderer::Create(error);
    if (window && aRenderer)
        return window;
    LogConsole::LogError("window: " + error);
    return nullptr;
}

/// Keeps the window, the UI and the sound in step with the player's DesktopSettings while
/// the window lives, and hands the choices to the window to remember.
class DesktopChoices {
public:
    DesktopChoices(World& aWorld, Window& aWindow, const WindowOptions& aOptions) : _world(aWorld), _window(aWindow)
    {
        DesktopSettings& desktop = DesktopSettings::Current();
        desktop.isFullscreen = aWindow.isFullscreen();
        // A scale from the command line holds for this run; the remembered one otherwise.
        _startScale = aOptions.uiScale != 1.0f ? aOptions.uiScale : aWindow.placement().uiScale;
        desktop.uiScale = _startScale;
        desktop.masterVolume = DesktopSettings::ClampVolume(aWindow.placement().masterVolume);
        _shownFullscreen = desktop.isFullscreen;
    }
    ~DesktopChoices()
    {
        DesktopSettings& desktop = DesktopSettings::Current();
        // An untouched scale keeps the remembered value, so a command-line scale is not stored.
        // With 1.5 from the command line and 1.25 remembered, leaving it alone stores 1.25, while
        // changing it to 2 stores 2.
        const float scale = desktop.uiScale != _startScale ? desktop.uiScale : _window.placement().uiScale;
        _window.SetRememberedChoices(scale, desktop.masterVolume);
    }
    DesktopChoices(const DesktopChoices&) = delete;
    DesktopChoices& operator=(const DesktopChoices&) = delete;

    /// After the window's events: F11 changes the choice; a changed choice changes the window.
    void Follow()
    {
        DesktopSettings& desktop = DesktopSettings::Current();
        // A window that differs from the last shown state has changed by itself, and that wins
        // over the setting. Otherwise a differing setting is the player's choice and is applied to
        // the window.
        if (_window.isFullscreen() != _shownFullscreen)
            desktop.isFullscreen = _window.isFullscreen();
        else if (desktop.isFullscreen != _window.isFullscreen())
            _window.SetFullscreen(desktop.isFullscreen);
        // Both values are read back from the window, so a switch that did not take effect is not
        // tried again every frame.
        desktop.isFullscreen = _window.isFullscreen();
        _shownFullscreen = desktop.isFullscreen;
        // A scale other than 1 is applied every frame, which also reaches UI roots that appeared
        // since the last one. Going back from 1.5 to 1 applies once more, because _appliedScale
        // still holds 1.5, and then stops.
        if (desktop.uiScale != 1.0f || _appliedScale != desktop.uiScale)
            ApplyUiScale(_world, desktop.uiScale);
        _appliedScale = desktop.uiScale;
        if (auto* audio = _world.FindService<AudioService>())
            audio->SetVolume(desktop.masterVolume);
    }

private:
    World& _world;
    Window& _window;
    float _startScale = 1.0f;
    float _appliedScale = 1.0f;
    bool _shownFullscreen = false;
};

} // namespace

void ApplyUiScale(World& aWorld, float aUiScale)
{
    const float scale = aUiScale > 0.0f ? aUiScale : 1.0f;
    // A scale of 2 turns the height of 1792 into 896, so widgets look twice as large. The lower
    // bound of 1 keeps a huge scale from rounding the height to 0.
    const int height = std::max(1, static_cast<int>(std::lround(UIRoot::DefaultActiveHeight / scale)));
    Screen::SetUiScale(scale);
    UISystem* ui = aWorld.FindService<UISystem>();
    if (ui == nullptr)
        return;
    // Roots that already have this height are skipped, which keeps the repeated calls from the
    // frame loop cheap.
    for (UIWidget* widget : ui->widgets())
        if (auto* root = dynamic_cast<UIRoot*>(widget); root != nullptr && root->activeHeight() != height)
            root->SetActiveHeight(height);
}

int RunWindowed(World& aWorld, const WindowOptions& aOptions)
{
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<Window> window = OpenWithRenderer(aOptions, renderer);
    if (!window)
        return 1;
    WindowSession session(aWorld, *window, std::move(renderer));
    FrameFences fences; // goes before the window and its context
    // Declared last so that it is destroyed first: its destructor still needs the window to hand
    // over the choices.
    DesktopChoices choices(aWorld, *window, aOptions);
    auto last = Clock::now();
    const auto isStopping = [&aOptions] {
        return Application::isQuitRequested() || (aOptions.shouldStop && aOptions.shouldStop());
    };
    const std::string pausedTitle = aOptions.title + " (paused)";
    bool isTitlePaused = false;
    while (!isStopping()) {
        const auto frameStart = Clock::now();
        window->PumpEvents();
        // Asked again because the events just handled may have requested the quit; the world then
        // takes no further step.
        if (isStopping())
            break;
        // Stopped game time shows in the title bar, whatever stopped it.
        if (const bool isPaused = Time::timeScale() == 0.0f; isPaused != isTitlePaused) {
            isTitlePaused = isPaused;
            window->SetTitle(isPaused ? pausedTitle : aOptions.title);
        }
        choices.Follow();
        // Measured from one frame start to the next, so the sleep at the end of a frame counts as
        // game time. A stall of 2 s gives a step of 0.1 s, and the remaining 1.9 s are dropped.
        const float delta = std::min(std::chrono::duration<float>(frameStart - last).count(), kLongestFrame);
        last = frameStart;
        aWorld.Step(delta);
        window->Present();
        fences.AfterPresent();
        // Presenting is part of the work, so time spent waiting there shortens the rest.
        const double work = std::chrono::duration<double>(Clock::now() - frameStart).count();
        const double rest = FramePacer::RestSeconds(work, window->isFocused(), window->isMinimized());
        if (rest > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    return Application::quitExitCode();
}

int RunOffscreenFrames(World& aWorld, int aFrames, const std::filesystem::path& aPath, WindowOptions aOptions)
{
    // SDL reads the driver hint when video starts, so it is set only before that; a video system
    // already running keeps its driver.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    aOptions.isHidden = true;
    aOptions.remembersPlacement = false;
    aOptions.isFullscreen = false;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<Window> window = OpenWithRenderer(aOptions, renderer);
    if (!window)
        return 1;
    WindowSession session(aWorld, *window, std::move(renderer));
    FrameFences fences; // goes before the window and its context
    const int frames = std::max(aFrames, 1);
    for (int i = 0; i < frames && !Application::isQuitRequested(); ++i) {
        window->PumpEvents();
        // Repeated before every step so that roots created by an earlier step get the height too.
        if (aOptions.uiScale != 1.0f)
            ApplyUiScale(aWorld, aOptions.uiScale);
        aWorld.Step(kOffscreenFrameTime);
        // With three frames, the first two are presented here and the third is left for the
        // screenshot.
        if (i + 1 < frames) {
            window->Present();
            fences.AfterPresent();
        }
    }
    // The last frame is still in the back buffer: read it before presenting.
    const bool isWritten = Screenshot::WritePng(aPath);
    window->Present();
    return isWritten ? 0 : 1;
}

} // namespace Engine
