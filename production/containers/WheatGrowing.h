#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "production/containers/AnimationAttrs.h"
#include "production/containers/IGrowing.h"

/// Growth visual of a wheat bed: shows and hides by moving (local position from `start` to
/// `end`), grows by scaling. Each animation kills the one it replaces without completing it,
/// so it always starts from its own `start`.
class WheatGrowing : public Engine::Behaviour, public IGrowing {
public:
    void Show(bool aVisible) override;
    void Growing() override;
    /// Sets `growingAnimation.duration`.
    void SetGrowindDurationTime(float aDuration) override { growingAnimation.duration = aDuration; }

    void Awake() override { _t = &transform(); }

    static void Describe(Engine::TypeBuilder<WheatGrowing>& aType)
    {
        aType.Field("showAnimation", &WheatGrowing::showAnimation)
            .Field("hideAnimation", &WheatGrowing::hideAnimation)
            .Field("growingAnimation", &WheatGrowing::growingAnimation)
            .Method("Show", &WheatGrowing::Show);
    }

    AnimationAttrs showAnimation;    ///< local positions
    AnimationAttrs hideAnimation;    ///< local positions
    AnimationAttrs growingAnimation; ///< local scales

private:
    Engine::Transform* _t = nullptr;
    Engine::Tween _tweenPosition;
    Engine::Tween _tweenScale;
};
