#pragma once

#include <cstdint>

namespace Engine {

/// What the last frame cost the renderer: the draw calls it issued and what they drew.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0; ///< MeshRenderers drawn
    int particles = 0;
    int uiQuads = 0;       ///< sprites and glyphs
    int shadowCasters = 0; ///< shapes drawn into the light's depth maps (none while the kept maps hold)
    int stillShadowDraws = 0; ///< 1 when the still casters' depth map was drawn again this frame, else 0
};

/// A backend that draws the world's frame: the main camera's view of every active
/// MeshRenderer and particle system, then the UI trees on top. Owned by the RenderService
/// and called once per frame in the render phase.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Draws one frame into the current target (the window's back buffer). Presenting it
    /// (swapping buffers) is the window's job.
    virtual void Render() = 0;
    /// Frames drawn since creation.
    [[nodiscard]] virtual int64_t framesRendered() const noexcept = 0;
    /// The last frame's counts; all zero before the first frame and for backends that draw nothing.
    [[nodiscard]] virtual RenderStats lastFrameStats() const noexcept { return {}; }
    /// True when frames reach a picture (a window or an offscreen buffer).
    [[nodiscard]] virtual bool drawsPixels() const noexcept = 0;
};

} // namespace Engine
