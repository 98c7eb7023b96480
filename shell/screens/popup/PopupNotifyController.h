#pragma once

#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/screens/popup/PopupNotifyView.h"

#include <string_view>

namespace Brindle {

class Game;

/// The pop-up notice's screen controller: one line of text that rises and fades.
///
///     popup.SetDescription("The bakery is open!").Show();
///
/// A notice asked for while one runs is dropped. Safe without a view.
class PopupNotifyController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/PopupNotifyView/PopupNotifyView";

    /// The screen-controller contract; the view deactivates itself when a notice has faded.
    void AddedToEngine() override;
    /// Unsubscribes and destroys the view.
    void RemovedFromEngine() override;

    /// The notice's text; returns the controller.
    PopupNotifyController& SetDescription(std::string_view aValue);
    /// Activates the view and plays the notice (unless one runs).
    void Show() override;
    /// Nothing.
    void Hide() override {}

    [[nodiscard]] PopupNotifyView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<PopupNotifyController>& aList)
    {
        aList.Property(&PopupNotifyController::SetGame);
    }

private:
    Engine::Handle<PopupNotifyView> _view;
    Kiln::Core::Event<>::Id _completeSubscription = 0;
    Brindle::Game* _game = nullptr;
};

} // namespace Brindle
