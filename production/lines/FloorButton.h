#pragma once

#include "platform/animation/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <vector>

/// A button in the floor that boosts the lines wired to it for as long as the player
/// stands on it: the player's interactor calls `Press` when it steps on and `Release` when
/// it steps off. Each affected object is boosted through its first behaviour, when that
/// is boostable.
///
/// A press while pressed and a release while released change nothing, so a boost is
/// switched on and off exactly once per stay.
class FloorButton : public Engine::Behaviour {
public:
    /// Local height of the pressed button top.
    static constexpr float PressedHeight = -0.3f;
    /// Seconds the top takes to sink or rise.
    static constexpr float MoveDuration = 0.25f;

    /// The top sinks, the effects play, the boost effects run at double speed, the affected
    /// objects are boosted.
    void Press();
    /// The top rises, the effects stop, the boost effects run at normal speed, the boost ends.
    void Release();
    [[nodiscard]] bool IsPressed() const noexcept { return _isPressed; }

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<FloorButton>& aType)
    {
        aType.Field("_buttonOrigin", &FloorButton::_buttonOrigin)
            .Field("_particleSystem", &FloorButton::_particleSystem)
            .Field("_boostParticle", &FloorButton::_boostParticle)
            .Field("_affectedObjects", &FloorButton::_affectedObjects)
            .Method("Press", &FloorButton::Press)
            .Method("Release", &FloorButton::Release);
    }

private:
    void MoveTop(float aHeight);
    void SetBoost(bool aIsOn);

    Engine::Transform* _buttonOrigin = nullptr; ///< the top that sinks
    std::vector<Engine::ParticleSystem*> _particleSystem; ///< played while pressed
    std::vector<Engine::ParticleSystem*> _boostParticle;  ///< run at double speed while pressed
    std::vector<Engine::GameObject*> _affectedObjects;
    Engine::Tween _moveTween;
    bool _isPressed = false;
};
