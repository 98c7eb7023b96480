/*
 * Draws a two-state switch and reports clicks on it. Awake hooks the button trigger on the same
 * object, whose click raises EventChange; the owner answers with SetValue or SetValueImmediately,
 * and both end in Redraw. Redraw looks up the state's entry in states and applies it to the icon,
 * track and knob, directly or through two tweens that OnDestroy kills.
 */
#include "shell/screens/settings/SettingsToggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UIWidgetExtension.h"

#include <algorithm>

namespace Brindle {

void SettingsToggle::Describe(Engine::TypeBuilder<SettingsToggle>& aType)
{
    aType.Field("sprBackground", &SettingsToggle::sprBackground)
        .Field("sprIcon", &SettingsToggle::sprIcon)
        .Field("sprToggle", &SettingsToggle::sprToggle)
        .Field("states", &SettingsToggle::states);
}

void SettingsToggle::Awake()
{
    UIElement::Awake();
    _trigger = GetComponent<UIButtonTrigger>();
    // Without a trigger the switch never raises EventChange, but its value can still be set and
    // drawn.
    if (_trigger != nullptr)
        _clickId = _trigger->EventClick.Add([this] { EventChange.Invoke(this); });
}

void SettingsToggle::OnDestroy()
{
    if (_trigger != nullptr)
        _trigger->EventClick.Remove(_clickId);
    _trigger = nullptr;
    _tweenBackgroundAlpha.Kill();
    _tweenTogglePosition.Kill();
}

void SettingsToggle::SetValueImmediately(bool aValue)
{
    _value = aValue;
    Redraw(false);
}

void SettingsToggle::SetValue(bool aValue)
{
    _value = aValue;
    Redraw(Engine::Time::timeScale() > 0.0f);
}

// The first entry for the wanted state wins; if there is none, a default entry puts the knob at x
// 0 and the track at alpha 0. An entry with togglePosition 20 sends the knob to (20, -2, 0). The
// icon changes at once in either mode.
void SettingsToggle::Redraw(bool aAnimate)
{
    const SettingsToggleState wanted = _value ? SettingsToggleState::On : SettingsToggleState::Off;
    const auto found = std::find_if(states.begin(), states.end(),
                                    [wanted](const SettingsToggleStateData& aState) { return aState.state == wanted; });
    const SettingsToggleStateData look = found != states.end() ? *found : SettingsToggleStateData{};
    if (sprIcon != nullptr)
        sprIcon->SetSpriteName(look.iconSpriteName);
    const Engine::Vector3 knob{look.togglePosition, KnobHeight, 0.0f};
    // Both tweens stop before either branch, or a slide still running would overwrite the values
    // set directly below.
    _tweenBackgroundAlpha.Kill();
    _tweenTogglePosition.Kill();
    if (!aAnimate) {
        if (sprBackground != nullptr)
            sprBackground->SetAlpha(look.backgroundAlpha);
        if (sprToggle != nullptr)
            sprToggle->transform().SetLocalPosition(knob);
        return;
    }
    if (sprBackground != nullptr)
        _tweenBackgroundAlpha = UIWidgetExtension::DoAlpha(*sprBackground, look.backgroundAlpha, AnimationDuration);
    if (sprToggle != nullptr)
        _tweenTogglePosition = UIWidgetExtension::DoPosition(*sprToggle, knob, AnimationDuration).SetEase(Engine::Ease::OutSine);
}

} // namespace Brindle
