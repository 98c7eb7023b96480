#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "production/containers/AnimationAttrs.h"

/// Show and hide by scaling, as for tomatoes, for objects outside growing sources; called
/// only from event lists ("Show" with a boolean).
class EggGrowing : public Engine::Behaviour {
public:
    void Show(bool aVisible);

    void Awake() override { _t = &transform(); }

    static void Describe(Engine::TypeBuilder<EggGrowing>& aType)
    {
        aType.Field("showAnimation", &EggGrowing::showAnimation)
            .Field("hideAnimation", &EggGrowing::hideAnimation)
            .Method("Show", &EggGrowing::Show);
    }

    AnimationAttrs showAnimation; ///< local scales
    AnimationAttrs hideAnimation; ///< local scales

private:
    Engine::Transform* _t = nullptr;
    Engine::Tween _tweenScale;
};
