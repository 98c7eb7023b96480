/*
 * Creates the touch stick's view when the controller joins the engine, destroys it when the
 * controller leaves, and forwards calls to it in between. Each method asks the handle for the view
 * again and copes with null, so callers need no check of their own. A setting or callback given
 * while there is no view is dropped, not kept for a later one.
 */
#include "gameplay/input/TouchStickController.h"

#include "framework/A.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "shell/core/ObjectFactory.h"

namespace {

constexpr const char* Sender = "[TouchStickController]";

} // namespace

void TouchStickController::AddedToEngine()
{
    try {
        // Injection fills _uiRoot through SetUiRoot. If it throws, the controller stays in the
        // engine without a view.
        Kiln::Inject::KilnInject::Inject(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        A::Error(std::string("Can't create the touch stick: ") + aError.what(), Sender);
        return;
    }
    if (_uiRoot == nullptr) {
        A::Error("Can't create the touch stick: no UI root.", Sender);
        return;
    }
    _view = Engine::Handle<TouchStickView>(
        Brindle::ObjectFactory::Create<TouchStickView>(ViewPath, &_uiRoot->transform()));
}

void TouchStickController::RemovedFromEngine()
{
    if (TouchStickView* view = _view.Get())
        Engine::GameObject::Destroy(&view->gameObject());
    // The object lives on until the end of the frame, so the handle is cleared now to keep later
    // calls in this frame from reaching it.
    _view.Reset();
}

void TouchStickController::Show()
{
    if (TouchStickView* view = _view.Get())
        view->Show();
}

void TouchStickController::Hide()
{
    if (TouchStickView* view = _view.Get())
        view->Hide();
}

TouchStickController& TouchStickController::Reset()
{
    if (TouchStickView* view = _view.Get())
        view->Reset();
    // Returned without a view too, so a chain such as Reset().SetEnable(true) needs no check.
    return *this;
}

TouchStickController& TouchStickController::SetEnable(bool aEnable)
{
    if (TouchStickView* view = _view.Get())
        view->SetEnable(aEnable); // which resets the view when disabling
    return *this;
}

TouchStickController& TouchStickController::SetVisible(bool aVisible)
{
    if (TouchStickView* view = _view.Get())
        view->SetVisible(aVisible);
    return *this;
}

TouchStickController& TouchStickController::OnTouch(TouchStickView::TouchStickDelegate aCallback)
{
    if (TouchStickView* view = _view.Get())
        view->SetTouchCallback(std::move(aCallback));
    return *this;
}

TouchStickController& TouchStickController::OnRelease(TouchStickView::TouchStickDelegate aCallback)
{
    if (TouchStickView* view = _view.Get())
        view->SetReleaseCallback(std::move(aCallback));
    return *this;
}

float TouchStickController::StickOffset() const
{
    const TouchStickView* view = _view.Get();
    return view != nullptr ? view->StickOffset() : 0.0f;
}

void TouchStickController::SetStickOffset(float aOffset)
{
    TouchStickView* view = _view.Get();
    if (view == nullptr)
        return;
    view->SetStickOffset(aOffset);
    // Resetting under a finger would drop the drag it is making.
    if (!view->IsTouched())
        view->ResetJoystickPosition();
}

Engine::Vector2 TouchStickController::Direction() const
{
    const TouchStickView* view = _view.Get();
    return view != nullptr ? view->Direction() : Engine::Vector2::zero();
}

float TouchStickController::Angle() const
{
    const TouchStickView* view = _view.Get();
    // Zero is also the angle of a stick pushed right, so IsTouched is needed to tell that from an
    // idle one.
    return view != nullptr ? view->Angle() : 0.0f;
}

float TouchStickController::Force() const
{
    const TouchStickView* view = _view.Get();
    // With a radius of 80 and the knob 40 units out this is 0.5. After a release it falls over
    // several frames while the knob eases home.
    return view != nullptr ? view->Distance() : 0.0f;
}

bool TouchStickController::IsTouched() const
{
    const TouchStickView* view = _view.Get();
    return view != nullptr && view->IsTouched();
}
