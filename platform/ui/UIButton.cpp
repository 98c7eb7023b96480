/*
 * Turns pointer callbacks into button events and a state tint. Each callback stops early while the
 * button is disabled; hover and press record their flag, retint through ApplyColor and only then
 * raise their event. The colour setters and enable changes also end in ApplyColor, which works the
 * tint out again from the stored state.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidget.h"

namespace Engine {

void UIButton::Describe(TypeBuilder<UIButton>& aType)
{
    // tweenTarget: the object whose widget is tinted; empty means the button's own.
    aType.Field("isEnabled", &UIButton::_isEnabled)
        .Field("tweenTarget", &UIButton::_tweenTarget)
        .Field("hoverColor", &UIButton::_hoverColor)
        .Field("pressedColor", &UIButton::_pressedColor)
        .Field("disabledColor", &UIButton::_disabledColor)
        .Field("onClick", &UIButton::_onClick)
        .Method("SetIsEnabled", &UIButton::SetIsEnabled);
}

void UIButton::Awake()
{
    // The flag tells a target cleared from code from one never set, since both handles read as
    // empty here.
    if (!_isTweenTargetSet && !_tweenTarget)
        _tweenTarget = Handle<GameObject>(&gameObject());
    // Must run before the tint below, which overwrites the widget's colour; a colour already given
    // through SetNormalColor wins.
    if (!_hasNormalColor)
        if (const GameObject* target = _tweenTarget.Get())
            if (const auto* widget = target->GetComponent<UIWidget>()) {
                _normalColor = widget->color();
                _hasNormalColor = true;
            }
    ApplyColor();
}

void UIButton::OnDisable()
{
    _isHovered = false;
    _isPressed = false;
    ApplyColor();
}

void UIButton::SetIsEnabled(bool aEnabled)
{
    if (aEnabled == _isEnabled)
        return;
    _isEnabled = aEnabled;
    // A release that arrives while disabled is ignored, so a press left set here would still show
    // after enabling again.
    _isHovered = false;
    _isPressed = false;
    ApplyColor();
}

GameObject* UIButton::tweenTarget() const noexcept { return _tweenTarget.Get(); }

void UIButton::SetTweenTarget(GameObject* aTarget)
{
    _tweenTarget = Handle<GameObject>(aTarget);
    _isTweenTargetSet = true;
    ApplyColor();
}

void UIButton::SetNormalColor(Color aColor)
{
    _normalColor = aColor;
    _hasNormalColor = true;
    ApplyColor();
}

void UIButton::SetHoverColor(Color aColor)
{
    _hoverColor = aColor;
    ApplyColor();
}

void UIButton::SetPressedColor(Color aColor)
{
    _pressedColor = aColor;
    ApplyColor();
}

void UIButton::SetDisabledColor(Color aColor)
{
    _disabledColor = aColor;
    ApplyColor();
}

void UIButton::ApplyColor()
{
    GameObject* target = _tweenTarget.Get();
    auto* widget = target != nullptr ? target->GetComponent<UIWidget>() : nullptr;
    if (widget == nullptr)
        return;
    Color state = _normalColor;
    if (!_isEnabled)
        state = _disabledColor;
    else if (_isPressed)
        state = _pressedColor;
    else if (_isHovered)
        state = _hoverColor;
    // Keeps the widget's own alpha: a widget faded to 0.3 and pressed with the default colour gets
    // (0.72, 0.72, 0.72, 0.3).
    state.a = widget->alpha();
    widget->SetColor(state);
}

void UIButton::OnHover(bool aIsOver)
{
    if (!_isEnabled)
        return;
    _isHovered = aIsOver;
    ApplyColor();
    EventHover.Invoke(aIsOver);
}

void UIButton::OnPress(bool aIsDown)
{
    if (!_isEnabled)
        return;
    _isPressed = aIsDown;
    // Tinting before the event lets a handler that disables the button leave the disabled colour
    // as the last one written.
    ApplyColor();
    if (aIsDown)
        EventPress.Invoke();
    else
        EventRelease.Invoke();
}

void UIButton::OnClick()
{
    if (!_isEnabled)
        return;
    EventClick.Invoke();
    _onClick.Invoke();
}

void UIButton::OnDrag(Vector2 aDelta)
{
    if (!_isEnabled)
        return;
    EventDrag.Invoke(aDelta);
}

} // namespace Engine
