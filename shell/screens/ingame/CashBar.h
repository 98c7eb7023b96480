#pragma once

#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <cstdint>

namespace Engine {
class UILabel;
class UIWidget;
} // namespace Engine

namespace Brindle {

/// The cash counter of the in-game display. The game's own money changes jump the label
/// to the new amount (SetValue(int32_t)); writing Value (SetValue(float)) counts the label
/// there instead, a little each frame while the bar is active.
class CashBar : public UIElement {
public:
    /// Within this of the target the count lands on it.
    static constexpr float SnapDistance = 0.5f;

    Engine::UIWidget* container = nullptr; ///< editor: the part that slides and fades
    Engine::UILabel* label = nullptr;      ///< editor: shows the amount
    float animateSpeed = 5.0f;             ///< editor: counting rate per second (fraction of the gap closed per second)

    /// The target amount.
    [[nodiscard]] float Value() const noexcept { return _currentValue; }
    /// Counts the label towards aValue; a target within 0.00001 of the current one changes nothing.
    void SetValue(float aValue);
    /// Shows aValue at once (target and shown amount); a running count keeps running and
    /// ends on its next step.
    void SetValue(int32_t aValue);
    void SetValue(double) = delete; ///< say which of the two is meant
    /// Slides the bar in (true) or out (false); every call replays its slide.
    void Show(bool aVisible);

    /// The amount shown now.
    [[nodiscard]] float DisplayValue() const noexcept { return _displayValue; }
    [[nodiscard]] bool IsAnimate() const noexcept { return _isAnimate; }

    void Update() override;

    static void Describe(Engine::TypeBuilder<CashBar>& aType);

private:
    void ShowDisplayValue();

    float _currentValue = 0.0f;
    float _displayValue = 0.0f;
    bool _isAnimate = false;
    Engine::Tween _tweenPosition;
    Engine::Tween _tweenAlpha;
};

} // namespace Brindle
