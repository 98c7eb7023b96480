#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class UITextMetrics;

/// The scene's one directional light.
struct RenderLighting {
    Vector3 direction{-0.35f, -1.0f, 0.45f}; ///< where the light travels (need not be unit length)
    Color color{0.7f, 0.68f, 0.62f, 1.0f};   ///< added in full on faces square to the light
    Color ambient{0.44f, 0.45f, 0.5f, 1.0f}; ///< added on every face
    Color sky{0.55f, 0.7f, 0.85f, 1.0f};     ///< a little more ambient on faces turned up
    bool hasShadows = true;                  ///< shapes that cast shadows darken what lies behind them
    bool smoothsEdges = true;                ///< the finished scene's edges are smoothed in a last pass
};

/// The OpenGL 3.3 core backend. Needs the GL context it was created in to be current
/// whenever it is called or destroyed (the window sees to that).
///
/// Per frame it draws, into a viewport of the `Screen` size:
/// 1. the light's depth map of every opaque shape that casts shadows (planes do not), one
///    instanced draw per mesh, over a box round what the camera sees of the ground, placed on
///    a grid in light space with a cell of margin: the still casters' map is kept while the
///    view stays inside that box and they stay put, and a copy of it with the moving casters
///    over it is drawn again only when one of those moves;
/// 2. the main camera's background, or black without a main camera;
/// 3. every active visible MeshRenderer, lit by the light (lambert with soft shadows plus a
///    sky-tinted ambient, its surface pattern over the colour, emission added), one
///    instanced draw per primitive mesh; see-through colours after the rest;
/// 4. the particles of every active particle system as round points;
/// 5. every visible widget outside a UI root (placed in the world), its world corners
///    projected by the main camera into pixels, farthest first, hidden where the scene
///    lies in front of it;
/// 6. an edge-smoothing pass over the scene (steps 2 to 5 go to an offscreen picture first);
/// 7. every UI root's draw list on top, in pixels: sprites as shapes, labels from the font atlas.
/// Meshes, shaders and the font atlas go to the GPU once at creation; each frame uploads
/// only the instance, particle and UI buffers, into storage that grows only when exceeded.
/// While it lives it is the labels' text metrics (`UITextMetrics::Current()`).
class GlRenderer final : public Renderer {
public:
    /// Builds the GPU resources in the current context; nullptr and aError when GL 3.3
    /// is missing, a shader does not build or the font cannot be read.
    [[nodiscard]] static std::unique_ptr<GlRenderer> Create(std::string& aError,
                                                            const std::filesystem::path& aFontPath = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Frames a shadow caster must stand still before it joins the kept depth map of the
    /// still casters: a walker that pauses for a moment stays with the moving ones rather
    /// than costing that map two redraws.
    static constexpr int32_t kFramesUntilStill = 120;

    void Render() override;
    [[nodiscard]] int64_t framesRendered() const noexcept override { return _frames; }
    [[nodiscard]] RenderStats lastFrameStats() const noexcept override { return _stats; }
    [[nodiscard]] bool drawsPixels() const noexcept override { return true; }

    [[nodiscard]] RenderLighting& lighting() noexcept { return _lighting; }
    /// Metres of the light box's grid as the last frame placed it (0 before a frame with
    /// shadows): a view that moves less than one from where the box was placed keeps it.
    [[nodiscard]] float shadowCellSize() const noexcept;
    /// The font's metrics, installed as the labels' metrics at creation.
    [[nodiscard]] const UITextMetrics& textMetrics() const noexcept;

private:
    struct Resources;
    GlRenderer();

    std::unique_ptr<Resources> _resources;
    RenderLighting _lighting;
    RenderStats _stats;
    int64_t _frames = 0;
};

} // namespace Engine
