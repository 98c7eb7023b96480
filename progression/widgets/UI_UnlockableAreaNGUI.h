#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace Engine {
class UILabel;
class UISprite;
}
class UnlockableAreaTest;

/// The widget of an unlockable area: a lock while locked; the price still to pay and a
/// fill ring once open. Operations other than the animations return the widget.
class UI_UnlockableAreaNGUI : public Engine::Behaviour {
public:
    UI_UnlockableAreaNGUI& Unlock();
    UI_UnlockableAreaNGUI& Lock();
    UI_UnlockableAreaNGUI& ShowFillBar();
    /// Empties and hides the ring; a running fill is dropped and never calls back.
    UI_UnlockableAreaNGUI& HideFillBar();
    UI_UnlockableAreaNGUI& UpdateLabel(int aValue);
    /// Fills the ring to 1 over aDuration seconds (linear); then empties it and calls aCallback.
    UI_UnlockableAreaNGUI& Fill(std::function<void()> aCallback, float aDuration);
    void PlayEnterAnimation();
    void PlayExitAnimation();

    [[nodiscard]] float FillAmount() const noexcept;
    [[nodiscard]] bool IsFilling() const noexcept { return _fillTween.IsActive(); }

    static void Describe(Engine::TypeBuilder<UI_UnlockableAreaNGUI>& aType);

private:
    void SetFill(float aAmount);
    void KillFill();

    Engine::GameObject* _uiLocked = nullptr;
    Engine::GameObject* _uiUnlocked = nullptr;
    Engine::UILabel* _labelDeposit = nullptr;
    Engine::UISprite* _fillSprite = nullptr;
    UnlockableAreaTest* _animation = nullptr;
    Engine::Tween _fillTween;
    std::function<void()> _fillCallback;
};
