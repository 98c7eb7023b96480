#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Brindle {

/// The position and scale tweens that every tween-helper family shares: local values of
/// a transform, linked to aLink (the helper's target), so they stop once it is destroyed.
class UITransformTweens {
public:
    UITransformTweens() = delete;

    static Engine::Tween DoLocalPosition(Engine::Transform& aTransform, Engine::Vector3 aPosition, float aDuration,
                                         const Engine::Object* aLink)
    {
        Engine::Transform* target = &aTransform;
        return Engine::Tween::To([target] { return target->localPosition(); },
                                 [target](Engine::Vector3 aValue) { target->SetLocalPosition(aValue); }, aPosition,
                                 aDuration)
            .SetLink(aLink);
    }

    static Engine::Tween DoLocalScale(Engine::Transform& aTransform, Engine::Vector3 aScale, float aDuration,
                                      const Engine::Object* aLink)
    {
        Engine::Transform* target = &aTransform;
        return Engine::Tween::To([target] { return target->localScale(); },
                                 [target](Engine::Vector3 aValue) { target->SetLocalScale(aValue); }, aScale, aDuration)
            .SetLink(aLink);
    }
};

} // namespace Brindle
