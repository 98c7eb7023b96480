#pragma once

#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/save/SaveBox.h"
#include "shell/screens/lobby/LobbyView.h"

#include <string_view>

namespace Brindle {

class Game;
class Menu;

/// The lobby's screen controller. Showing it arms the touch stick with a one-shot touch:
/// the first press starts play (the in-game display comes in and the tutorial starts). Its
/// settings button opens the settings, whose closing brings the lobby back.
class LobbyController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/LobbyView/LobbyView";

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    /// Listens to the view, enables the stick with the one-shot start, slides the lobby in.
    void Show() override;
    /// Stops listening and slides the lobby out.
    void Hide() override;

    /// The first touch: play begins.
    void StartGameHandler();
    /// The settings button: the lobby leaves, the stick is off, the settings open and,
    /// when they close, the lobby shows again.
    void SettingsHandler();

    /// True from StartGameHandler until the next Show (play is on).
    [[nodiscard]] bool IsPlaying() const noexcept { return _isPlaying; }
    [[nodiscard]] LobbyView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<LobbyController>& aList) { aList.Property(&LobbyController::SetGame); }

private:
    [[nodiscard]] static Menu* FindMenu();
    void AddHandlers();
    void RemoveHandlers();

    Engine::Handle<LobbyView> _view;
    SaveBox _saveBox;
    bool _isHasHandlers = false;
    bool _isPlaying = false;
    Kiln::Core::Event<>::Id _settingsSubscription = 0;
    Brindle::Game* _game = nullptr;
};

} // namespace Brindle
