/*
 * Gives a pickup's mesh its turn and periodic flash. OnEnable derives a phase from the object's
 * position, and Update adds it to the game time, so one shifted clock drives both the rotation and
 * the strength returned by GlintAt.
 */
#include "production/money/MoneyGlint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <numbers>

void MoneyGlint::Describe(Engine::TypeBuilder<MoneyGlint>& aType)
{
    aType.Field("_mesh", &MoneyGlint::_mesh)
        .Field("_spinSpeed", &MoneyGlint::_spinSpeed)
        .Field("_glintInterval", &MoneyGlint::_glintInterval)
        .Field("_glintDuration", &MoneyGlint::_glintDuration)
        .Field("_glintColor", &MoneyGlint::_glintColor);
}

float MoneyGlint::GlintAt(float aSeconds, float aInterval, float aDuration) noexcept
{
    if (aInterval <= 0.0f || aDuration <= 0.0f)
        return 0.0f;
    // Time since the current cycle began: with interval 3 and duration 0.25, second 6.125 gives
    // 0.125, halfway through the flash, where the sine peaks at 1.
    const float within = aSeconds - std::floor(aSeconds / aInterval) * aInterval;
    if (within >= aDuration)
        return 0.0f;
    return std::sin(std::numbers::pi_v<float> * within / aDuration);
}

void MoneyGlint::Awake()
{
    if (_mesh == nullptr)
        _mesh = gameObject().GetComponent<Engine::MeshRenderer>();
}

void MoneyGlint::OnEnable()
{
    // Where the pickup stands when it appears spreads the flashes over the cycle.
    if (_glintInterval <= 0.0f)
        return;
    const Engine::Vector3 position = transform().position();
    const float spread = std::abs(position.x * 1.7f + position.z * 2.3f);
    // Wrapped into one interval: x = 1 and z = 1 spread to 4, which an interval of 3 turns into a
    // phase of 1.
    _phase = (spread - std::floor(spread / _glintInterval) * _glintInterval);
}

void MoneyGlint::Update()
{
    const float seconds = Engine::Time::time() + _phase;
    transform().SetLocalRotation(Engine::Quaternion::AngleAxis(std::fmod(seconds * _spinSpeed, 360.0f), Engine::Vector3::up()));
    if (_mesh != nullptr)
        _mesh->SetEmission(_glintColor * GlintAt(seconds, _glintInterval, _glintDuration));
}
