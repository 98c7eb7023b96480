/*
 * Plays a scale bounce: Animate rewinds and starts it, and Update advances it each frame until its
 * duration has passed.
 */
#include "production/sales/TrashBoxAnimation.h"

#include "platform/core/Time.h"

void TrashBoxAnimation::Animate()
{
    if (_t == nullptr)
        _t = &transform();
    _t->SetLocalScale(actionAnimation.start);
    _time = 0.0f;
    _isAnimation = true;
}

void TrashBoxAnimation::Update()
{
    // Also guards `_t`, which is set by Animate before the flag is raised.
    if (!_isAnimation)
        return;
    _time += Engine::Time::deltaTime();
    // A bounce without duration shows its end at once.
    const float progress = actionAnimation.duration > 0.0f ? _time / actionAnimation.duration : 1.0f;
    const float blend = actionAnimation.curve.Evaluate(progress);
    _t->SetLocalScale(Engine::Vector3::LerpUnclamped(actionAnimation.start, actionAnimation.end, blend));
    // Tested after the scale is written, so the closing frame is still shown.
    if (_time >= actionAnimation.duration)
        _isAnimation = false;
}
