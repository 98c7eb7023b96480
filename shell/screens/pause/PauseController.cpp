/*
 * Turns pause requests into a switch between running and paused, stopping game time with a time
 * scale of 0 and keeping the earlier scale for the way back. The view's events are subscribed only
 * while the panel is up: pausing and coming back from the settings add the handlers, resuming and
 * opening the settings remove them. _isInSettings is set only during a pause, and while it is set
 * Hide does nothing, so the game can't resume behind the settings screen.
 */
#include "shell/screens/pause/PauseController.h"

#include "platform/log/LogConsole.h"

#include "framework/core/KilnEngine.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/window/DesktopSettings.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/core/ScreenView.h"
#include "shell/screens/settings/SettingsController.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[PauseController]";

} // namespace

void PauseController::AddedToEngine()
{
    _view = Engine::Handle<PauseView>(ScreenView::Create<PauseView>(this, ViewPath, Sender));
}

void PauseController::RemovedFromEngine()
{
    // The time scale is global, so a controller removed during a pause would otherwise leave the
    // game frozen at 0.
    if (_isPaused)
        Engine::Time::SetTimeScale(_timeScale);
    _isPaused = false;
    // The ids belong to the view's events, so they are removed before the view is destroyed.
    RemoveHandlers();
    ScreenView::Destroy(_view.Get());
    _view.Reset();
}

void PauseController::Execute()
{
    if (Engine::Application::ConsumePauseRequest())
        Toggle();
}

void PauseController::AddHandlers()
{
    PauseView* view = _view.Get();
    // Subscribing twice would overwrite the stored ids, and the first set of handlers could then
    // no longer be removed.
    if (_hasHandlers || view == nullptr)
        return;
    _hasHandlers = true;
    _resumeId = view->EventResume.Add([this] { Hide(); });
    _settingsId = view->EventSettings.Add([this] { SettingsHandler(); });
    _fullscreenId = view->EventFullscreen.Add([this] { FullscreenHandler(); });
    _quitId = view->EventQuit.Add([this] { QuitHandler(); });
}

void PauseController::RemoveHandlers()
{
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    // The flag is cleared even when the view is already gone, since its events went with it.
    if (PauseView* view = _view.Get()) {
        view->EventResume.Remove(_resumeId);
        view->EventSettings.Remove(_settingsId);
        view->EventFullscreen.Remove(_fullscreenId);
        view->EventQuit.Remove(_quitId);
    }
}

void PauseController::Toggle()
{
    // The request goes to the settings screen, because the way back to the panel is the callback
    // that SettingsHandler gave it. The game stays paused.
    if (_isInSettings) {
        if (auto* settings = Menu::Find<SettingsController>())
            settings->CloseHandler();
        return;
    }
    if (_isPaused)
        Hide();
    else
        Show();
}

void PauseController::Show()
{
    // A second Show would save the scale of 0 that the first one set, and resuming would then
    // restore 0.
    if (_isPaused)
        return;
    _isPaused = true;
    _timeScale = Engine::Time::timeScale();
    Engine::Time::SetTimeScale(0.0f);
    if (auto* stick = Menu::Find<ITouchStick>()) {
        _wasStickEnabled = stick->IsEnabled();
        stick->SetEnable(false);
    }
    AddHandlers();
    if (PauseView* view = _view.Get())
        view->Show();
    Engine::LogConsole::Log("Paused (Esc, P or the gamepad's Start resumes)");
}

void PauseController::Hide()
{
    if (!_isPaused || _isInSettings)
        return;
    _isPaused = false;
    RemoveHandlers();
    if (PauseView* view = _view.Get())
        view->Hide();
    Engine::Time::SetTimeScale(_timeScale);
    Engine::LogConsole::Log("Resumed");
    // A stick switched on meanwhile (the lobby shown again) stays on.
    if (auto* stick = Menu::Find<ITouchStick>())
        stick->SetEnable(_wasStickEnabled || stick->IsEnabled());
}

void PauseController::SettingsHandler()
{
    auto* settings = Menu::Find<SettingsController>();
    if (!_isPaused || settings == nullptr)
        return;
    // Set while _isPaused stays true and the time scale stays 0: only the panel gives way to the
    // settings. The view is hidden directly because the controller's own Hide would resume the
    // game.
    _isInSettings = true;
    RemoveHandlers();
    if (PauseView* view = _view.Get())
        view->Hide();
    settings
        ->OnNext([this] {
            // Cleared before the panel returns, so that its resume button works again; Hide
            // refuses while the flag is set.
            _isInSettings = false;
            AddHandlers();
            if (PauseView* view = _view.Get())
                view->Show();
        })
        .Show();
}

void PauseController::FullscreenHandler()
{
    Engine::DesktopSettings& desktop = Engine::DesktopSettings::Current();
    // Flips the shared desktop setting; the panel stays up and the game stays paused.
    desktop.isFullscreen = !desktop.isFullscreen;
}

void PauseController::QuitHandler() { Engine::Application::Quit(0); }

} // namespace Brindle
