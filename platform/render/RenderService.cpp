/*
 * Runs the current renderer from a world hook, keeping _renderer non-null throughout.
 */
#include "platform/render/RenderService.h"

#include "platform/render/HeadlessRenderer.h"

namespace Engine {

RenderService::RenderService(World& aWorld) : _world(aWorld), _renderer(std::make_unique<HeadlessRenderer>())
{
    // The hook looks up _renderer on each call, so a replacement needs no new hook.
    _hookId = _world.AddHook(FramePhase::Render, [this] { _renderer->Render(); });
}

RenderService::~RenderService() { _world.RemoveHook(_hookId); }

void RenderService::SetRenderer(std::unique_ptr<Renderer> aRenderer)
{
    _renderer = aRenderer ? std::move(aRenderer) : std::make_unique<HeadlessRenderer>();
}

void RenderService::OnWorldEnding() { SetRenderer(nullptr); }

} // namespace Engine
