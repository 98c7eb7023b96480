/*
 * Builds the alpha, local position and local scale tweens of a toolkit widget. Alpha is read and
 * written on the widget itself, while position and scale go through its transform and the shared
 * transform tweens. Each overload with a start value writes that value first and then calls the
 * overload without one, so both run the same tween.
 */
#include "shell/ui/UIWidgetExtension.h"

#include "platform/core/Transform.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UITransformTweens.h"

namespace Brindle {

Engine::Tween UIWidgetExtension::DoAlpha(Engine::UIWidget& aTarget, float aAlpha, float aDuration)
{
    Engine::UIWidget* target = &aTarget;
    // The lambdas keep a raw pointer to the widget, so the link must name that same widget: it
    // ends the tween before the pointer dangles.
    return Engine::Tween::To([target] { return target->alpha(); }, [target](float aValue) { target->SetAlpha(aValue); },
                             aAlpha, aDuration)
        .SetLink(target);
}

Engine::Tween UIWidgetExtension::DoAlpha(Engine::UIWidget& aTarget, float aFromAlpha, float aToAlpha, float aDuration)
{
    // A tween takes no start argument and learns its start from the getter, so this write has to
    // come first.
    aTarget.SetAlpha(aFromAlpha);
    return DoAlpha(aTarget, aToAlpha, aDuration);
}

Engine::Tween UIWidgetExtension::DoPosition(Engine::UIWidget& aTarget, Engine::Vector3 aPosition, float aDuration)
{
    return UITransformTweens::DoLocalPosition(aTarget.transform(), aPosition, aDuration, &aTarget);
}

Engine::Tween UIWidgetExtension::DoPosition(Engine::UIWidget& aTarget, Engine::Vector3 aFromPosition,
                                            Engine::Vector3 aToPosition, float aDuration)
{
    aTarget.transform().SetLocalPosition(aFromPosition);
    return DoPosition(aTarget, aToPosition, aDuration);
}

Engine::Tween UIWidgetExtension::DoScale(Engine::UIWidget& aTarget, Engine::Vector3 aScale, float aDuration)
{
    return UITransformTweens::DoLocalScale(aTarget.transform(), aScale, aDuration, &aTarget);
}

Engine::Tween UIWidgetExtension::DoScale(Engine::UIWidget& aTarget, Engine::Vector3 aFromScale, Engine::Vector3 aToScale,
                                         float aDuration)
{
    aTarget.transform().SetLocalScale(aFromScale);
    return DoScale(aTarget, aToScale, aDuration);
}

} // namespace Brindle
