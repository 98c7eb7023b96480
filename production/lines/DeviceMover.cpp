#include "production/lines/DeviceMover.h"

#include "platform/core/Time.h"

namespace Brindle {

namespace {

/// The curve's share of the way at aTime of aDuration; a zero duration holds the end.
float Share(const Engine::AnimationCurve& aCurve, float aTime, float aDuration)
{
    return aCurve.Evaluate(aDuration > 0.0f ? aTime / aDuration : 1.0f);
}

} // namespace

void DeviceMover::Awake()
{
    _t = &transform();
    _time = initialOffset;
}

void DeviceMover::Update()
{
    if (!_isAnimate)
        return;
    _time += speed * Engine::Time::deltaTime();
    _t->SetLocalPosition(Engine::Vector3::LerpUnclamped(from, to, Share(curve, _time, duration)));
    if (_time > duration)
        _time = 0.0f;
}

} // namespace Brindle
