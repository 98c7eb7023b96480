#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Screenshot.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/UITextMetrics.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace RenderTest {

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 1170;

/// One hidden 540 x 1170 window on SDL's offscreen driver with a GL backend, shared by
/// every GL test of the process (opening a context costs far more than a test). When
/// this machine cannot give a GL 3.3 core context, `skipReason` says why.
struct OffscreenGl {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    std::string skipReason;

    static OffscreenGl& Get()
    {
        static OffscreenGl gl = Open();
        if (gl.window) {
            gl.window->MakeCurrent();
            Engine::Screen::SetResolution(gl.window->drawableWidth(), gl.window->drawableHeight());
        }
        return gl;
    }

private:
    static OffscreenGl Open()
    {
        OffscreenGl gl;
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.isHidden = true;
        options.remembersPlacement = false;
        std::string error;
        gl.window = Engine::Window::Open(options, error);
        if (gl.window)
            gl.renderer = Engine::GlRenderer::Create(error);
        // Labels of other tests measure with the fixed default; GL tests install the font themselves.
        Engine::UITextMetrics::SetCurrent(nullptr);
        if (!gl.renderer) {
            gl.skipReason = "no offscreen OpenGL 3.3 core context here: " + error;
            gl.window.reset();
        }
        return gl;
    }
};

/// Steps aWorld one frame, draws it with aGl's renderer and reads the frame back.
inline Engine::Image DrawFrame(Engine::World& aWorld, OffscreenGl& aGl)
{
    aWorld.Step(1.0f / 60.0f);
    aGl.renderer->Render();
    Engine::Image image;
    EXPECT_TRUE(Engine::Screenshot::Capture(image));
    return image;
}

/// The pixel of aImage where aCamera sees aWorldPoint.
inline Engine::Rgba8 PixelAt(const Engine::Image& aImage, const Engine::Camera& aCamera, Engine::Vector3 aWorldPoint)
{
    const Engine::Vector3 screen = aCamera.WorldToScreenPoint(aWorldPoint);
    return aImage.Pixel(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
}

} // namespace RenderTest

/// Skips the test when the offscreen GL context is missing.
#define REQUIRE_OFFSCREEN_GL()                                                           \
    do {                                                                                 \
        if (!RenderTest::OffscreenGl::Get().renderer)                                    \
            GTEST_SKIP() << RenderTest::OffscreenGl::Get().skipReason;                   \
    } while (false)
