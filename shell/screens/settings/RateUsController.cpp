/*
 * Takes the player through the rating pop-up by means of three delayed calls, each kept in a field
 * so that it can be killed: one reveals the maybe-later button, one closes the pop-up after a
 * rating, and one fires the next callback. Show subscribes to the view and starts the reveal. A
 * rating and a press of maybe-later both end in MaybeLaterHandler, the rating after its closing
 * delay, so the next callback is fired from one place.
 */
#include "shell/screens/settings/RateUsController.h"

#include "framework/A.h"
#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"
#include "platform/scene/Resources.h"
#include "platform/window/UrlOpener.h"
#include "shell/core/BuildVersion.h"
#include "shell/core/Menu.h"
#include "shell/core/ScreenView.h"
#include "shell/screens/popup/PopupNotifyController.h"

#include <string>

namespace Brindle {
namespace {

constexpr const char* Sender = "[RateUsController]";

} // namespace

void RateUsController::Kill(std::shared_ptr<Kiln::Core::DelayedCall<>>& aCall)
{
    // An empty slot is fine, so callers can clear a timer without asking whether it was started.
    if (aCall)
        aCall->Kill();
    aCall.reset();
}

void RateUsController::AddedToEngine()
{
    _view = Engine::Handle<RateUsView>(ScreenView::Create<RateUsView>(this, ViewPath, Sender));
}

void RateUsController::RemovedFromEngine()
{
    RemoveHandlers();
    // The delayed calls capture this, so none may stay pending once the controller leaves the
    // engine.
    Kill(_maybeLaterCall);
    Kill(_closeCall);
    Kill(_nextCall);
    ScreenView::Destroy(_view.Get());
    _view.Reset();
}

RateUsController& RateUsController::OnNext(std::function<void()> aCallback)
{
    _nextCallback.Set(std::move(aCallback));
    return *this;
}

void RateUsController::AddHandlers()
{
    RateUsView* view = _view.Get();
    // Show may come again while the handlers are in place; a second set would make one press count
    // twice.
    if (_isHasHandlers || view == nullptr)
        return;
    _isHasHandlers = true;
    _rateId = view->EventRate.Add([this](int aRating) { RateHandler(aRating); });
    _maybeLaterId = view->EventMaybeLater.Add([this] { MaybeLaterHandler(); });
}

void RateUsController::RemoveHandlers()
{
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    if (RateUsView* view = _view.Get()) {
        view->EventRate.Remove(_rateId);
        view->EventMaybeLater.Remove(_maybeLaterId);
    }
}

void RateUsController::Show()
{
    AddHandlers();
    RateUsView* view = _view.Get();
    if (view == nullptr)
        return;
    // The same view serves every showing, so the stars and the button left from the last one are
    // cleared first.
    view->Reset();
    view->ShowMaybeLaterButton(false);
    // A reveal still pending from an earlier Show would come too soon: after a second Show 2 s
    // later, the button would appear in 0.5 s.
    Kill(_maybeLaterCall);
    _maybeLaterCall = Kiln::Core::KilnDelayed::Call(MaybeLaterDelay, [this] {
        if (RateUsView* shown = _view.Get())
            shown->ShowMaybeLaterButton(true);
    });
    view->Show();
}

void RateUsController::Hide()
{
    RemoveHandlers();
    if (RateUsView* view = _view.Get())
        view->Hide();
}

void RateUsController::MaybeLaterHandler()
{
    RemoveHandlers();
    // Hide removes the handlers too; its second call finds the flag cleared and returns.
    Hide();
    Kill(_maybeLaterCall);
    Kill(_nextCall);
    _nextCall = Kiln::Core::KilnDelayed::Call(NextDelay, [this] {
        _nextCall.reset();
        _nextCallback.Fire();
    });
}

void RateUsController::RateHandler(int aRating)
{
    // With no star selected the handlers and the reveal timer are left alone, so the player can
    // pick a star and press again.
    if (aRating <= 0) {
        if (auto* popup = Menu::Find<PopupNotifyController>())
            popup->SetDescription(NoStarText).Show();
        return;
    }
    Kill(_maybeLaterCall);
    // Removed at once, not when the pop-up closes, so that further presses during CloseDelay can't
    // start another rating.
    RemoveHandlers();
    if (RateUsView* view = _view.Get())
        view->SpawnSmile(aRating);
    Kill(_closeCall);
    _closeCall = Kiln::Core::KilnDelayed::Call(CloseDelay, [this, aRating] {
        _closeCall.reset();
        if (RateUsView* view = _view.Get())
            view->Hide();
        A::Log("Set rating " + std::to_string(aRating), Sender);
        // The desktop's store page is the project's own page.
        const auto* build = Engine::Resources::Load<BuildVersion>(BuildVersion::ResourcePath);
        if (build == nullptr || build->pageUrl.empty())
            A::Warning("No project page to rate the game on.", Sender);
        else
            Engine::UrlOpener::Open(build->pageUrl);
        // Hides the view again and starts the last wait: a rating at 0 s closes the pop-up at 1.25
        // s and fires the next callback at about 1.5 s.
        MaybeLaterHandler();
    });
}

} // namespace Brindle
