#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/scene/TypeRegistry.h"
#include "production/conveyors/IBoostable.h"

/// Makes a belt look as if it runs by scrolling a texture along its length.
///
/// The component keeps the main-texture offset of material slot `_materialSlot` itself
/// (`TextureOffset`): the renderer draws untextured primitives, so a textured renderer
/// reads the offset from here rather than the component writing it into a material.
class TextureMover : public Engine::Behaviour, public IBoostable {
public:
    /// Twice the base speed.
    void EnableBoost() override;
    void DisableBoost() override;

    /// The scroll in texture lengths: y grows with the speed and wraps to (0, 0) at 1.
    [[nodiscard]] Engine::Vector2 TextureOffset() const noexcept { return _textureOffset; }
    [[nodiscard]] int MaterialSlot() const noexcept { return _materialSlot; }
    [[nodiscard]] float CurrentSpeed() const noexcept { return _currentSpeed; }

    void Start() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<TextureMover>& aType)
    {
        aType.Field("_materialSlot", &TextureMover::_materialSlot).Field("_speed", &TextureMover::_speed);
    }

private:
    int _materialSlot = 0;
    float _speed = 1.0f; ///< texture lengths per second
    float _currentSpeed = 1.0f;
    Engine::Vector2 _textureOffset;
};
