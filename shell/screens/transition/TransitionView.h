#pragma once

#include "framework/core/Event.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/core/OneShotCallback.h"
#include "shell/ui/PreloaderView.h"
#include "shell/ui/UIElement.h"

#include <functional>

namespace Brindle {

/// The full-screen curtain that covers a level change. Its fades run on its own widget's
/// alpha; a new fade kills the running one, whose completion then never comes (its
/// one-shot callback stays pending for the next fade of the same kind).
class TransitionView : public UIElement {
public:
    static constexpr float FadeDuration = 0.25f; ///< seconds of either fade, cubic ease-out

    Kiln::Core::Event<> EventShowComplete;
    Kiln::Core::Event<> EventHideComplete;

    PreloaderView* preloader = nullptr; ///< editor: optional spinner on the curtain

    /// Active; alpha 0 -> 1 in FadeDuration after aDelay seconds; then EventShowComplete and
    /// the show callback (called and cleared).
    void Show(float aDelay = 0.0f);
    /// Active at full opacity at once; no event, no callback.
    void ShowImmediately();
    /// Alpha from where it is to 0 in FadeDuration; then inactive, EventHideComplete and the
    /// hide callback (called and cleared).
    void Hide();
    /// The one-shot callbacks of the next completed show or hide; a new one replaces the old.
    void OnShowComplete(std::function<void()> aCallback) { _showFinishCallback.Set(std::move(aCallback)); }
    void OnHideComplete(std::function<void()> aCallback) { _hideFinishCallback.Set(std::move(aCallback)); }

    /// True while a fade runs.
    [[nodiscard]] bool IsFading() const { return _tweenAlpha.IsActive(); }

    static void Describe(Engine::TypeBuilder<TransitionView>& aType)
    {
        aType.Field("preloader", &TransitionView::preloader);
    }

private:
    OneShotCallback _showFinishCallback;
    OneShotCallback _hideFinishCallback;
    Engine::Tween _tweenAlpha;
};

} // namespace Brindle
