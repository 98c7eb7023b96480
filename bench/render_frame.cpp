// The GL backend's cost on this machine: a frame of a full stage's worth of boxes with a
// UI on top at the portrait window size, and the start from nothing to the first frame.
// Runs on SDL's offscreen driver, so it needs no display.

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace {

// Times two things in a hidden window: drawing one unchanging scene again and again, and going
// from no window to a drawn frame. BM_FrameOf300Boxes steps its world once and then only calls
// Render, so world updates are not in its figure. BM_ColdStartToFirstFrame opens everything anew
// in each iteration and builds no scene. Both open the window before creating the renderer, and
// end each frame with glFinish, which waits until the queued GL work is done.
Engine::WindowOptions OffscreenOptions()
{
    // The last argument, 0, keeps a driver already set in the environment. This has to run before
    // the window is opened, as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::WindowOptions options;
    options.isHidden = true;
    options.remembersPlacement = false;
    return options;
}

void BuildStage(int aBoxes)
{
    using namespace Engine;
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag(std::string(Camera::kMainCameraTag));
    cameraObject.transform().SetPositionAndRotation({0.0f, 14.0f, -8.0f}, Quaternion::Euler(60.0f, 0.0f, 0.0f));
    cameraObject.AddComponent<Camera>();
    auto& floor = GameObject::Create("Floor").AddComponent<MeshRenderer>();
    floor.SetShape(PrimitiveShape::Plane);
    floor.SetSize({40.0f, 1.0f, 40.0f});
    // Box is listed twice, so 300 objects come out as 150 boxes, 75 cylinders and 75 spheres.
    const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere};
    for (int i = 0; i < aBoxes; ++i) {
        GameObject& object = GameObject::Create("Crate");
        // Rows of 20, one unit apart; y is half the 0.8 height, so the shapes stand on the plane
        // at 0.
        object.transform().SetPosition({static_cast<float>(i % 20) - 10.0f, 0.4f, static_cast<float>(i / 20) - 4.0f});
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetShape(shapes[i % 4]);
        renderer.SetSize({0.6f, 0.8f, 0.6f});
        renderer.SetColor({0.85f, 0.64f, 0.25f, 1.0f});
    }
    GameObject& rootObject = GameObject::Create("UIRoot");
    rootObject.AddComponent<UIRoot>();
    for (int i = 0; i < 12; ++i) {
        GameObject& panel = GameObject::Create("Panel", rootObject.transform());
        // Twelve panels from y 700 down to -620; a step of 120 leaves 20 between panels 100 high.
        panel.transform().SetLocalPosition({0.0f, 700.0f - 120.0f * static_cast<float>(i), 0.0f});
        auto& sprite = panel.AddComponent<UISprite>();
        sprite.SetSpriteName(i % 2 == 0 ? "panel" : "ring");
        sprite.SetSize({300.0f, 100.0f});
        auto& label = GameObject::Create("Label", panel.transform()).AddComponent<UILabel>();
        label.SetSize({280.0f, 80.0f});
        label.SetText("Wheat 1200");
    }
}

void BM_FrameOf300Boxes(benchmark::State& aState)
{
    std::string error;
    auto window = Engine::Window::Open(OffscreenOptions(), error);
    // When the window fails, no renderer is tried, and error still holds the window's message for
    // the skip below.
    auto renderer = window ? Engine::GlRenderer::Create(error) : nullptr;
    if (!renderer) {
        aState.SkipWithError(error.c_str());
        return;
    }
    Engine::World world;
    BuildStage(300);
    world.Step(1.0f / 60.0f);
    // One frame is drawn before timing, so work done only on the first draw is not measured.
    renderer->Render();
    glFinish();
    for (auto _ : aState) {
        renderer->Render();
        glFinish(); // the software rasteriser works in threads: count the whole frame
    }
    aState.counters["drawCalls"] = renderer->lastFrameStats().drawCalls;
    aState.counters["instances"] = renderer->lastFrameStats().meshInstances;
    aState.counters["uiQuads"] = renderer->lastFrameStats().uiQuads;
    // Destroys the renderer while the world and window still exist. Left to the end of the scope,
    // the world would go first, being declared last.
    renderer.reset();
}
// Wall time is used because the main thread's CPU time would miss the rasteriser's threads.
BENCHMARK(BM_FrameOf300Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColdStartToFirstFrame(benchmark::State& aState)
{
    for (auto _ : aState) {
        std::string error;
        auto window = Engine::Window::Open(OffscreenOptions(), error);
        auto renderer = window ? Engine::GlRenderer::Create(error) : nullptr;
        if (!renderer) {
            aState.SkipWithError(error.c_str());
            return;
        }
        renderer->Render();
        glFinish();
        // The renderer goes before the window it draws to. Both resets are inside the timed loop,
        // so closing down counts too.
        renderer.reset();
        window.reset();
    }
}
// The count is fixed at five rather than left for the library to choose.
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
