#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

namespace Brindle {

/// Moves its object between two local positions along a curve while animating (a piston
/// of a machine); the stroke restarts once its time passes `duration`.
class DeviceMover : public Engine::Behaviour {
public:
    /// Starts or holds the motion (held where it is).
    void Animate(bool aValue) noexcept { _isAnimate = aValue; }
    [[nodiscard]] bool IsAnimating() const noexcept { return _isAnimate; }

    void Awake() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<DeviceMover>& aType)
    {
        aType.Field("curve", &DeviceMover::curve)
            .Field("initialOffset", &DeviceMover::initialOffset)
            .Field("duration", &DeviceMover::duration)
            .Field("speed", &DeviceMover::speed)
            .Field("from", &DeviceMover::from)
            .Field("to", &DeviceMover::to);
    }

    Engine::AnimationCurve curve; ///< share of the way from `from` to `to` over normalised time; flat (0) by default
    float initialOffset = 0.0f;   ///< seconds into the stroke at start
    float duration = 1.0f;        ///< seconds of one stroke
    float speed = 1.0f;           ///< playback rate
    Engine::Vector3 from;         ///< local position
    Engine::Vector3 to;           ///< local position

private:
    Engine::Transform* _t = nullptr;
    float _time = 0.0f;
    bool _isAnimate = false;
};

} // namespace Brindle
