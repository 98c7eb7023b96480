#pragma once

#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/screens/pause/PauseView.h"

#include <string_view>

namespace Brindle {

class Game;

/// The desktop's pause: game time stops (time scale 0) under a small panel and the touch
/// stick lets go; resuming restores the time scale and the stick as they were. The
/// engine's pause requests (Esc, a gamepad's Start) reach it every frame through
/// Engine::Application::ConsumePauseRequest. Nothing of the stage is hidden.
class PauseController final : public Kiln::Core::ISystem, public Kiln::Core::IExecuteSystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/PauseView/PauseView";

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    /// Takes a pending pause request and toggles.
    void Execute() override;

    /// Pauses; nothing while paused.
    void Show() override;
    /// Resumes; nothing while not paused.
    void Hide() override;
    /// Pauses or resumes. With the settings open from the panel, closes them back to it.
    void Toggle();

    void SettingsHandler();
    void FullscreenHandler();
    /// Ends the program as a clean exit does (the game is saved on the way out).
    void QuitHandler();

    [[nodiscard]] bool IsPaused() const noexcept { return _isPaused; }
    [[nodiscard]] bool IsInSettings() const noexcept { return _isInSettings; }
    [[nodiscard]] PauseView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<PauseController>& aList) { aList.Property(&PauseController::SetGame); }

private:
    void AddHandlers();
    void RemoveHandlers();

    Engine::Handle<PauseView> _view;
    bool _isPaused = false;
    bool _isInSettings = false;
    float _timeScale = 1.0f; ///< restored on resume
    bool _wasStickEnabled = false;
    bool _hasHandlers = false;
    Kiln::Core::Event<>::Id _resumeId = 0;
    Kiln::Core::Event<>::Id _settingsId = 0;
    Kiln::Core::Event<>::Id _fullscreenId = 0;
    Kiln::Core::Event<>::Id _quitId = 0;
    Brindle::Game* _game = nullptr;
};

} // namespace Brindle
