/*
 * Drives the transition curtain on behalf of the rest of the shell. Show and Hide hand the view a
 * one-shot completion that raises this controller's event and then fires the callback registered
 * through OnShowComplete or OnHideComplete. The preloader calls go straight to the spinner that
 * hangs on the view.
 */
#include "shell/screens/transition/TransitionController.h"

#include "framework/A.h"
#include "shell/core/ScreenView.h"
#include "shell/ui/PreloaderView.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[TransitionController]";

} // namespace

void TransitionController::AddedToEngine()
{
    _view = Engine::Handle<TransitionView>(ScreenView::Create<TransitionView>(this, ViewPath, Sender));
}

void TransitionController::RemovedFromEngine()
{
    ScreenView::Destroy(_view.Get());
    _view.Reset();
}

// Starts no fade, so a callback set with OnShowComplete is not run here and waits for a Show that
// completes.
TransitionController& TransitionController::ShowImmediately()
{
    if (TransitionView* view = _view.Get())
        view->ShowImmediately();
    return *this;
}

TransitionController& TransitionController::Show(float aDelay)
{
    TransitionView* view = _view.Get();
    if (view == nullptr)
        return *this;
    // Set on every Show because the view's one-shot is spent when it fires, and before the fade
    // starts so that it is in place for the completion. Replacing one left by an interrupted fade
    // loses nothing, as the caller's callback is held in this controller.
    view->OnShowComplete([this] {
        EventShowComplete.Invoke();
        _finishShowingCallback.Fire();
    });
    view->Show(aDelay);
    return *this;
}

void TransitionController::Hide()
{
    TransitionView* view = _view.Get();
    if (view == nullptr)
        return;
    view->OnHideComplete([this] {
        EventHideComplete.Invoke();
        _finishHidingCallback.Fire();
    });
    view->Hide();
}

TransitionController& TransitionController::OnShowComplete(std::function<void()> aCallback)
{
    _finishShowingCallback.Set(std::move(aCallback));
    return *this;
}

TransitionController& TransitionController::OnHideComplete(std::function<void()> aCallback)
{
    _finishHidingCallback.Set(std::move(aCallback));
    return *this;
}

// Null both without a view and with a view that has no spinner, so callers must check the result.
PreloaderView* TransitionController::Preloader() const
{
    const TransitionView* view = _view.Get();
    PreloaderView* preloader = view != nullptr ? view->preloader : nullptr;
    A::Assert(preloader == nullptr, "No preloader in the Transition screen.", Sender);
    return preloader;
}

TransitionController& TransitionController::ShowPreloader(bool aVisible)
{
    // The flag passed on asks for a fade; ShowPreloaderImmediately differs only in passing false.
    if (PreloaderView* preloader = Preloader())
        aVisible ? preloader->Show(true) : preloader->Hide(true);
    return *this;
}

TransitionController& TransitionController::ShowPreloaderImmediately(bool aVisible)
{
    if (PreloaderView* preloader = Preloader())
        aVisible ? preloader->Show(false) : preloader->Hide(false);
    return *this;
}

} // namespace Brindle
