/*
 * Runs the in-game display for the rest of the game by passing calls on to the bars and buttons of
 * a view it creates and destroys. The view is held through a handle that is looked up on each
 * call, so a vanished view turns calls into no-ops. Drop and restart presses come back through
 * subscriptions made only while their button is shown. A restart runs as a chain: input off,
 * curtain down, level reloaded, curtain up, lobby shown.
 */
#include "shell/screens/ingame/InGameController.h"

#include "framework/A.h"
#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/UIRoot.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Game.h"
#include "shell/core/Menu.h"
#include "shell/core/ObjectFactory.h"
#include "shell/levels/LevelManager.h"
#include "shell/screens/healthbar/HealthBarController.h"
#include "shell/screens/lobby/LobbyController.h"
#include "shell/screens/transition/TransitionController.h"
#include "shell/screens/ingame/ButtonsBar.h"
#include "shell/screens/ingame/CashBar.h"
#include "shell/screens/ingame/IPlayerInventory.h"
#include "shell/screens/ingame/LevelProgress.h"

#include <string>
#include <utility>

namespace Brindle {
namespace {

constexpr const char* Sender = "[InGameController]";

/// How far the views reach beyond each edge of the UI root.
constexpr float ViewInset = 10.0f;

// Searches afresh on each call, so no pointer into a scene is kept across a level reload. Scenes
// that are not live are skipped, and the first match in scene and root order wins.
IPlayerInventory* FindPlayerInventory()
{
    for (const auto& scene : Engine::World::Current().Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (auto* found = scene->GetRoot(i).GetComponentInChildren<IPlayerInventory>())
                return found;
    }
    return nullptr;
}

} // namespace

void InGameController::AddedToEngine()
{
    try {
        Kiln::Inject::KilnInject::Inject(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        // Returning here leaves _view empty, so later calls on the controller find no view and do
        // nothing.
        A::Error(std::string("Can't create the in-game view: ") + aError.what(), Sender);
        return;
    }
    Engine::UIRoot* root = _game != nullptr ? _game->UiRoot() : nullptr;
    if (root == nullptr) {
        A::Error("Can't create the in-game view: no UI root.", Sender);
        return;
    }
    auto* view = ObjectFactory::Create<InGameView>(ViewPath, &root->transform());
    if (view == nullptr)
        return;
    view->SetAnchor(&root->gameObject(), -ViewInset, ViewInset, ViewInset, -ViewInset);
    // The view stays inactive until Show is called.
    view->SetActive(false);
    _view = Engine::Handle<InGameView>(view);
}

// The pending restart delay is killed first because its callback captures this controller. The
// subscription ids go back to zero so that a view created later gets fresh subscriptions instead
// of being taken for one already subscribed.
void InGameController::RemovedFromEngine()
{
    if (_restartCall)
        _restartCall->Kill();
    _restartCall.reset();
    if (InGameView* view = _view.Get())
        Engine::GameObject::Destroy(&view->gameObject());
    _view.Reset();
    _dropSubscription = 0;
    _restartSubscription = 0;
}

// Activates only the view itself. The cash and progress bars were switched off in
// InGameView::Awake and still need ShowCashBar and ShowProgressBar.
void InGameController::Show()
{
    if (InGameView* view = _view.Get())
        view->Show();
}

void InGameController::Hide()
{
    if (InGameView* view = _view.Get())
        view->Hide();
}

InGameController& InGameController::SetCashValue(int32_t aValue)
{
    // The int32_t argument picks the CashBar overload that jumps the label. SetCash passes a float
    // and so picks the one that counts there; changing either parameter type would change the
    // behaviour.
    if (InGameView* view = _view.Get(); view != nullptr && view->cashBar != nullptr)
        view->cashBar->SetValue(aValue);
    return *this;
}

// Reads the target, not the amount on screen, so while the label is still counting from 100 to 150
// this already returns 150.
float InGameController::Cash() const
{
    const InGameView* view = _view.Get();
    return view != nullptr && view->cashBar != nullptr ? view->cashBar->Value() : 0.0f;
}

void InGameController::SetCash(float aValue)
{
    if (InGameView* view = _view.Get(); view != nullptr && view->cashBar != nullptr)
        view->cashBar->SetValue(aValue);
}

InGameController& InGameController::ShowCashBar(bool aVisible)
{
    if (InGameView* view = _view.Get(); view != nullptr && view->cashBar != nullptr)
        view->cashBar->Show(aVisible);
    return *this;
}

InGameController& InGameController::ShowProgressBar(bool aVisible)
{
    if (InGameView* view = _view.Get(); view != nullptr && view->levelProgress != nullptr)
        view->levelProgress->Show(aVisible);
    return *this;
}

ButtonsBar* InGameController::Buttons() const
{
    const InGameView* view = _view.Get();
    return view != nullptr ? view->buttonsBar : nullptr;
}

InGameController& InGameController::ShowDropButton(bool aVisible)
{
    ButtonsBar* bar = Buttons();
    if (bar == nullptr)
        return *this;
    if (aVisible) {
        bar->Show();
        // A zero id means not subscribed. The check keeps repeated show calls from adding a second
        // handler, which would run DropHandler twice for one press.
        if (_dropSubscription == 0)
            _dropSubscription = bar->EventDrop.Add([this] { DropHandler(); });
        return *this;
    }
    // Both buttons share this bar, so hiding the drop button also hides the bar for the restart
    // button, whose own subscription stays in place.
    bar->Hide();
    if (_dropSubscription != 0)
        bar->EventDrop.Remove(_dropSubscription);
    _dropSubscription = 0;
    return *this;
}

InGameController& InGameController::ShowRestartButton(bool aVisible)
{
    ButtonsBar* bar = Buttons();
    if (bar == nullptr)
        return *this;
    if (aVisible) {
        bar->Show();
        // The same zero-id rule as for the drop button, kept in a separate id so that each handler
        // can be detached without touching the other.
        if (_restartSubscription == 0)
            _restartSubscription = bar->EventRestart.Add([this] { RestartHandler(); });
        return *this;
    }
    bar->Hide();
    if (_restartSubscription != 0)
        bar->EventRestart.Remove(_restartSubscription);
    _restartSubscription = 0;
    return *this;
}

InGameController& InGameController::SetProgress(float aValue)
{
    if (InGameView* view = _view.Get(); view != nullptr && view->levelProgress != nullptr)
        view->levelProgress->SetProgress(aValue);
    return *this;
}

int32_t InGameController::CurrentLevel() const
{
    const InGameView* view = _view.Get();
    return view != nullptr && view->levelProgress != nullptr ? view->levelProgress->CurrentLevel() : 0;
}

void InGameController::SetCurrentLevel(int32_t aLevel)
{
    if (InGameView* view = _view.Get(); view != nullptr && view->levelProgress != nullptr)
        view->levelProgress->SetCurrentLevel(aLevel);
}

int32_t InGameController::NextLevel() const
{
    const InGameView* view = _view.Get();
    return view != nullptr && view->levelProgress != nullptr ? view->levelProgress->NextLevel() : 0;
}

void InGameController::SetNextLevel(int32_t aLevel)
{
    if (InGameView* view = _view.Get(); view != nullptr && view->levelProgress != nullptr)
        view->levelProgress->SetNextLevel(aLevel);
}

// Gives the target of the bar, which SetProgress changes at once even though the drawn fill is
// still on its way.
float InGameController::LevelProgress() const
{
    const InGameView* view = _view.Get();
    return view != nullptr && view->levelProgress != nullptr ? view->levelProgress->Progress() : 0.0f;
}

void InGameController::SetLevelProgress(float aValue)
{
    if (InGameView* view = _view.Get(); view != nullptr && view->levelProgress != nullptr)
        view->levelProgress->SetProgressImmediately(aValue);
}

Engine::Vector3 InGameController::GetCashBarPosition() const
{
    const InGameView* view = _view.Get();
    if (view == nullptr || view->cashBar == nullptr)
        return Engine::Vector3::zero();
    Engine::Vector3 position;
    const Engine::Transform* viewTransform = &view->transform();
    // Climbs from the cash bar through its parents, adding each local position, and stops after
    // adding the view's own. With the bar at (-100, -40), a strip at (0, 500) and the view at (0,
    // 0), the sum is (-100, 460) and the result (-70, 460). If the view is not among the
    // ancestors, the walk ends at the topmost one.
    for (const Engine::Transform* current = &view->cashBar->transform(); current != nullptr; current = current->parent()) {
        position = position + current->localPosition();
        if (current == viewTransform)
            break;
    }
    return position + Engine::Vector3{CashBarOffsetX, 0.0f, 0.0f};
}

void InGameController::DropHandler()
{
    IPlayerInventory* inventory = FindPlayerInventory();
    if (inventory == nullptr) {
        A::Warning("No player inventory to clear.", Sender);
        return;
    }
    inventory->ClearInventory();
}

// Input and health bars go off before the curtain starts, so the player cannot steer while it
// closes. The reload waits in the callback and therefore runs only once the screen counts as
// covered.
void InGameController::RestartHandler()
{
    SetTouchStickActive(false);
    if (auto* stick = Menu::Find<ITouchStick>())
        stick->Reset();
    if (auto* healthBars = Menu::Find<HealthBarController>())
        healthBars->Hide();
    ShowRestartButton(false);
    ShowProgressBar(false);
    ShowTransition([this] { ReloadLevel(); });
}

void InGameController::ReloadLevel()
{
    if (_levelManager == nullptr) {
        A::Error("Can't restart: no LevelManager.", Sender);
        return;
    }
    // The callback is set before the load is requested, so it is in place however soon loading
    // finishes. The curtain lifts and the lobby appears only after the level is back.
    _levelManager
        ->OnLoaded([this] {
            HideTransition();
            ShowLobby();
        })
        .UnloadCurrentAndLoad(_levelManager->LastScene());
}

// Enabling and visibility are switched together, so a hidden stick does not stay enabled. Without
// a stick in the Menu nothing happens.
void InGameController::SetTouchStickActive(bool aActive)
{
    if (auto* stick = Menu::Find<ITouchStick>())
        stick->SetEnable(aActive).SetVisible(aActive);
}

TransitionController* InGameController::Transition() const
{
    return Menu::Find<TransitionController>();
}

// With a curtain, the callback is handed over before Show starts it. Without one, a delayed call
// stands in, and a second request kills the pending one so that only the latest aOnShown runs.
void InGameController::ShowTransition(std::function<void()> aOnShown)
{
    if (TransitionController* transition = Transition()) {
        transition->OnShowComplete(std::move(aOnShown)).Show(RestartDelay);
        return;
    }
    // Without a curtain the screen counts as covered once the delay has passed.
    if (_restartCall)
        _restartCall->Kill();
    _restartCall = Kiln::Core::KilnDelayed::Call(RestartDelay, [this, onShown = std::move(aOnShown)] {
        _restartCall.reset();
        onShown();
    });
}

void InGameController::HideTransition()
{
    if (TransitionController* transition = Transition())
        transition->Hide();
}

void InGameController::ShowLobby()
{
    // The lobby starts play again at the first touch; without one, play goes on at once.
    if (auto* lobby = Menu::Find<LobbyController>()) {
        lobby->Show();
        return;
    }
    // RestartHandler switched the stick off, so without a lobby it has to be switched on again
    // here or the player could not move it.
    SetTouchStickActive(true);
}

} // namespace Brindle
