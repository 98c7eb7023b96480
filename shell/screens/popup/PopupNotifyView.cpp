/*
 * Plays a notice as a chain of tweens: the fade-in and the rise start together, the end of the
 * rise starts Leave, and the end of the fade-out frees the view for the next notice and raises
 * EventComplete.
 */
#include "shell/screens/popup/PopupNotifyView.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UIWidgetExtension.h"

namespace Brindle {

void PopupNotifyView::Show()
{
    if (_isAnimate || container == nullptr)
        return;
    _isAnimate = true;
    _tweenAlpha.Kill();
    _tweenPosition.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(*container, 0.0f, 1.0f, FadeInDuration).SetEase(Engine::Ease::OutSine);
    // The rise outlasts the fade-in by 1.25 s, and its end, not the fade's, starts the leaving.
    _tweenPosition = UIWidgetExtension::DoPosition(*container, {0.0f, RiseStart, 0.0f}, Engine::Vector3::zero(), RiseDuration)
                         .OnComplete([this] { Leave(); });
}

void PopupNotifyView::Leave()
{
    _tweenPosition = UIWidgetExtension::DoPosition(*container, {0.0f, LeaveHeight, 0.0f}, LeaveDuration)
                         .SetEase(Engine::Ease::InSine);
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(*container, 0.0f, LeaveDuration).OnComplete([this] {
        // Cleared before the event is raised, so a listener that calls Show at once is not turned
        // away.
        _isAnimate = false;
        EventComplete.Invoke();
    });
}

void PopupNotifyView::SetDescription(std::string_view aValue)
{
    if (description != nullptr)
        description->SetText(aValue);
}

} // namespace Brindle
