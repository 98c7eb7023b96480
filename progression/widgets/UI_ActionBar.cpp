/*
 * Runs two independent tweens on one bar: a fill that acts as a timer and a fade that controls
 * visibility. Show and Hide both cancel the fill together with its callback before they start a
 * fade. Fill changes neither visibility nor position, so Show comes first when the bar is to be
 * seen.
 */
#include "progression/widgets/UI_ActionBar.h"

#include "platform/ui/UIOpacityGroup.h"
#include "platform/ui/UISprite.h"

void UI_ActionBar::Describe(Engine::TypeBuilder<UI_ActionBar>& aType)
{
    aType.Field("_canvasGroup", &UI_ActionBar::_canvasGroup).Field("_fillSprite", &UI_ActionBar::_fillSprite);
}

void UI_ActionBar::Awake()
{
    Singleton<UI_ActionBar>::Awake();
}

void UI_ActionBar::Start() { Hide(); }

float UI_ActionBar::FillAmount() const noexcept { return _fillSprite != nullptr ? _fillSprite->fillAmount() : 0.0f; }

void UI_ActionBar::SetFill(float aAmount)
{
    if (_fillSprite != nullptr)
        _fillSprite->SetFillAmount(aAmount);
}

// The whole duration is used whatever the starting value: from 0.4, the remaining 0.6 still takes
// aDuration. Without a sprite the value reads 0 and nothing is drawn, but the tween still runs and
// calls back.
UI_ActionBar& UI_ActionBar::Fill(float aDuration, std::function<void()> aCallback)
{
    _fillTween.Kill();
    // The callback lives here, not in the tween: the tween's inline storage stays small and a
    // callback that starts the next fill may replace it safely.
    _fillCallback = std::move(aCallback);
    UI_ActionBar* bar = this;
    _fillTween = Engine::Tween::To([bar] { return bar->FillAmount(); }, [bar](float aValue) { bar->SetFill(aValue); }, 1.0f,
                                   aDuration)
                     .SetEase(Engine::Ease::Linear)
                     .SetLink(this)
                     .OnComplete([bar] {
                         bar->SetFill(0.0f);
                         // The callback is moved to a local and the member cleared before the
                         // call, because the callback may call Fill, which stores a new one in
                         // that member.
                         std::function<void()> callback = std::move(bar->_fillCallback);
                         bar->_fillCallback = nullptr;
                         if (callback)
                             callback();
                     });
    return *this;
}

UI_ActionBar& UI_ActionBar::Hide()
{
    _fillTween.Kill();
    _fillCallback = nullptr;
    FadeTo(0.0f, true);
    return *this;
}

UI_ActionBar& UI_ActionBar::Show(Engine::Vector3 aPosition)
{
    _fillTween.Kill();
    _fillCallback = nullptr;
    // A fade-out still running would deactivate the bar at its end, so it is stopped before the
    // bar is activated.
    _fadeTween.Kill();
    SetFill(0.0f);
    transform().SetPosition(aPosition);
    gameObject().SetActive(true);
    FadeTo(1.0f, false);
    return *this;
}

void UI_ActionBar::FadeTo(float aAlpha, bool aDeactivateAtEnd)
{
    _fadeTween.Kill();
    UI_ActionBar* bar = this;
    auto finish = [bar, aDeactivateAtEnd] {
        if (!aDeactivateAtEnd)
            return;
        bar->SetFill(0.0f);
        bar->gameObject().SetActive(false);
    };
    // With no opacity group there is nothing to fade, so the end state applies at once.
    if (_canvasGroup == nullptr) {
        finish();
        return;
    }
    Engine::UIOpacityGroup* group = _canvasGroup;
    // Starts from the current alpha, so a fade reversed halfway continues from there without a
    // jump.
    _fadeTween = Engine::Tween::To([group] { return group->alpha(); }, [group](float aValue) { group->SetAlpha(aValue); }, aAlpha, 0.25f)
                     .SetLink(this)
                     .OnComplete(finish);
}
