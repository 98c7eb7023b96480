/*
 * Pulses a machine's scale and passes its state to the parts around it. Animate forwards the
 * on/off state at once. A written speed waits for Update, which compares it with the last value
 * sent.
 */
#include "production/lines/DeviceWorking.h"

#include "platform/core/Time.h"

#include <cmath>

namespace Brindle {

namespace {

/// The curve's share of the way at aTime of aDuration; a zero duration holds the end.
float Share(const Engine::AnimationCurve& aCurve, float aTime, float aDuration)
{
    return aCurve.Evaluate(aDuration > 0.0f ? aTime / aDuration : 1.0f);
}

} // namespace

void DeviceWorking::Awake()
{
    _t = &transform();
    _currentSpeed = speed;
}

void DeviceWorking::Update()
{
    if (_isAnimate) {
        // Speed scales the clock, not the duration: at speed 2 a pulse of 1 second ends after 0.5
        // seconds.
        _time += speed * Engine::Time::deltaTime();
        _t->SetLocalScale(Engine::Vector3::LerpUnclamped(from, to, Share(curve, _time, duration)));
        if (_time >= duration)
            _time = 0.0f;
    }
    // This check stands outside the animation branch, so a new speed reaches the mover and
    // rotators even while the pulse is held.
    if (std::fabs(speed - _currentSpeed) <= 0.00001f)
        return;
    _currentSpeed = speed;
    if (deviceMover != nullptr)
        deviceMover->speed = speed;
    for (DeviceRotator* rotator : rotators)
        if (rotator != nullptr)
            rotator->speed = speed;
}

void DeviceWorking::Animate(bool aValue)
{
    _isAnimate = aValue;
    if (deviceMover != nullptr)
        deviceMover->Animate(aValue);
    for (DeviceRotator* rotator : rotators)
        if (rotator != nullptr)
            rotator->Animate(aValue);
    for (Engine::ParticleSystem* effect : effects) {
        if (effect == nullptr)
            continue;
        if (aValue)
            effect->Play();
        else
            effect->Stop();
    }
}

} // namespace Brindle
