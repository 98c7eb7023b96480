/*
 * Runs the screen that offers a restart or a skip of the level. Show loads the save box and
 * subscribes to the view; either choice unsubscribes, hides the view and ends in BehindTheCurtain,
 * which waits, shows the curtain and then runs the level change. A skip advances the save first,
 * while a restart leaves it as it was.
 */
#include "shell/screens/gameover/GameOverController.h"

#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"
#include "shell/core/Menu.h"
#include "shell/core/ScreenView.h"
#include "shell/levels/LevelManager.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/LevelAdvance.h"
#include "shell/screens/transition/TransitionController.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[GameOverController]";

[[nodiscard]] TransitionController* Transition()
{
    return Menu::Find<TransitionController>();
}

} // namespace

void GameOverController::AddedToEngine()
{
    _view = Engine::Handle<GameOverView>(ScreenView::Create<GameOverView>(this, ViewPath, Sender));
    _saveBox = SaveBox{};
}

// The view's events are released before the view is destroyed, and the delayed call is killed
// because it captures this.
void GameOverController::RemovedFromEngine()
{
    RemoveHandlers();
    if (_call)
        _call->Kill();
    _call.reset();
    ScreenView::Destroy(_view.Get());
    _view.Reset();
    _saveBox = SaveBox{};
}

// One subscription at a time, as there is room for one pair of ids; a repeated Show adds nothing.
void GameOverController::AddHandlers()
{
    GameOverView* view = _view.Get();
    if (_hasHandlers || view == nullptr)
        return;
    _hasHandlers = true;
    _restartId = view->EventRestart.Add([this] { RestartHandler(); });
    _skipId = view->EventSkip.Add([this] { SkipHandler(); });
}

void GameOverController::RemoveHandlers()
{
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    if (GameOverView* view = _view.Get()) {
        view->EventRestart.Remove(_restartId);
        view->EventSkip.Remove(_skipId);
    }
}

void GameOverController::Show()
{
    _wasRewarded = false;
    AddHandlers();
    SaveBoxLoader::Load(_saveBox);
    GameOverView* view = _view.Get();
    if (view == nullptr)
        return;
    view->SetLevelValue(_saveBox.displayLevelIndex);
    view->Show();
    view->ShowSkipButton(true);
}

void GameOverController::Hide()
{
    RemoveHandlers();
    if (GameOverView* view = _view.Get())
        view->Hide();
}

void GameOverController::SkipHandler()
{
    RemoveHandlers();
    if (GameOverView* view = _view.Get()) {
        view->ShowSkipButton(false);
        view->ShowRestartButton(false);
        view->Hide();
    }
    _wasRewarded = true;
    SkipLevel();
}

// Goes on only after SkipHandler has set _wasRewarded, which Show clears. The step is saved before
// the curtain, so Perform gets the advanced box.
void GameOverController::SkipLevel()
{
    if (!_wasRewarded)
        return;
    ++_saveBox.levelIndex;
    ++_saveBox.displayLevelIndex;
    SaveBoxLoader::Write(_saveBox);
    BehindTheCurtain(0.0f, [this] { LevelAdvance::Perform(*_levelManager, _saveBox); });
}

void GameOverController::RestartHandler()
{
    RemoveHandlers();
    if (GameOverView* view = _view.Get()) {
        view->ShowSkipButton(false);
        view->ShowRestartButton(false);
    }
    // Hide also calls RemoveHandlers, which returns at once as the flag is already cleared.
    Hide();
    RestartLevel();
}

void GameOverController::RestartLevel()
{
    BehindTheCurtain(CurtainDelay, [this] {
        // The loaded callback is set before the load starts, and it is what lifts the curtain
        // again.
        _levelManager->OnLoaded([] { LevelAdvance::HideCurtainAndShowLobby(); }).UnloadCurrentAndLoad(_levelManager->LastScene());
    });
}

// A newer request replaces one still waiting. aThen may use _levelManager because it is checked
// for null here first; without it or the transition, aThen is not run.
void GameOverController::BehindTheCurtain(float aFadeSeconds, std::function<void()> aThen)
{
    if (_call)
        _call->Kill();
    _call = Kiln::Core::KilnDelayed::Call(CurtainDelay, [this, aFadeSeconds, then = std::move(aThen)] {
        _call.reset();
        TransitionController* transition = Transition();
        if (transition == nullptr || _levelManager == nullptr)
            return;
        transition->OnShowComplete(then).Show(aFadeSeconds);
    });
}

} // namespace Brindle
