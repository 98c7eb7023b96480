#pragma once

#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/core/OneShotCallback.h"
#include "shell/screens/transition/TransitionView.h"

#include <functional>
#include <string_view>

namespace Brindle {

class Game;

/// The transition curtain's screen controller: covers the screen before a level change and
/// uncovers it after. Register the one-shot callback first, then start the fade:
///
///     transition.OnShowComplete([] { ... }).Show(0.25f);
///
/// Every call is safe without a view (it then does nothing and no callback runs).
/// Operations that return the controller return it for chaining.
class TransitionController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/TransitionView/TransitionView";

    Kiln::Core::Event<> EventShowComplete;
    Kiln::Core::Event<> EventHideComplete;

    /// The screen-controller contract: the view under the UI root, anchored, inactive.
    void AddedToEngine() override;
    /// Destroys the view.
    void RemovedFromEngine() override;

    /// The curtain covers the screen at full opacity at once.
    TransitionController& ShowImmediately();
    /// Fades the curtain in after aDelay seconds; when covered, EventShowComplete, then the
    /// show callback (called and cleared).
    TransitionController& Show(float aDelay);
    void Show() override { Show(0.0f); }
    /// Fades the curtain out; when gone, EventHideComplete, then the hide callback.
    void Hide() override;
    TransitionController& OnShowComplete(std::function<void()> aCallback);
    TransitionController& OnHideComplete(std::function<void()> aCallback);
    /// The curtain's spinner; asserts "No preloader in the Transition screen." without one.
    TransitionController& ShowPreloader(bool aVisible);
    TransitionController& ShowPreloaderImmediately(bool aVisible);

    [[nodiscard]] TransitionView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<TransitionController>& aList)
    {
        aList.Property(&TransitionController::SetGame);
    }

private:
    [[nodiscard]] PreloaderView* Preloader() const;

    Engine::Handle<TransitionView> _view;
    OneShotCallback _finishShowingCallback;
    OneShotCallback _finishHidingCallback;
    Brindle::Game* _game = nullptr;
};

} // namespace Brindle
