#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "shell/core/IController.h"
#include "shell/screens/ingame/InGameView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Brindle {

class Game;
class LevelManager;
class TransitionController;

/// The in-game display's screen controller in the Menu, and the one way the game reaches
/// the display: the game state writes the cash through it, the player's carrying shows
/// and hides the drop button, the debriefing counts the cash and asks where it sits.
/// It runs nothing per frame (the bars count and slide on their own).
///
/// Every call is safe without a view (before it was added, after it was removed, or when
/// the template could not be made): operations do nothing and reads return zero.
/// Operations that return the controller return it for chaining.
class InGameController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/InGameView/InGameView";
    /// Units added along x to the cash bar's position (the coins aim at the counter's digits).
    static constexpr float CashBarOffsetX = 30.0f;
    /// Seconds before the curtain comes down for a restart.
    static constexpr float RestartDelay = 0.25f;

    /// Injects itself and creates the view under the UI root, anchored 10 units beyond
    /// each edge and inactive.
    void AddedToEngine() override;
    /// Destroys the view and forgets it.
    void RemovedFromEngine() override;

    /// Activates the view (no animation).
    void Show() override;
    /// Deactivates the view.
    void Hide() override;

    /// The counter shows aValue at once.
    InGameController& SetCashValue(int32_t aValue);
    /// The counter's target amount; writing counts the counter there.
    [[nodiscard]] float Cash() const;
    void SetCash(float aValue);
    InGameController& ShowCashBar(bool aVisible);
    InGameController& ShowProgressBar(bool aVisible);
    /// Shows the buttons bar with the drop button routed to DropHandler, or hides the bar
    /// and detaches it.
    InGameController& ShowDropButton(bool aVisible);
    /// The same for the restart button and RestartHandler (this game never shows it).
    InGameController& ShowRestartButton(bool aVisible);
    /// Animates the level progress towards aValue (0..1).
    InGameController& SetProgress(float aValue);

    [[nodiscard]] int32_t CurrentLevel() const;
    void SetCurrentLevel(int32_t aLevel);
    [[nodiscard]] int32_t NextLevel() const;
    void SetNextLevel(int32_t aLevel);
    /// The progress bar's target; writing jumps there without animation.
    [[nodiscard]] float LevelProgress() const;
    void SetLevelProgress(float aValue);

    /// The cash bar's position in the space of the view's parent, plus CashBarOffsetX along
    /// x: the sum of the local positions from the cash bar up to the view itself (scales
    /// and rotations ignored). Zero without a view.
    [[nodiscard]] Engine::Vector3 GetCashBarPosition() const;

    /// Clears what the player carries: the first IPlayerInventory in the loaded scenes.
    void DropHandler();
    /// Restarts the current level behind the transition curtain and shows the lobby again.
    void RestartHandler();

    /// The view, or nullptr.
    [[nodiscard]] InGameView* View() const { return _view.Get(); }

    /// Filled by injection when added to the engine.
    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    [[nodiscard]] Brindle::LevelManager* LevelManager() const noexcept { return _levelManager; }
    void SetLevelManager(Brindle::LevelManager* aLevelManager) noexcept { _levelManager = aLevelManager; }

    static void InjectMembers(Kiln::Inject::MemberList<InGameController>& aList)
    {
        aList.Property(&InGameController::SetGame).Property(&InGameController::SetLevelManager);
    }

private:
    [[nodiscard]] ButtonsBar* Buttons() const;
    void SetTouchStickActive(bool aActive);
    /// The Menu's curtain, or nullptr.
    [[nodiscard]] TransitionController* Transition() const;
    /// Brings the curtain down after RestartDelay and runs aOnShown once it covers the screen.
    void ShowTransition(std::function<void()> aOnShown);
    void HideTransition();
    void ShowLobby();
    void ReloadLevel();

    Engine::Handle<InGameView> _view;
    Brindle::Game* _game = nullptr;
    Brindle::LevelManager* _levelManager = nullptr;
    Kiln::Core::Event<>::Id _dropSubscription = 0;
    Kiln::Core::Event<>::Id _restartSubscription = 0;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _restartCall;
};

} // namespace Brindle
