#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "production/containers/AnimationAttrs.h"
#include "production/containers/IGrowing.h"

/// Growth visual of a tomato plant: shows and hides by scaling (local scale from `start` to
/// `end`); it has no growth animation of its own.
class TomatoGrowing : public Engine::Behaviour, public IGrowing {
public:
    void Show(bool aVisible) override;
    void Growing() override {}
    void SetGrowindDurationTime(float) override {}

    void Awake() override { _t = &transform(); }

    static void Describe(Engine::TypeBuilder<TomatoGrowing>& aType)
    {
        aType.Field("showAnimation", &TomatoGrowing::showAnimation)
            .Field("hideAnimation", &TomatoGrowing::hideAnimation)
            .Method("Show", &TomatoGrowing::Show);
    }

    AnimationAttrs showAnimation; ///< local scales
    AnimationAttrs hideAnimation; ///< local scales

private:
    Engine::Transform* _t = nullptr;
    Engine::Tween _tweenScale;
};
