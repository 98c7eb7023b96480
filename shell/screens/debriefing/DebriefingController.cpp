/*
 * Runs the reward screen from Show to the load of the next level. Show loads the save box and
 * starts the needle; a claim or a decline then fixes the reward, and after a delay coins fly to
 * the cash bar. When they have landed, or at once if none can fly, the reward and the level step
 * are written to the save and the level changes behind the curtain. One delayed call at a time is
 * held in _call, and _totalReward carries the amount to be saved through all these steps.
 */
#include "shell/screens/debriefing/DebriefingController.h"

#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"
#include "shell/core/IFlyingCoins.h"
#include "shell/core/Menu.h"
#include "shell/core/ScreenView.h"
#include "shell/levels/LevelManager.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/LevelAdvance.h"
#include "shell/screens/debriefing/RollerEnlarger.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/transition/TransitionController.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Brindle {
namespace {

constexpr const char* Sender = "[DebriefingController]";

} // namespace

InGameController* DebriefingController::InGame()
{
    return Menu::Find<InGameController>();
}

void DebriefingController::AddedToEngine()
{
    _view = Engine::Handle<DebriefingView>(ScreenView::Create<DebriefingView>(this, ViewPath, Sender));
    _coins = Menu::Find<IFlyingCoins>();
    if (_coins != nullptr) {
        // The spawn event turns the view's target to 0, so the label counts down as the coins
        // leave. _totalReward is untouched, so the saved amount does not depend on the label.
        _spawnId = _coins->CoinSpawnEvent().Add([this] {
            if (DebriefingView* view = _view.Get())
                view->SetRewardValue(0);
        });
        _collectId = _coins->CoinCollectEvent().Add([] {
            if (InGameController* inGame = InGame())
                inGame->SetCash(inGame->Cash() + static_cast<float>(Denomination));
        });
    }
    _saveBox = SaveBox{};
}

// Handlers are dropped while the view still exists, and the pending call is killed because its
// lambda captures this.
void DebriefingController::RemovedFromEngine()
{
    RemoveHandlers();
    if (_coins != nullptr) {
        _coins->CoinSpawnEvent().Remove(_spawnId);
        _coins->CoinCollectEvent().Remove(_collectId);
    }
    _coins = nullptr;
    if (_call)
        _call->Kill();
    _call.reset();
    ScreenView::Destroy(_view.Get());
    _view.Reset();
}

// The flag keeps one subscription per event, since only one pair of ids is stored. Without a view
// it stays false, so a later Show can try again.
void DebriefingController::AddHandlers()
{
    DebriefingView* view = _view.Get();
    if (_isHasHandlers || view == nullptr)
        return;
    _isHasHandlers = true;
    _claimId = view->EventClaim.Add([this] { ClaimHandler(); });
    _noThanksId = view->EventNoThanks.Add([this] { NoThanksHandler(); });
}

void DebriefingController::RemoveHandlers()
{
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    if (DebriefingView* view = _view.Get()) {
        view->EventClaim.Remove(_claimId);
        view->EventNoThanks.Remove(_noThanksId);
    }
}

std::string DebriefingController::RewardText(float aValue)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), aValue, std::chars_format::general).ptr;
    return "+" + std::string(text.data(), static_cast<size_t>(end - text.data()));
}

void DebriefingController::Execute()
{
    DebriefingView* view = _view.Get();
    if (view == nullptr || view->roller == nullptr || !view->roller->IsAnimate())
        return;
    // The general form drops a needless fraction: a factor of 2 gives "+100", 1.51 gives "+75.5".
    const float reward = view->roller->GetFactor() * static_cast<float>(DefaultReward);
    std::array<char, 32> text{'+'};
    const auto end = std::to_chars(text.data() + 1, text.data() + text.size(), reward, std::chars_format::general).ptr;
    view->roller->SetValue(std::string_view(text.data(), static_cast<size_t>(end - text.data())));
}

void DebriefingController::Show()
{
    // The interstitial before the reward screen joins here once the advert wrapper is
    // part of the shell; without it the screen opens at once.
    ShowInternal();
}

