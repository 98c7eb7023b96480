#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "production/conveyors/IBoostable.h"

#include <string_view>

/// Makes a belt look as if it runs by driving its shader's time scale.
///
/// The component keeps the value of the shader property "_TimeScale" itself
/// (`TimeScale`): the renderer has no shader properties, so a renderer that has them reads
/// the value from here rather than the component writing a property block.
class ConveyorMover : public Engine::Behaviour, public IBoostable {
public:
    /// The shader property the time scale is meant for.
    static constexpr std::string_view TimeScaleProperty = "_TimeScale";

    /// Base speed × the speed multiplier.
    void EnableBoost() override;
    void DisableBoost() override;
    /// The belt runs at twice aSpeed (shader units), and boosts by aSpeedMultiplier.
    void Initialize(float aSpeed, float aSpeedMultiplier);

    /// The last value written for "_TimeScale": speed × `_speedScale`, negated when inverted.
    [[nodiscard]] float TimeScale() const noexcept { return _timeScale; }
    [[nodiscard]] float CurrentSpeed() const noexcept { return _currentSpeed; }

    void Awake() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<ConveyorMover>& aType)
    {
        aType.Field("_speed", &ConveyorMover::_speed)
            .Field("_speedScale", &ConveyorMover::_speedScale)
            .Field("_speedMultiplier", &ConveyorMover::_speedMultiplier)
            .Field("isInvert", &ConveyorMover::isInvert);
    }

    bool isInvert = false; ///< runs the belt backwards

private:
    float _speed = 1.0f;
    float _speedScale = 0.1f; ///< shader time per unit of speed
    float _speedMultiplier = 1.0f;
    float _currentSpeed = 1.0f;
    Engine::Transform* _t = nullptr;
    float _timeScale = 0.0f;
};
