#pragma once

#include "contracts/Singleton.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace Engine {
class UIFilledImage;
class UIOpacityGroup;
}

/// The action bar over the player. Its fill tween is the timer of every item exchange:
/// `Fill` runs it, `Hide` drops it without calling back.
class UI_ActionBar : public Singleton<UI_ActionBar> {
public:
    void Awake() override;
    void Start() override;

    /// Fills from the current value to 1 over aDuration seconds (linear); on completion
    /// the fill goes back to 0 and aCallback runs, if given.
    UI_ActionBar& Fill(float aDuration, std::function<void()> aCallback = {});
    /// Drops a running fill, fades out over 0.25 s, then empties and deactivates the bar.
    UI_ActionBar& Hide();
    /// Drops a running fill, moves the bar to aPosition (world) and fades it in over 0.25 s.
    UI_ActionBar& Show(Engine::Vector3 aPosition);

    [[nodiscard]] bool IsFilling() const noexcept { return _fillTween.IsActive(); }
    [[nodiscard]] float FillAmount() const noexcept;

    static void Describe(Engine::TypeBuilder<UI_ActionBar>& aType);

private:
    void SetFill(float aAmount);
    void FadeTo(float aAlpha, bool aDeactivateAtEnd);

    Engine::UIOpacityGroup* _canvasGroup = nullptr;
    Engine::UIFilledImage* _fillSprite = nullptr;
    Engine::Tween _fillTween;
    Engine::Tween _fadeTween;
    std::function<void()> _fillCallback;
};
