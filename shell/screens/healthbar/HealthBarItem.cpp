/*
 * Draws one bar from two fills: the main fill shows the current value at once, while the trailing
 * one is moved towards it by Update. Setters store state and call Redraw, which turns values into
 * widths. The blink flag is worked out when the value or kind is set, and Update then steps the
 * background through the blink colours while it is on.
 */
#include "shell/screens/healthbar/HealthBarItem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"

namespace Brindle {

void HealthBarItem::Describe(Engine::TypeBuilder<HealthBarItem>& aType)
{
    aType.Field("offset", &HealthBarItem::offset)
        .Field("width", &HealthBarItem::width)
        .Field("background", &HealthBarItem::background)
        .Field("fill", &HealthBarItem::fill)
        .Field("previousFill", &HealthBarItem::previousFill)
        .Field("fillDuration", &HealthBarItem::fillDuration)
        .Field("fillCurve", &HealthBarItem::fillCurve)
        .Field("activateBlinkPercent", &HealthBarItem::activateBlinkPercent)
        .Field("blinkInterval", &HealthBarItem::blinkInterval)
        .Field("defaultColor", &HealthBarItem::defaultColor)
        .Field("blinkColors", &HealthBarItem::blinkColors)
        .Field("visuals", &HealthBarItem::visuals);
}

Engine::Vector3 HealthBarItem::Position() const { return transform().localPosition(); }

void HealthBarItem::SetPosition(Engine::Vector3 aPosition) { transform().SetLocalPosition(aPosition); }

void HealthBarItem::SetMaxValue(float aMaxValue)
{
    _maxValue = aMaxValue;
    Redraw();
}

void HealthBarItem::SetValueImmediately(float aValue)
{
    _value = aValue;
    _visualValue = aValue;
    UpdateBlink();
    Redraw();
}

void HealthBarItem::SetValue(float aValue)
{
    // The old value must be saved before it is overwritten, since Update interpolates from it.
    _prevValue = _value;
    _value = aValue;
    UpdateBlink();
    _time = 0.0f;
    _isAnimate = true;
    Redraw();
}

void HealthBarItem::SetKind(HealthBarKind aKind)
{
    _kind = aKind;
    for (const HealthBarVisual& visual : visuals) {
        if (visual.kind != aKind)
            continue;
        // A reused bar may still carry a blink colour from its last use.
        if (background != nullptr)
            background->SetColor(defaultColor);
        if (fill != nullptr)
            fill->SetSpriteName(visual.spriteName);
        break;
    }
    // Blinking depends on the kind, so a new kind needs the flag worked out again.
    UpdateBlink();
}

void HealthBarItem::UpdateBlink()
{
    // The maximum is tested first to keep the division valid. With a maximum of 1 and a threshold
    // of 0.2, a Player bar blinks at 0.19 but not at 0.2.
    _isBlink = _kind == HealthBarKind::Player && _maxValue > 0.0f && _value / _maxValue < activateBlinkPercent;
}

void HealthBarItem::Update()
{
    const float deltaTime = Engine::Time::deltaTime();
    if (_isAnimate) {
        _time += deltaTime;
        // A zero duration gives the full share at once, and the animation ends in this same
        // update. Otherwise, going from 1 to 0.5 with a share of 0.5 puts the trailing fill at
        // 0.75.
        const float share = fillDuration > 0.0f ? fillCurve.Evaluate(_time / fillDuration) : 1.0f;
        _visualValue = _prevValue + (_value - _prevValue) * share;
        if (_time >= fillDuration)
            _isAnimate = false;
        Redraw();
    }
    if (!_isBlink || blinkColors.empty())
        return;
    _blinkInterval += deltaTime;
    if (_blinkInterval <= blinkInterval)
        return;
    // The index moves before it is used: starting from 0 with three colours, the order is 1, 2, 0.
    _blinkIndex = (_blinkIndex + 1) % static_cast<int32_t>(blinkColors.size());
    if (background != nullptr)
        background->SetColor(blinkColors[static_cast<size_t>(_blinkIndex)]);
    _blinkInterval = 0.0f;
}

float HealthBarItem::FillWidth(float aValue) const
{
    const float share = _maxValue != 0.0f ? aValue / _maxValue : 0.0f;
    // With offset 16 and width 168, an empty bar is 16 wide, a half-full one 16 + 84 = 100 and a
    // full one 184.
    return static_cast<float>(offset) + RoundToEven(width * share);
}

void HealthBarItem::Redraw()
{
    if (fill != nullptr)
        fill->SetWidth(FillWidth(_value));
    if (previousFill != nullptr)
        previousFill->SetWidth(FillWidth(_visualValue));
    // While blinking, the background belongs to Update; resetting it here would wipe the blink
    // colour on each redraw.
    if (!_isBlink && background != nullptr)
        background->SetColor(defaultColor);
}

} // namespace Brindle
