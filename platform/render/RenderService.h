#pragma once

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace Engine {

/// The world's rendering service (`world.Service<RenderService>()`): owns the active
/// backend and runs it once per frame in the render phase. It starts with a
/// HeadlessRenderer; the window installs the GL backend when it opens.
class RenderService final : public WorldService {
public:
    explicit RenderService(World& aWorld);
    ~RenderService() override;
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    /// Replaces the backend; nullptr installs a new HeadlessRenderer.
    void SetRenderer(std::unique_ptr<Renderer> aRenderer);
    [[nodiscard]] Renderer& renderer() const noexcept { return *_renderer; }

    /// Drops the backend while the objects it draws still exist (the world is ending).
    void OnWorldEnding() override;

private:
    World& _world;
    int _hookId = 0;
    std::unique_ptr<Renderer> _renderer;
};

} // namespace Engine
