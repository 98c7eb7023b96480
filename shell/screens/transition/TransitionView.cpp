/*
 * Fades the curtain in and out through a single alpha tween, which Show, ShowImmediately and Hide
 * each kill before doing anything else.
 */
#include "shell/screens/transition/TransitionView.h"

#include "platform/ui/UIWidget.h"
#include "shell/ui/UIWidgetExtension.h"

namespace Brindle {

void TransitionView::Show(float aDelay)
{
    // A Hide still running would otherwise finish later and deactivate the curtain that is being
    // shown.
    _tweenAlpha.Kill();
    SetActive(true);
    Engine::UIWidget* widget = Widget();
    if (widget == nullptr)
        return;
    _tweenAlpha = UIWidgetExtension::DoAlpha(*widget, 0.0f, 1.0f, FadeDuration)
                      .SetDelay(aDelay)
                      .SetEase(Engine::Ease::OutCubic)
                      .OnComplete([this] {
                          EventShowComplete.Invoke();
                          _showFinishCallback.Fire();
                      });
}

void TransitionView::ShowImmediately()
{
    _tweenAlpha.Kill();
    SetActive(true);
    SetAlpha(1.0f);
}

void TransitionView::Hide()
{
    _tweenAlpha.Kill();
    Engine::UIWidget* widget = Widget();
    if (widget == nullptr)
        return;
    _tweenAlpha = UIWidgetExtension::DoAlpha(*widget, 0.0f, FadeDuration)
                      .SetEase(Engine::Ease::OutCubic)
                      .OnComplete([this] {
                          // Deactivated before the event and the callback, so a Show started from
                          // either of them leaves the curtain active.
                          SetActive(false);
                          EventHideComplete.Invoke();
                          _hideFinishCallback.Fire();
                      });
}

} // namespace Brindle
