/*
 * Creates the notice's view, hands it text and show requests, and switches it off when it reports
 * that a notice has ended. Without a view, setting the text or showing does nothing.
 */
#include "shell/screens/popup/PopupNotifyController.h"

#include "shell/core/ScreenView.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[PopupNotifyController]";

} // namespace

void PopupNotifyController::AddedToEngine()
{
    PopupNotifyView* view = ScreenView::Create<PopupNotifyView>(this, ViewPath, Sender);
    _view = Engine::Handle<PopupNotifyView>(view);
    if (view != nullptr)
        _completeSubscription = view->EventComplete.Add([this] {
            // The view is looked up through the handle at the time of the event, not captured as a
            // raw pointer.
            if (PopupNotifyView* shown = _view.Get())
                shown->SetActive(false);
        });
}

void PopupNotifyController::RemovedFromEngine()
{
    // An id of 0 stands for no subscription, as when the view could not be created.
    if (PopupNotifyView* view = _view.Get(); view != nullptr && _completeSubscription != 0)
        view->EventComplete.Remove(_completeSubscription);
    _completeSubscription = 0;
    ScreenView::Destroy(_view.Get());
    _view.Reset();
}

PopupNotifyController& PopupNotifyController::SetDescription(std::string_view aValue)
{
    if (PopupNotifyView* view = _view.Get())
        view->SetDescription(aValue);
    return *this;
}

void PopupNotifyController::Show()
{
    PopupNotifyView* view = _view.Get();
    if (view == nullptr)
        return;
    // This also runs while a notice is playing; the view's own Show then returns without
    // restarting it.
    view->SetActive(true);
    view->Show();
}

} // namespace Brindle
