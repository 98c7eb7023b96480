/*
 * Shows an amount that counts towards its target. The float setter only stores a target and starts
 * the count, Update moves the displayed number closer each frame, and the integer setter writes
 * the amount straight to the label.
 */
#include "shell/screens/ingame/CashBar.h"

#include "platform/core/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/screens/ingame/BarSlide.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Brindle {
namespace {

/// Smallest change of the target that starts a count.
constexpr float ValueEpsilon = 0.00001f;

} // namespace

void CashBar::Describe(Engine::TypeBuilder<CashBar>& aType)
{
    aType.Field("container", &CashBar::container).Field("label", &CashBar::label).Field("animateSpeed", &CashBar::animateSpeed);
}

void CashBar::SetValue(float aValue)
{
    // Compared with the target, not the displayed number, so repeating a target during a count
    // changes nothing.
    if (std::fabs(_currentValue - aValue) <= ValueEpsilon)
        return;
    _currentValue = aValue;
    _isAnimate = true;
}

// The argument's type picks the behaviour: 5 jumps, 5.0f counts.
void CashBar::SetValue(int32_t aValue)
{
    _currentValue = static_cast<float>(aValue);
    _displayValue = _currentValue;
    ShowDisplayValue();
}

void CashBar::Show(bool aVisible)
{
    if (aVisible)
        BarSlide::In(*this, container, _tweenPosition, _tweenAlpha);
    else
        BarSlide::Out(*this, container, _tweenPosition, _tweenAlpha);
}

void CashBar::Update()
{
    if (!_isAnimate)
        return;
    const float k = animateSpeed * Engine::Time::deltaTime();
    // Each frame covers a share k of the remaining gap: from 0 to 100 with k at 0.1, the display
    // goes 10, 19, 27.1.
    _displayValue = _currentValue * k + _displayValue * (1.0f - k);
    // The steps keep shrinking, so the last stretch is snapped to end the count on the exact
    // target.
    if (std::fabs(_displayValue - _currentValue) <= SnapDistance) {
        _displayValue = _currentValue;
        _isAnimate = false;
    }
    ShowDisplayValue();
}

void CashBar::ShowDisplayValue()
{
    if (label == nullptr)
        return;
    // A whole number, halves away from zero, no separators; written without allocating.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), std::llround(static_cast<double>(_displayValue)));
    // to_chars writes no terminator, so the length comes from its end pointer.
    label->SetText(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

} // namespace Brindle
