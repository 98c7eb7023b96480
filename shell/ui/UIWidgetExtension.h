#pragma once

#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class UIWidget;
}

namespace Brindle {

/// Tweens of a toolkit widget's alpha, local position and local scale. Each returns the
/// started tween, linked to the widget (it stops when the widget is destroyed); the caller
/// sets the ease and completion and keeps or kills it. The tween writes its value on every
/// step, so writes by others in between are overwritten. Durations in seconds.
class UIWidgetExtension {
public:
    UIWidgetExtension() = delete;

    /// From the current alpha to aAlpha.
    static Engine::Tween DoAlpha(Engine::UIWidget& aTarget, float aAlpha, float aDuration);
    /// Sets aFromAlpha at once, then tweens to aToAlpha.
    static Engine::Tween DoAlpha(Engine::UIWidget& aTarget, float aFromAlpha, float aToAlpha, float aDuration);
    static Engine::Tween DoPosition(Engine::UIWidget& aTarget, Engine::Vector3 aPosition, float aDuration);
    static Engine::Tween DoPosition(Engine::UIWidget& aTarget, Engine::Vector3 aFromPosition, Engine::Vector3 aToPosition,
                                    float aDuration);
    static Engine::Tween DoScale(Engine::UIWidget& aTarget, Engine::Vector3 aScale, float aDuration);
    static Engine::Tween DoScale(Engine::UIWidget& aTarget, Engine::Vector3 aFromScale, Engine::Vector3 aToScale,
                                 float aDuration);
};

} // namespace Brindle
