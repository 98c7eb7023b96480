#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "production/lines/DeviceMover.h"
#include "production/lines/DeviceRotator.h"

#include <vector>

namespace Brindle {

/// The working look of a machine: while it animates its object pulses in scale from
/// `from` to `to` along a curve (restarting at `duration`), its rotators spin, its mover
/// strokes and its effects play. A change of `speed` is handed on to the mover and the
/// rotators in the next frame.
class DeviceWorking : public Engine::Behaviour {
public:
    /// Starts or holds the animation here and on the mover and rotators; plays or stops the effects.
    void Animate(bool aValue);
    [[nodiscard]] bool IsAnimating() const noexcept { return _isAnimate; }

    void Awake() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<DeviceWorking>& aType)
    {
        aType.Field("curve", &DeviceWorking::curve)
            .Field("duration", &DeviceWorking::duration)
            .Field("speed", &DeviceWorking::speed)
            .Field("from", &DeviceWorking::from)
            .Field("to", &DeviceWorking::to)
            .Field("rotators", &DeviceWorking::rotators)
            .Field("effects", &DeviceWorking::effects)
            .Field("deviceMover", &DeviceWorking::deviceMover)
            .Method("Animate", &DeviceWorking::Animate);
    }

    Engine::AnimationCurve curve; ///< share of the way from `from` to `to` over normalised time
    float duration = 1.0f;        ///< seconds of one pulse
    float speed = 1.0f;           ///< playback rate, also of the mover and rotators
    Engine::Vector3 from;         ///< local scale
    Engine::Vector3 to;           ///< local scale
    std::vector<DeviceRotator*> rotators;
    std::vector<Engine::ParticleSystem*> effects;
    DeviceMover* deviceMover = nullptr; ///< optional

private:
    Engine::Transform* _t = nullptr;
    float _time = 0.0f;
    bool _isAnimate = false;
    float _currentSpeed = 1.0f;
};

} // namespace Brindle
