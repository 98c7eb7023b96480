/*
 * Checks that the render service renders once per world frame through whichever backend is
 * installed, and that it falls back to the headless one when given none.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Counts frames like a real backend would draw them.
class CountingRenderer final : public Renderer {
public:
    // The count lives in the test, not in the renderer, because the service takes ownership of the
    // renderer and the number is still read after it has been replaced. aFrames must outlive the
    // renderer.
    explicit CountingRenderer(int& aFrames) : _frames(aFrames) {}
    void Render() override { ++_frames; }
    [[nodiscard]] int64_t framesRendered() const noexcept override { return _frames; }
    [[nodiscard]] bool drawsPixels() const noexcept override { return true; }

private:
    int& _frames;
};

TEST(RenderServiceTest, StartsHeadlessAndRendersOnceAFrame)
{
    World world;
    auto& service = world.Service<RenderService>();
    GameObject::Create("Box").AddComponent<MeshRenderer>();
    EXPECT_FALSE(service.renderer().drawsPixels());
    world.RunFrames(5, 0.02f);
    EXPECT_EQ(service.renderer().framesRendered(), 5);
    const RenderStats stats = service.renderer().lastFrameStats();
    // Even with a box in the world, the headless backend reports no work; the counts are summed so
    // one check covers the four.
    EXPECT_EQ(stats.drawCalls + stats.meshInstances + stats.particles + stats.uiQuads, 0);
}

TEST(RenderServiceTest, TheHeadlessBackendAllocatesNothing)
{
    HeadlessRenderer renderer;
    // Started after the renderer is built, so only the calls to Render are measured.
    const TestSupport::AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        renderer.Render();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(renderer.framesRendered(), 100);
}

TEST(RenderServiceTest, AnInstalledBackendDrawsUntilReplacedByNothing)
{
    World world;
    auto& service = world.Service<RenderService>();
    int frames = 0;
    service.SetRenderer(std::make_unique<CountingRenderer>(frames));
    world.RunFrames(3, 0.02f);
    EXPECT_EQ(frames, 3);
    service.SetRenderer(nullptr);
    world.RunFrames(2, 0.02f);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(service.renderer().drawsPixels());
    // The fallback starts counting afresh: 2 frames, not 5.
    EXPECT_EQ(service.renderer().framesRendered(), 2);
}

} // namespace
