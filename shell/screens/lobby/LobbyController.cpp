/*
 * Moves the player between the lobby, play and the settings. AddedToEngine creates the view; Show
 * then subscribes to its settings event and arms the touch stick, after which a touch leads to
 * StartGameHandler and a settings click to SettingsHandler. Both hide the lobby, and the settings
 * get Show as their next step, which closes the loop. The menu and its controllers are looked up
 * at each use, and a step whose target is absent is skipped.
 */
#include "shell/screens/lobby/LobbyController.h"

#include "framework/core/KilnEngine.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/core/ScreenView.h"
#include "shell/core/TutorialHook.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/settings/SettingsController.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[LobbyController]";

} // namespace

Menu* LobbyController::FindMenu() { return Kiln::Core::KilnEngine::Get<Menu>(); }

void LobbyController::AddedToEngine()
{
    _view = Engine::Handle<LobbyView>(ScreenView::Create<LobbyView>(this, ViewPath, Sender));
    _saveBox = SaveBox{};
}

void LobbyController::RemovedFromEngine()
{
    // Unsubscribing comes before Destroy because it needs the view's event, reached through the
    // handle.
    RemoveHandlers();
    ScreenView::Destroy(_view.Get());
    _view.Reset();
    _saveBox = SaveBox{};
}

void LobbyController::AddHandlers()
{
    // Repeated Show calls must leave a single subscription; a second one would run SettingsHandler
    // twice for each click.
    if (_isHasHandlers)
        return;
    _isHasHandlers = true;
    if (LobbyView* view = _view.Get())
        _settingsSubscription = view->EventSettings.Add([this] { SettingsHandler(); });
}

void LobbyController::RemoveHandlers()
{
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    if (LobbyView* view = _view.Get())
        view->EventSettings.Remove(_settingsSubscription);
    _settingsSubscription = 0;
}

void LobbyController::Show()
{
    _isPlaying = false;
    AddHandlers();
    Menu* menu = FindMenu();
    if (auto* stick = menu != nullptr ? menu->GetController<ITouchStick>() : nullptr)
        stick->SetEnable(true).OnTouch([this] { StartGameHandler(); });
    if (LobbyView* view = _view.Get())
        view->Show();
}

void LobbyController::Hide()
{
    RemoveHandlers();
    if (LobbyView* view = _view.Get())
        view->Hide();
}

void LobbyController::StartGameHandler()
{
    // Hide leaves this flag alone, so IsPlaying stays true after the lobby has gone, until Show
    // clears it.
    _isPlaying = true;
    Menu* menu = FindMenu();
    if (menu != nullptr) {
        if (auto* stick = menu->GetController<ITouchStick>())
            stick->SetVisible(true);
        if (auto* inGame = menu->GetController<InGameController>()) {
            inGame->Show();
            inGame->ShowCashBar(true).ShowDropButton(false);
        }
    }
    Hide();
    // Runs last, once the in-game display has been told to show and the lobby to leave, and even
    // when there is no menu.
    TutorialHook::Run();
}

void LobbyController::SettingsHandler()
{
    Hide();
    RemoveHandlers();
    Menu* menu = FindMenu();
    if (menu == nullptr)
        return;
    // The start callback must go along with the stick, or a press made while the settings are open
    // could start play.
    if (auto* stick = menu->GetController<ITouchStick>())
        stick->SetEnable(false).OnTouch(nullptr);
    auto* settings = menu->GetController<SettingsController>();
    // Without the settings nothing would bring the lobby back, so it returns at once; Show also
    // arms the stick again.
    if (settings == nullptr) {
        Show();
        return;
    }
    // The callback is set before the settings open, so it is in place by the time they can close.
    settings->OnNext([this] { Show(); }).Show();
}

} // namespace Brindle
