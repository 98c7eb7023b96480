/*
 * Turns pointer callbacks into button events and keeps the button's look in step with its state.
 * OnHover, OnPress and OnClick first check the disabled flag, then raise the matching event, and a
 * press also runs a scale tween. The disabled and loading setters store their flag and pass
 * through RefreshLook, which rebuilds the whole look from both flags. Methods that need the
 * transform or widget call Initialize themselves, so they work before Awake.
 */
#include "shell/ui/UIButtonTrigger.h"

#include "framework/A.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UIElement.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[ButtonTrigger]";

} // namespace

void UIButtonTrigger::Describe(Engine::TypeBuilder<UIButtonTrigger>& aType)
{
    aType.Field("isAnimate", &UIButtonTrigger::isAnimate)
        .Field("label", &UIButtonTrigger::label)
        .Field("preloader", &UIButtonTrigger::preloader)
        .Field("icon", &UIButtonTrigger::icon)
        .Method("SetIsDisabled", &UIButtonTrigger::SetIsDisabled)
        .Method("SetIsLoading", &UIButtonTrigger::SetIsLoading);
}

void UIButtonTrigger::Initialize()
{
    if (_isInitialized)
        return;
    // Set before the lookups, so a second call returns at once and the cached pointers are found
    // only once.
    _isInitialized = true;
    _t = &transform();
    _widget = GetComponent<Engine::UIWidget>();
    // The press animation is ours: the toolkit button must not tint the object as well.
    if (auto* button = GetComponent<Engine::UIButton>())
        button->SetTweenTarget(nullptr);
}

void UIButtonTrigger::Awake() { Initialize(); }

void UIButtonTrigger::OnDestroy() { _tween.Kill(); }

void UIButtonTrigger::SetIsLoading(bool aIsLoading)
{
    // Loading changes the look only: the pointer handlers test _isDisabled, so a loading button
    // still raises its events.
    _isLoading = aIsLoading;
    RefreshLook();
}

void UIButtonTrigger::SetIsDisabled(bool aIsDisabled)
{
    Initialize();
    _isDisabled = aIsDisabled;
    RefreshLook();
}

float UIButtonTrigger::Alpha()
{
    Engine::UIWidget* widget = Widget();
    return widget != nullptr ? widget->alpha() : 1.0f;
}

void UIButtonTrigger::SetAlpha(float aAlpha)
{
    if (Engine::UIWidget* widget = Widget())
        widget->SetAlpha(aAlpha);
}

float UIButtonTrigger::Scale()
{
    Initialize();
    return _t->localScale().x;
}

void UIButtonTrigger::SetScale(float aScale)
{
    Initialize();
    _t->SetLocalScale({aScale, aScale, aScale});
}

Engine::UIWidget* UIButtonTrigger::Widget()
{
    Initialize();
    return _widget;
}

void UIButtonTrigger::SetActive(bool aActive)
{
    // Only this method writes the flag, so Active() does not notice the object being switched
    // directly.
    _isActive = aActive;
    gameObject().SetActive(aActive);
}

std::string UIButtonTrigger::Caption() const
{
    const Engine::UILabel* caption = label.Get();
    return caption != nullptr ? caption->text() : std::string();
}

void UIButtonTrigger::SetCaption(const std::string& aCaption)
{
    Engine::UILabel* caption = label.Get();
    if (caption == nullptr) {
        A::Warning("Button `" + gameObject().name() + "` has no assigned label!", Sender, this);
        return;
    }
    caption->SetText(aCaption);
}

void UIButtonTrigger::OnHover(bool aIsOver)
{
    if (_isDisabled)
        return;
    if (aIsOver)
        EventOver.Invoke();
    else
        EventOut.Invoke();
}

void UIButtonTrigger::OnPress(bool aIsDown)
{
    if (_isDisabled)
        return;
    if (aIsDown) {
        // Without isAnimate the scale stays untouched, but EventDown and EventUp are still raised.
        if (isAnimate)
            AnimateScale(PressedScale, PressDuration);
        EventDown.Invoke();
        return;
    }
    if (isAnimate)
        AnimateScale(1.0f, ReleaseDuration);
    EventUp.Invoke();
}

void UIButtonTrigger::OnClick()
{
    if (_isDisabled)
        return;
    EventClick.Invoke();
}

void UIButtonTrigger::AnimateScale(float aScale, float aDuration)
{
    Initialize();
    _tween.Kill();
    Engine::Transform* target = _t;
    _tween = Engine::Tween::To([target] { return target->localScale(); },
                               [target](Engine::Vector3 aValue) { target->SetLocalScale(aValue); },
                               Engine::Vector3{aScale, aScale, aScale}, aDuration)
                 .SetEase(Engine::Ease::OutCubic)
                 .SetLink(this);
}

void UIButtonTrigger::RefreshLook()
{
    // Runs on every change of either flag, so switching the loading state also overwrites an alpha
    // set through SetAlpha: 0.5 when disabled, otherwise 1.
    SetAlpha(_isDisabled ? DisabledAlpha : 1.0f);
    // The toolkit has no scale-tween component of its own to switch with the disabled look:
    // the press animation above already stops while disabled.
    if (UIElement* view = preloader.Get())
        view->SetActive(_isLoading);
    // The icon is the inverse of the preloader, so the two swap places; either handle may be
    // empty.
    if (Engine::UISprite* sprite = icon.Get())
        sprite->gameObject().SetActive(!_isLoading);
}

} // namespace Brindle
