#include "platform/window/WindowedLoop.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/LogConsole.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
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
    if (window)
        aRenderer = GlRenderer::Create(error);
    if (window && aRenderer)
        return window;
    LogConsole::LogError("window: " + error);
    return nullptr;
}

} // namespace

void ApplyUiScale(World& aWorld, float aUiScale)
{
    const float scale = aUiScale > 0.0f ? aUiScale : 1.0f;
    const int height = std::max(1, static_cast<int>(std::lround(UIRoot::DefaultActiveHeight / scale)));
    UISystem* ui = aWorld.FindService<UISystem>();
    if (ui == nullptr)
        return;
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
    auto last = Clock::now();
    while (!Application::isQuitRequested()) {
        const auto frameStart = Clock::now();
        window->PumpEvents();
        if (Application::isQuitRequested())
            break;
        if (aOptions.uiScale != 1.0f)
            ApplyUiScale(aWorld, aOptions.uiScale);
        const float delta = std::min(std::chrono::duration<float>(frameStart - last).count(), kLongestFrame);
        last = frameStart;
        aWorld.Step(delta);
        window->Present();
        fences.AfterPresent();
        const double work = std::chrono::duration<double>(Clock::now() - frameStart).count();
        const double rest = FramePacer::RestSeconds(work, window->isFocused(), window->isMinimized());
        if (rest > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    return Application::quitExitCode();
}

int RunOffscreenFrames(World& aWorld, int aFrames, const std::filesystem::path& aPath, WindowOptions aOptions)
{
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
        if (aOptions.uiScale != 1.0f)
            ApplyUiScale(aWorld, aOptions.uiScale);
        aWorld.Step(kOffscreenFrameTime);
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
