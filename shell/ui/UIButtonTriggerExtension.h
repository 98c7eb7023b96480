#pragma once

#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Brindle {

class UIButtonTrigger;

/// The tween helpers of UIWidgetExtension for a button trigger: its `Alpha`, local
/// position and local scale, linked to the trigger.
class UIButtonTriggerExtension {
public:
    UIButtonTriggerExtension() = delete;

    static Engine::Tween DoAlpha(UIButtonTrigger& aTarget, float aAlpha, float aDuration);
    static Engine::Tween DoAlpha(UIButtonTrigger& aTarget, float aFromAlpha, float aToAlpha, float aDuration);
    static Engine::Tween DoPosition(UIButtonTrigger& aTarget, Engine::Vector3 aPosition, float aDuration);
    static Engine::Tween DoPosition(UIButtonTrigger& aTarget, Engine::Vector3 aFromPosition, Engine::Vector3 aToPosition,
                                    float aDuration);
    static Engine::Tween DoScale(UIButtonTrigger& aTarget, Engine::Vector3 aScale, float aDuration);
    static Engine::Tween DoScale(UIButtonTrigger& aTarget, Engine::Vector3 aFromScale, Engine::Vector3 aToScale,
                                 float aDuration);
};

} // namespace Brindle
