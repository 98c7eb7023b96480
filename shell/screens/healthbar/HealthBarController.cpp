/*
 * Creates the health bar view when added to the engine and passes bar requests on to it by id.
 * World-space calls are first converted to UI coordinates and then take the same path as the
 * UI-space ones. Each call checks for the view, so without one the requests do nothing.
 */
#include "shell/screens/healthbar/HealthBarController.h"

#include "platform/camera/Camera.h"
#include "shell/core/ScreenView.h"
#include "shell/ui/WorldToUI.h"

namespace Brindle {
namespace {

constexpr const char* Sender = "[HealthBarController]";

} // namespace

void HealthBarController::AddedToEngine()
{
    _worldCamera = Engine::Handle<Engine::Camera>(Engine::Camera::main());
    _view = Engine::Handle<HealthBarView>(ScreenView::Create<HealthBarView>(this, ViewPath, Sender));
}

void HealthBarController::RemovedFromEngine()
{
    // The view is destroyed while the handle can still supply it; after the reset, RequestBar
    // returns -1.
    ScreenView::Destroy(_view.Get());
    _view.Reset();
}

void HealthBarController::Show()
{
    if (HealthBarView* view = _view.Get())
        view->Show();
}

void HealthBarController::Hide()
{
    if (HealthBarView* view = _view.Get())
        view->Hide();
}

int HealthBarController::RequestBar(HealthBarKind aKind)
{
    HealthBarView* view = _view.Get();
    return view != nullptr ? view->RequestBar(aKind) : -1;
}

void HealthBarController::ReleaseBar(int aIndex)
{
    if (HealthBarView* view = _view.Get())
        view->ReleaseBar(aIndex);
}

void HealthBarController::SetPosition(int aBarIndex, Engine::Vector3 aPosition)
{
    HealthBarView* view = _view.Get();
    // A missing view and an id the view doesn't know both end as a null bar, so one test covers
    // them.
    if (HealthBarItem* bar = view != nullptr ? view->Bar(aBarIndex) : nullptr)
        bar->SetPosition(aPosition);
}

void HealthBarController::SetPositionWorld(int aBarIndex, Engine::Vector3 aWorldPosition)
{
    SetPosition(aBarIndex, ConvertToUICoordinates(aWorldPosition));
}

void HealthBarController::UpdateBar(int aBarIndex, float aValue, Engine::Vector3 aPosition)
{
    // The position is applied on every call, even when the value is unchanged and the view skips
    // the animation.
    SetPosition(aBarIndex, aPosition);
    if (HealthBarView* view = _view.Get())
        view->SetValue(aBarIndex, aValue);
}

void HealthBarController::UpdateBarWorld(int aBarIndex, float aValue, Engine::Vector3 aWorldPosition)
{
    UpdateBar(aBarIndex, aValue, ConvertToUICoordinates(aWorldPosition));
}

Engine::Vector3 HealthBarController::ConvertToUICoordinates(Engine::Vector3 aWorldPosition) const
{
    const Engine::Camera* camera = _worldCamera.Get();
    // If the stored camera is gone, the current main camera is used for this call only; the stored
    // handle stays as it is.
    if (camera == nullptr)
        camera = Engine::Camera::main();
    return WorldToUI::Convert(camera, _game != nullptr ? _game->UiRoot() : nullptr, aWorldPosition);
}

} // namespace Brindle
