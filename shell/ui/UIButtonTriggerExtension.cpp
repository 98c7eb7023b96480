/*
 * Builds tweens of a trigger's alpha, position and scale, each linked to the trigger. The
 * overloads with a start value write it to the target at once and then call the shorter overload,
 * which tweens from the current value.
 */
#include "shell/ui/UIButtonTriggerExtension.h"

#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UITransformTweens.h"

namespace Brindle {

Engine::Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger& aTarget, float aAlpha, float aDuration)
{
    // Works through the trigger's accessors. Without a widget the getter reports 1 and the setter
    // does nothing, so the tween runs with no visible effect.
    UIButtonTrigger* target = &aTarget;
    return Engine::Tween::To([target] { return target->Alpha(); }, [target](float aValue) { target->SetAlpha(aValue); },
                             aAlpha, aDuration)
        .SetLink(target);
}

Engine::Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger& aTarget, float aFromAlpha, float aToAlpha,
                                                float aDuration)
{
    // Must come before the tween is made, so that it begins at aFromAlpha and not at the old
    // alpha.
    aTarget.SetAlpha(aFromAlpha);
    return DoAlpha(aTarget, aToAlpha, aDuration);
}

Engine::Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger& aTarget, Engine::Vector3 aPosition, float aDuration)
{
    // The last argument is the link owner: the trigger, not its transform.
    return UITransformTweens::DoLocalPosition(aTarget.transform(), aPosition, aDuration, &aTarget);
}

Engine::Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger& aTarget, Engine::Vector3 aFromPosition,
                                                   Engine::Vector3 aToPosition, float aDuration)
{
    aTarget.transform().SetLocalPosition(aFromPosition);
    return DoPosition(aTarget, aToPosition, aDuration);
}

Engine::Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger& aTarget, Engine::Vector3 aScale, float aDuration)
{
    return UITransformTweens::DoLocalScale(aTarget.transform(), aScale, aDuration, &aTarget);
}

Engine::Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger& aTarget, Engine::Vector3 aFromScale,
                                                Engine::Vector3 aToScale, float aDuration)
{
    aTarget.transform().SetLocalScale(aFromScale);
    return DoScale(aTarget, aToScale, aDuration);
}

} // namespace Brindle
