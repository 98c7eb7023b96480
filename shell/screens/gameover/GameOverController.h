#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/save/SaveBox.h"
#include "shell/screens/gameover/GameOverView.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Brindle {

class Game;
class LevelManager;

/// The lost-level screen's controller: restart reloads the level behind the curtain;
/// skip moves the save box on to the next level and loads it.
class GameOverController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/GameOverView/GameOverView";
    static constexpr float CurtainDelay = 0.25f;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    void Show() override;
    void Hide() override;
    void SkipHandler();
    void RestartHandler();

    [[nodiscard]] GameOverView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    void SetLevelManager(Brindle::LevelManager* aLevelManager) noexcept { _levelManager = aLevelManager; }
    static void InjectMembers(Kiln::Inject::MemberList<GameOverController>& aList)
    {
        aList.Property(&GameOverController::SetGame).Property(&GameOverController::SetLevelManager);
    }

private:
    void SkipLevel();
    void RestartLevel();
    /// CurtainDelay seconds from now the curtain comes down over aFadeSeconds, then aThen runs
    /// (nothing without a curtain or a level manager); a later call replaces a waiting one.
    void BehindTheCurtain(float aFadeSeconds, std::function<void()> aThen);
    void AddHandlers();
    void RemoveHandlers();

    Engine::Handle<GameOverView> _view;
    bool _hasHandlers = false;
    SaveBox _saveBox;
    bool _wasRewarded = false;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _call;
    Kiln::Core::Event<>::Id _restartId = 0;
    Kiln::Core::Event<>::Id _skipId = 0;
    Brindle::Game* _game = nullptr;
    Brindle::LevelManager* _levelManager = nullptr;
};

} // namespace Brindle
