#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class UILabel;
}

/// One floating label widget, pooled by the FlyingLabelsController: it shows a number (or
/// a text) between `prefix` and `postfix`, pops in, counts down `LifeTime` and fades out.
/// Its object also carries a KilnEntity: while shown the controller's per-frame walk finds
/// it through the engine's node list and floats it upward.
///
/// Life: free and hidden -> shown (LifeTime counting) -> hiding (free, fading
/// FadeOutDuration) -> hidden (deactivated).
class FlyingLabel : public Brindle::UIElement {
public:
    static constexpr float FadeInDuration = 0.5f;  ///< seconds, circular ease-out
    static constexpr float PopDuration = 0.25f;    ///< seconds of the scale pop, back ease-out
    static constexpr float FadeOutDuration = 1.0f; ///< seconds, cubic ease-in

    std::string kind = "Default";  ///< editor: the label kind, a LabelKind name
    float initialLifeTime = 1.0f;  ///< editor: seconds shown before fading
    float flyingSpeed = 10.0f;     ///< editor: upward speed, UI units per second
    std::string prefix;            ///< editor: text before the number
    std::string postfix;           ///< editor: text after the number

    /// The number shown; writing sets the text to prefix, value, postfix.
    [[nodiscard]] int32_t Value() const noexcept { return _value; }
    void SetValue(int32_t aValue);
    /// The text widget's text; writing replaces it as it is (no prefix or postfix).
    [[nodiscard]] std::string Caption();
    void SetCaption(std::string_view aCaption);

    /// Seconds left before the label starts fading.
    [[nodiscard]] float LifeTime() const noexcept { return _lifeTime; }
    void SetLifeTime(float aLifeTime) noexcept { _lifeTime = aLifeTime; }
    /// True from Show until the fade-out has ended.
    [[nodiscard]] bool IsVisible() const noexcept { return _isVisible; }
    /// True when the pool may hand the label out again: before the first Show and from Hide on.
    [[nodiscard]] bool IsFree() const noexcept { return _isFree; }
    /// Where in the world the label was last spawned.
    [[nodiscard]] Engine::Vector3 WorldPosition() const noexcept { return _worldPosition; }
    void SetWorldPosition(Engine::Vector3 aPosition) noexcept { _worldPosition = aPosition; }

    /// Visible, not free, LifeTime refilled; fades in from 0 and pops the scale from 0.
    void Show();
    /// Free at once; fades out, then deactivates and is no longer visible.
    void Hide();

    void Awake() override;

    static void Describe(Engine::TypeBuilder<FlyingLabel>& aType);

private:
    /// The text widget: on the label's object or below it, found on first use.
    Engine::UILabel* Label();

    Engine::UILabel* _label = nullptr;
    bool _isLabelTaken = false;
    int32_t _value = 0;
    std::string _text; ///< reused for the composed text, so a running game seldom allocates
    Engine::Tween _tweenAlpha;
    Engine::Tween _tweenScale;
    float _lifeTime = 0.0f;
    bool _isVisible = false;
    bool _isFree = true;
    Engine::Vector3 _worldPosition;
};
