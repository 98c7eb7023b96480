/*
 * Drives one pooled label through its showing and fading, using two flags and two tweens. Show
 * raises visible and clears free; Hide raises free at once but leaves visible set until the fade
 * ends, so the pool can tell a fading label from a hidden one. The countdown itself is only stored
 * here, and the owner decides when to call Hide.
 */
#include "production/labels/FlyingLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UITransformTweens.h"
#include "shell/ui/UIWidgetExtension.h"

#include <charconv>

void FlyingLabel::Describe(Engine::TypeBuilder<FlyingLabel>& aType)
{
    aType.Field("kind", &FlyingLabel::kind)
        .Field("initialLifeTime", &FlyingLabel::initialLifeTime)
        .Field("flyingSpeed", &FlyingLabel::flyingSpeed)
        .Field("prefix", &FlyingLabel::prefix)
        .Field("postfix", &FlyingLabel::postfix);
}

void FlyingLabel::Awake()
{
    UIElement::Awake();
    Label();
}

Engine::UILabel* FlyingLabel::Label()
{
    // Pooled labels are written before their object ever wakes.
    if (!_isLabelTaken) {
        // Set even when the search finds nothing, so a label without a text widget is searched
        // only once.
        _isLabelTaken = true;
        _label = gameObject().GetComponentInChildren<Engine::UILabel>(true);
    }
    return _label;
}

void FlyingLabel::SetValue(int32_t aValue)
{
    _value = aValue;
    // The longest int32_t, -2147483648, takes 11 characters, so 16 cannot overflow and the
    // conversion needs no error check.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), aValue);
    _text.assign(prefix);
    _text.append(digits, result.ptr);
    _text.append(postfix);
    if (Engine::UILabel* label = Label())
        label->SetText(_text);
}

std::string FlyingLabel::Caption()
{
    Engine::UILabel* label = Label();
    return label != nullptr ? label->text() : std::string();
}

void FlyingLabel::SetCaption(std::string_view aCaption)
{
    if (Engine::UILabel* label = Label())
        label->SetText(aCaption);
}

void FlyingLabel::Show()
{
    _isVisible = true;
    _isFree = false;
    _lifeTime = initialLifeTime;
    // A fade-out may still be running when a label is shown again; left alive, its completion
    // would deactivate the label.
    _tweenAlpha.Kill();
    _tweenScale.Kill();
    if (Engine::UIWidget* widget = Widget())
        _tweenAlpha = Brindle::UIWidgetExtension::DoAlpha(*widget, 0.0f, 1.0f, FadeInDuration).SetEase(Engine::Ease::OutCirc);
    transform().SetLocalScale(Engine::Vector3::zero());
    _tweenScale = Brindle::UITransformTweens::DoLocalScale(transform(), Engine::Vector3::one(), PopDuration, this)
                      .SetEase(Engine::Ease::OutBack);
}

void FlyingLabel::Hide()
{
    _isFree = true;
    _tweenAlpha.Kill();
    Engine::UIWidget* widget = Widget();
    // With no widget there is nothing to fade, so the end state is reached at once.
    if (widget == nullptr) {
        gameObject().SetActive(false);
        _isVisible = false;
        return;
    }
    _tweenAlpha = Brindle::UIWidgetExtension::DoAlpha(*widget, 0.0f, FadeOutDuration)
                      .SetEase(Engine::Ease::InCubic)
                      .OnComplete([this] {
                          gameObject().SetActive(false);
                          _isVisible = false;
                      });
}
