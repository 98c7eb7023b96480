#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/core/OneShotCallback.h"
#include "shell/screens/settings/RateUsView.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Brindle {

class Game;

/// The rate-us pop-up's controller. The maybe-later button shows 2.5 s after the pop-up
/// opens. A rating of one star or more closes the pop-up 1.25 s later; on a desktop it
/// then opens the project's page (BuildVersion's `pageUrl`) in the browser. A press of
/// rate with no star selected only asks for one. Leaving runs the one-shot next callback
/// 0.25 s later.
class RateUsController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/RateUsView/RateUsView";
    static constexpr float MaybeLaterDelay = 2.5f;
    static constexpr float CloseDelay = 1.25f;
    static constexpr float NextDelay = 0.25f;
    static constexpr std::string_view NoStarText = "Tap on a star to rate us :)";

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    RateUsController& OnNext(std::function<void()> aCallback);
    void Show() override;
    void Hide() override;

    void MaybeLaterHandler();
    void RateHandler(int aRating);

    [[nodiscard]] RateUsView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<RateUsController>& aList) { aList.Property(&RateUsController::SetGame); }

private:
    void AddHandlers();
    void RemoveHandlers();
    static void Kill(std::shared_ptr<Kiln::Core::DelayedCall<>>& aCall);

    Engine::Handle<RateUsView> _view;
    bool _isHasHandlers = false;
    OneShotCallback _nextCallback;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _maybeLaterCall;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _closeCall;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _nextCall;
    Kiln::Core::Event<int>::Id _rateId = 0;
    Kiln::Core::Event<>::Id _maybeLaterId = 0;
    Brindle::Game* _game = nullptr;
};

} // namespace Brindle
