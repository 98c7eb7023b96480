#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/save/SaveBox.h"
#include "shell/screens/debriefing/DebriefingView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brindle {

class Game;
class IFlyingCoins;
class InGameController;
class LevelManager;

/// The reward screen's controller: the needle swings until the player claims (the reward
/// is the multiplier under the needle times DefaultReward) or declines (DefaultReward);
/// coins fly to the cash counter, the save box gains the reward and the next level, and
/// the next level loads behind the curtain.
class DebriefingController final : public Kiln::Core::ISystem, public Kiln::Core::IExecuteSystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/DebriefingView/DebriefingView";
    static constexpr int32_t DefaultReward = 50;  ///< coins
    static constexpr int32_t Denomination = 10;   ///< coins of reward per flying coin
    static constexpr float ClaimDelay = 2.0f;     ///< seconds before the coins fly after a claim
    static constexpr float DeclineDelay = 0.25f;  ///< ... after a decline
    static constexpr float NextLevelDelay = 0.5f;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    /// While the needle swings, its label shows "+" and the reward under it.
    void Execute() override;

    void Show() override;
    void Hide() override;
    void ClaimHandler();
    void NoThanksHandler();

    /// "+" and aValue in the shortest general form: "+100", "+75.5".
    [[nodiscard]] static std::string RewardText(float aValue);

    [[nodiscard]] int32_t TotalReward() const noexcept { return _totalReward; }
    [[nodiscard]] DebriefingView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    void SetLevelManager(Brindle::LevelManager* aLevelManager) noexcept { _levelManager = aLevelManager; }
    static void InjectMembers(Kiln::Inject::MemberList<DebriefingController>& aList)
    {
        aList.Property(&DebriefingController::SetGame).Property(&DebriefingController::SetLevelManager);
    }

private:
    void ShowInternal();
    void CollectReward();
    void LoadNextLevel();
    void AddHandlers();
    void RemoveHandlers();
    [[nodiscard]] static InGameController* InGame();

    Engine::Handle<DebriefingView> _view;
    IFlyingCoins* _coins = nullptr;
    bool _isHasHandlers = false;
    SaveBox _saveBox;
    int32_t _totalReward = DefaultReward;
    bool _wasRewarded = false;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _call;
    Kiln::Core::Event<>::Id _claimId = 0;
    Kiln::Core::Event<>::Id _noThanksId = 0;
    Kiln::Core::Event<>::Id _spawnId = 0;
    Kiln::Core::Event<>::Id _collectId = 0;
    Brindle::Game* _game = nullptr;
    Brindle::LevelManager* _levelManager = nullptr;
};

} // namespace Brindle
