#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

namespace Brindle {

/// Spins its object about its own position around a world axis while animating.
class DeviceRotator : public Engine::Behaviour {
public:
    /// Starts or holds the spin (held where it is).
    void Animate(bool aValue) noexcept { _isAnimate = aValue; }
    [[nodiscard]] bool IsAnimating() const noexcept { return _isAnimate; }

    void Awake() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<DeviceRotator>& aType)
    {
        aType.Field("dir", &DeviceRotator::dir).Field("angularSpeed", &DeviceRotator::angularSpeed).Field("speed", &DeviceRotator::speed);
    }

    Engine::Vector3 dir{1.0f, 0.0f, 0.0f}; ///< world axis
    float angularSpeed = 100.0f;           ///< degrees per second
    float speed = 1.0f;                    ///< playback rate

private:
    Engine::Transform* _t = nullptr;
    bool _isAnimate = false;
};

} // namespace Brindle
