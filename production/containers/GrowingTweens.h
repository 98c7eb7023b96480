#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "production/containers/AnimationAttrs.h"

/// The tweens the growth visuals play: kill the previous tween (not completing it), jump to
/// the animation's start, tween to its end over its duration with its curve as the ease.
/// Tweens are linked to the visual, which owns the curve they read.
class GrowingTweens {
public:
    GrowingTweens() = delete;

    static Engine::Tween LocalPosition(const Engine::Behaviour& aOwner, Engine::Transform* aTarget, const AnimationAttrs& aAnimation,
                                       Engine::Tween& aPrevious);
    static Engine::Tween LocalScale(const Engine::Behaviour& aOwner, Engine::Transform* aTarget, const AnimationAttrs& aAnimation,
                                    Engine::Tween& aPrevious);
};