void DebriefingController::ShowInternal()
{
    // Subscribed anew at each Show, because the claim and decline handlers unsubscribe.
    AddHandlers();
    _wasRewarded = false;
    _totalReward = DefaultReward;
    DebriefingView* view = _view.Get();
    if (view == nullptr)
        return;
    view->SetRewardValue(DefaultReward);
    // Loaded before the level label is set; LoadNextLevel later adds the reward and the level step
    // to this same copy.
    SaveBoxLoader::Load(_saveBox);
    view->SetLevelValue(_saveBox.displayLevelIndex);
    view->ShowNoThanksButton(false);
    if (view->roller != nullptr) {
        view->roller->Reset();
        view->roller->Animate(true);
    }
    view->Show();
}

void DebriefingController::Hide()
{
    RemoveHandlers();
    if (DebriefingView* view = _view.Get())
        view->Hide();
}

// Unsubscribes first, so a second press cannot collect twice. The needle must stop before
// CollectReward reads the factor under it, and stopping it also ends the label updates in Execute.
void DebriefingController::ClaimHandler()
{
    RemoveHandlers();
    if (DebriefingView* view = _view.Get()) {
        view->ShowClaimButton(false);
        if (view->roller != nullptr)
            view->roller->Animate(false);
    }
    _wasRewarded = true;
    CollectReward();
}

void DebriefingController::NoThanksHandler()
{
    RemoveHandlers();
    if (DebriefingView* view = _view.Get()) {
        view->ShowClaimButton(false);
        view->ShowNoThanksButton(false);
        if (view->roller != nullptr)
            view->roller->Animate(false);
    }
    CollectReward();
}

void DebriefingController::CollectReward()
{
    _totalReward = DefaultReward;
    float delay = DeclineDelay;
    DebriefingView* view = _view.Get();
    if (_wasRewarded && view != nullptr && view->roller != nullptr) {
        const float reward = view->roller->GetFactor() * static_cast<float>(DefaultReward);
        // With a factor of 1.25 the reward is 62.5 and becomes 62; 1.5 gives 75.
        _totalReward = static_cast<int32_t>(std::nearbyint(reward)); // halves to even
        view->SetRewardValue(_totalReward);
        delay = ClaimDelay;
    }
    if (_call)
        _call->Kill();
    _call = Kiln::Core::KilnDelayed::Call(delay, [this] {
        _call.reset();
        DebriefingView* shown = _view.Get();
        InGameController* inGame = InGame();
        // The bar starts from the balance without the reward, which is added to the save box only
        // in LoadNextLevel; the collect events then raise it by Denomination each.
        if (inGame != nullptr)
            inGame->SetCashValue(_saveBox.coins).ShowCashBar(true);
        // Taken from the count's target, not the number on display, and before the spawn event can
        // set that target to 0. The division drops the remainder: 75 sends 7 coins, while the save
        // still gains 75.
        const int count = shown != nullptr ? static_cast<int>(std::lround(static_cast<float>(shown->RewardValue()))) / Denomination : 0;
        if (_coins == nullptr || count <= 0 || shown == nullptr || inGame == nullptr) {
            LoadNextLevel();
            return;
        }
        _coins->OnCoinsComplete([this] {
            _call = Kiln::Core::KilnDelayed::Call(NextLevelDelay, [this] {
                _call.reset();
                LoadNextLevel();
            });
        });
        _coins->SpawnUiCoins(count, shown->GetCoinsIconPosition(), inGame->GetCashBarPosition());
    });
}

// The save is written before the curtain is called, so LevelAdvance receives a box that already
// holds the reward and the next level. Both level numbers move together, by one.
void DebriefingController::LoadNextLevel()
{
    if (InGameController* inGame = InGame())
        inGame->ShowCashBar(false);
    Hide();
    _saveBox.coins += _totalReward;
    ++_saveBox.levelIndex;
    ++_saveBox.displayLevelIndex;
    SaveBoxLoader::Write(_saveBox);
    if (_call)
        _call->Kill();
    _call = Kiln::Core::KilnDelayed::Call(NextLevelDelay, [this] {
        _call.reset();
        auto* transition = Menu::Find<TransitionController>();
        if (transition == nullptr || _levelManager == nullptr)
            return;
        transition->OnShowComplete([this] { LevelAdvance::Perform(*_levelManager, _saveBox); }).Show(0.0f);
    });
}

} // namespace Brindle
