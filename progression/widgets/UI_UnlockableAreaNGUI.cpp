/*
 * Switches an area's widget between its locked and open looks and runs the fill ring as a timer
 * with a callback. Unlock and Lock swap the two objects and then go through ShowFillBar or
 * HideFillBar, which reset the ring. Every reset passes through KillFill, so Fill has to be called
 * after Unlock or ShowFillBar, not before. References set in the editor may be null, and the step
 * that needs one is then skipped.
 */
#include "progression/widgets/UI_UnlockableAreaNGUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/widgets/UnlockableAreaTest.h"

#include <string>

void UI_UnlockableAreaNGUI::Describe(Engine::TypeBuilder<UI_UnlockableAreaNGUI>& aType)
{
    aType.Field("_uiLocked", &UI_UnlockableAreaNGUI::_uiLocked)
        .Field("_uiUnlocked", &UI_UnlockableAreaNGUI::_uiUnlocked)
        .Field("_labelDeposit", &UI_UnlockableAreaNGUI::_labelDeposit)
        .Field("_fillSprite", &UI_UnlockableAreaNGUI::_fillSprite)
        .Field("_animation", &UI_UnlockableAreaNGUI::_animation);
}

float UI_UnlockableAreaNGUI::FillAmount() const noexcept { return _fillSprite != nullptr ? _fillSprite->fillAmount() : 0.0f; }

void UI_UnlockableAreaNGUI::SetFill(float aAmount)
{
    if (_fillSprite != nullptr)
        _fillSprite->SetFillAmount(aAmount);
}

// Dropping the callback with the tween means that a cancelled fill leaves nothing behind to be
// called later.
void UI_UnlockableAreaNGUI::KillFill()
{
    _fillTween.Kill();
    _fillCallback = nullptr;
}

UI_UnlockableAreaNGUI& UI_UnlockableAreaNGUI::Unlock()
{
    if (_uiLocked != nullptr)
        _uiLocked->SetActive(false);
    if (_uiUnlocked != nullptr)
        _uiUnlocked->SetActive(true);
    // This also cancels a fill in progress, so unlocking again restarts the ring from empty.
    return ShowFillBar();
}

UI_UnlockableAreaNGUI& UI_UnlockableAreaNGUI::Lock()
{
    if (_uiLocked != nullptr)
        _uiLocked->SetActive(true);
    if (_uiUnlocked != nullptr)
        _uiUnlocked->SetActive(false);
    return HideFillBar();
}

UI_UnlockableAreaNGUI& UI_UnlockableAreaNGUI::ShowFillBar()
{
    KillFill();
    SetFill(0.0f);
    if (_fillSprite != nullptr)
        _fillSprite->gameObject().SetActive(true);
    return *this;
}

UI_UnlockableAreaNGUI& UI_UnlockableAreaNGUI::HideFillBar()
{
    KillFill();
    SetFill(0.0f);
    if (_fillSprite != nullptr)
        _fillSprite->gameObject().SetActive(false);
    return *this;
}

UI_UnlockableAreaNGUI& UI_UnlockableAreaNGUI::UpdateLabel(int aValue)
{
    if (_labelDeposit != nullptr)
        _labelDeposit->SetText(std::to_string(aValue));
    return *this;
}

// Runs from the current value: a ring at 0.25 covers the other 0.75 in the full aDuration. The
// ring is not activated here, and without a sprite the callback still comes after the same time.
UI_UnlockableAreaNGUI& UI_UnlockableAreaNGUI::Fill(std::function<void()> aCallback, float aDuration)
{
    // Must come before the new callback is stored, because it clears that member.
    KillFill();
    _fillCallback = std::move(aCallback);
    UI_UnlockableAreaNGUI* widget = this;
    _fillTween = Engine::Tween::To([widget] { return widget->FillAmount(); }, [widget](float aValue) { widget->SetFill(aValue); },
                                   1.0f, aDuration)
                     .SetEase(Engine::Ease::Linear)
                     .SetLink(this)
                     .OnComplete([widget] {
                         // The ring is emptied and the member cleared before the call, so a
                         // callback that starts another Fill finds a clean state and its own new
                         // callback is not wiped afterwards.
                         widget->SetFill(0.0f);
                         std::function<void()> callback = std::move(widget->_fillCallback);
                         widget->_fillCallback = nullptr;
                         if (callback)
                             callback();
                     });
    return *this;
}

void UI_UnlockableAreaNGUI::PlayEnterAnimation()
{
    if (_animation != nullptr)
        _animation->Enter();
}

void UI_UnlockableAreaNGUI::PlayExitAnimation()
{
    if (_animation != nullptr)
        _animation->Exit();
}
