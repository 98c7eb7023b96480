#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Transform;
}
class IdleTweenAnimation;

/// A glyph over an upgrade point that jumps and spins when something is upgraded: it
/// rises by `_movementDistance` and bounces back down, and turns once about its up axis,
/// each over `_tweenDuration` seconds, with its idle animation paused meanwhile.
class UpgradePoint : public Engine::Behaviour {
public:
    /// Starts the jump and the spin; a running one is killed first and the glyph jumps
    /// from where it rests, not from where the killed jump left it.
    void PlayUpgradeAnimation();

    [[nodiscard]] bool IsAnimating() const noexcept { return _movementTween.IsActive() || _rotationTween.IsActive(); }

    static void Describe(Engine::TypeBuilder<UpgradePoint>& aType);

private:
    void Fall();
    void SetGlyphY(float aY);

    Engine::Transform* _glyphOrigin = nullptr;
    IdleTweenAnimation* _animation = nullptr; ///< idle animation on the glyph; may be absent
    float _tweenDuration = 1.0f;              ///< seconds of the rise, of the fall and of the spin
    float _movementDistance = 0.5f;           ///< local units
    Engine::Tween _movementTween;
    Engine::Tween _rotationTween;
    float _restY = 0.0f;        ///< the glyph's local height before the running jump
    Engine::Quaternion _spinStart;
    float _spinAngle = 0.0f;    ///< degrees turned by the running spin
};
