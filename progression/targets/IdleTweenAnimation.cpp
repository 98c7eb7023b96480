/*
 * Start builds a single endless tween on the chosen transform, and the remaining methods steer
 * that tween through its stored handle.
 */
#include "progression/targets/IdleTweenAnimation.h"

#include "platform/core/Transform.h"

void IdleTweenAnimation::Describe(Engine::TypeBuilder<IdleTweenAnimation>& aType)
{
    aType.Field("_target", &IdleTweenAnimation::_target)
        .Field("_offset", &IdleTweenAnimation::_offset)
        .Field("_duration", &IdleTweenAnimation::_duration)
        .Field("_curve", &IdleTweenAnimation::_curve);
    aType.Method("Pause", &IdleTweenAnimation::Pause).Method("Play", &IdleTweenAnimation::Play);
}

void IdleTweenAnimation::Start()
{
    Engine::Transform* target = _target != nullptr ? _target : &transform();
    // The end point is computed once, from the position held at Start. With the default offset, a
    // target at local y 1.0 swings between 1.0 and 1.25, and while it plays the tween overwrites
    // positions set elsewhere.
    _tween = Engine::Tween::To([target] { return target->localPosition(); },
                               [target](Engine::Vector3 aPosition) { target->SetLocalPosition(aPosition); },
                               target->localPosition() + _offset, _duration)
                 .SetEase(_curve)
                 .SetLoops(-1, Engine::LoopType::Yoyo)
                 .SetLink(this);
}

void IdleTweenAnimation::OnDestroy() { _tween.Kill(); }

void IdleTweenAnimation::Pause() { _tween.Pause(); }

void IdleTweenAnimation::Play() { _tween.Play(); }
