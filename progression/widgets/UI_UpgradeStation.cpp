/*
 * Fades a station's panel by its opacity alone; the object stays active when hidden.
 */
#include "progression/widgets/UI_UpgradeStation.h"

#include "platform/ui/UIOpacityGroup.h"

void UI_UpgradeStation::Describe(Engine::TypeBuilder<UI_UpgradeStation>& aType)
{
    aType.Field("_canvasGroup", &UI_UpgradeStation::_canvasGroup).Method("Show", &UI_UpgradeStation::Show).Method("Hide", &UI_UpgradeStation::Hide);
}

void UI_UpgradeStation::FadeTo(float aAlpha)
{
    // Stopping the old fade first keeps Show and Hide from pulling the alpha both ways; the new
    // one continues from the current value.
    _fadeTween.Kill();
    if (_canvasGroup == nullptr)
        return;
    Engine::UIOpacityGroup* group = _canvasGroup;
    _fadeTween = Engine::Tween::To([group] { return group->alpha(); }, [group](float aValue) { group->SetAlpha(aValue); }, aAlpha, 0.25f)
                     .SetLink(this);
}
