/*
 * Passes the presses of four buttons on as events, listening to the buttons only between Show and
 * Hide.
 */
#include "shell/screens/pause/PauseView.h"

namespace Brindle {

void PauseView::Show()
{
    // A repeated Show finds the subscriptions in place and does not add them twice.
    if (_buttons.IsEmpty()) {
        _buttons.Add(btnResume.Get(), [this] { EventResume.Invoke(); });
        _buttons.Add(btnSettings.Get(), [this] { EventSettings.Invoke(); });
        _buttons.Add(btnFullscreen.Get(), [this] { EventFullscreen.Invoke(); });
        _buttons.Add(btnQuit.Get(), [this] { EventQuit.Invoke(); });
    }
    SetActive(true);
    SetAlpha(1.0f);
}

void PauseView::Hide()
{
    _buttons.Clear();
    SetActive(false);
}

} // namespace Brindle
