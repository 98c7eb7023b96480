#pragma once

#include "platform/core/World.h"

namespace Engine {

/// Wires the engine's frame-driven services into a world: tweens advance on game time
/// after the routines, and the key-value store commits at the end of any frame that
/// changed it. Physics, navigation, input and UI install their own hooks when first used.
/// Create it once per world: `world.Service<EngineServices>()`.
class EngineServices final : public WorldService {
public:
    explicit EngineServices(World& aWorld);
    ~EngineServices() override;
    void OnWorldEnding() override;

private:
    World& _world;
    int _tweenHook = 0;
    int _commitHook = 0;
};

} // namespace Engine
