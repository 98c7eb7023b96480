#pragma once

#include "platform/ui/UISprite.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/screens/healthbar/HealthBarKind.h"
#include "shell/ui/UIElement.h"

#include <cstdint>
#include <string>
#include <vector>


namespace Brindle {

/// The look of one kind of bar: the fill sprite it takes.
struct HealthBarVisual {
    HealthBarKind kind = HealthBarKind::Player;
    std::string spriteName;

    static void Describe(Engine::TypeBuilder<HealthBarVisual>& aType)
    {
        aType.Field("kind", &HealthBarVisual::kind).Field("spriteName", &HealthBarVisual::spriteName);
    }
};

/// One small health bar: a fill that jumps to the value and a trailing fill that follows
/// it along `fillCurve` over `fillDuration`. A Player bar below `activateBlinkPercent` of
/// its maximum blinks its background through `blinkColors`.
class HealthBarItem : public UIElement {
public:
    int32_t offset = 16;                 ///< editor: UI units of fill shown at value 0
    float width = 168.0f;                ///< editor: UI units of fill for the full value
    Engine::UISprite* background = nullptr; ///< editor
    Engine::UISprite* fill = nullptr;       ///< editor: the value
    Engine::UISprite* previousFill = nullptr; ///< editor: the trailing value
    float fillDuration = 0.25f;          ///< editor: seconds of the trailing animation
    Engine::AnimationCurve fillCurve;    ///< editor: share of the way over normalised time
    float activateBlinkPercent = 0.2f;   ///< editor: share of the maximum below which a Player bar blinks
    float blinkInterval = 0.25f;         ///< editor: seconds per blink colour
    Engine::Color defaultColor;          ///< editor: the background's colour when not blinking
    std::vector<Engine::Color> blinkColors; ///< editor: the background's colours while blinking
    std::vector<HealthBarVisual> visuals;   ///< editor: the look of each kind

    [[nodiscard]] Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 aPosition);
    [[nodiscard]] float MaxValue() const noexcept { return _maxValue; }
    /// Redraws.
    void SetMaxValue(float aMaxValue);
    [[nodiscard]] float Value() const noexcept { return _value; }
    /// Both fills jump to aValue.
    void SetValueImmediately(float aValue);
    /// The fill jumps to aValue; the trailing fill follows from the old value.
    void SetValue(float aValue);
    [[nodiscard]] float VisualValue() const noexcept { return _visualValue; }
    [[nodiscard]] HealthBarKind Kind() const noexcept { return _kind; }
    /// Stores the kind; a visual of the kind sets the background to defaultColor and the
    /// fill's sprite to the visual's.
    void SetKind(HealthBarKind aKind);
    [[nodiscard]] bool IsBlink() const noexcept { return _isBlink; }

    /// The trailing animation and the blinking (allocates nothing).
    void Update() override;

    static void Describe(Engine::TypeBuilder<HealthBarItem>& aType);

private:
    void UpdateBlink();
    void Redraw();
    [[nodiscard]] float FillWidth(float aValue) const;

    HealthBarKind _kind = HealthBarKind::Player;
    float _value = 1.0f;
    float _visualValue = 1.0f;
    float _prevValue = 1.0f;
    float _maxValue = 1.0f;
    float _time = 0.0f;
    bool _isAnimate = false;
    float _blinkInterval = 0.0f;
    int32_t _blinkIndex = 0;
    bool _isBlink = false;
};

} // namespace Brindle
