#include "platform/ui/UISystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIRoot.h"

#include <algorithm>

namespace Engine {
namespace {

/// Restores the previous current touch when a dispatch ends, so a handler that
/// dispatches again (tests, nested input) leaves the outer id intact.
class CurrentTouchScope {
public:
    CurrentTouchScope(int& aSlot, int aId) : _slot(aSlot), _previous(aSlot) { _slot = aId; }
    ~CurrentTouchScope() { _slot = _previous; }
    CurrentTouchScope(const CurrentTouchScope&) = delete;
    CurrentTouchScope& operator=(const CurrentTouchScope&) = delete;

private:
    int& _slot;
    int _previous;
};

} // namespace

UISystem::UISystem(World& aWorld) : _world(aWorld)
{
    // Input first: its hook must gather before this one dispatches in the same phase.
    _world.Service<Input>();
    _widgets.reserve(512);
    _cameras.reserve(4);
    _pointers.reserve(Input::MaxTouches + 6);
    _hookId = _world.AddHook(FramePhase::Input, [this] { RunInputPhase(); });
}

UISystem::~UISystem() { _world.RemoveHook(_hookId); }

void UISystem::Register(UIWidget& aWidget)
{
    if (aWidget._systemIndex >= 0)
        return;
    aWidget._systemIndex = static_cast<int32_t>(_widgets.size());
    _widgets.push_back(&aWidget);
}

void UISystem::Unregister(UIWidget& aWidget)
{
    const int32_t index = aWidget._systemIndex;
    if (index < 0 || static_cast<size_t>(index) >= _widgets.size() || _widgets[static_cast<size_t>(index)] != &aWidget)
        return;
    // Swap-remove: the layout pass does not depend on the list's order.
    _widgets[static_cast<size_t>(index)] = _widgets.back();
    _widgets[static_cast<size_t>(index)]->_systemIndex = index;
    _widgets.pop_back();
    aWidget._systemIndex = -1;
}

void UISystem::Register(UICamera& aCamera)
{
    if (std::find(_cameras.begin(), _cameras.end(), &aCamera) == _cameras.end())
        _cameras.push_back(&aCamera);
}

void UISystem::Unregister(UICamera& aCamera) { std::erase(_cameras, &aCamera); }

void UISystem::UpdateLayout()
{
    const uint32_t pass = NextLayoutPass();
    // Index walk: applying an anchor moves transforms but never enables a widget.
    for (size_t i = 0; i < _widgets.size(); ++i)
        _widgets[i]->ApplyAnchors(pass);
}

void UISystem::RunInputPhase()
{
    for (size_t i = 0; i < _widgets.size(); ++i)
        if (auto* root = dynamic_cast<UIRoot*>(_widgets[i]))
            root->Refresh();
    UpdateLayout();
    const Input* input = _world.FindService<Input>();
    if (input == nullptr || _cameras.empty())
        return;
    const std::vector<PointerEvent>& events = input->events();
    for (size_t i = 0; i < events.size(); ++i)
        Dispatch(events[i]);
}

GameObject* UISystem::HitTest(Vector2 aPixels)
{
    // Cameras of higher depth first; an insertion sort keeps equal depths in the order
    // they were enabled and allocates nothing.
    for (size_t i = 1; i < _cameras.size(); ++i)
        for (size_t j = i; j > 0 && _cameras[j - 1]->depth() < _cameras[j]->depth(); --j)
            std::swap(_cameras[j - 1], _cameras[j]);
    for (size_t i = 0; i < _cameras.size(); ++i)
        if (UIRoot* root = _cameras[i]->root())
            if (GameObject* hit = root->HitTest(aPixels))
                return hit;
    return nullptr;
}

void UISystem::SetFallThrough(GameObject* aObject) noexcept { _fallThrough = Handle<GameObject>(aObject); }
GameObject* UISystem::fallThrough() const noexcept { return _fallThrough.Get(); }
GameObject* UISystem::hoveredObject() const noexcept { return _hovered.Get(); }

GameObject* UISystem::pressedObject(int aId) const noexcept
{
    for (const Pointer& pointer : _pointers)
        if (pointer.id == aId && pointer.isDown && pointer.isOnUI)
            return pointer.pressed.Get();
    return nullptr;
}

UISystem::Pointer& UISystem::PointerOf(int aId)
{
    for (Pointer& pointer : _pointers)
        if (pointer.id == aId)
            return pointer;
    // Entries of pointers that are up are reused, so the list stays as long as the most
    // pointers ever down at once.
    for (Pointer& pointer : _pointers)
        if (!pointer.isDown) {
            pointer = Pointer{};
            pointer.id = aId;
            return pointer;
        }
    Pointer& created = _pointers.emplace_back();
    created.id = aId;
    return created;
}

void UISystem::Dispatch(const PointerEvent& aEvent)
{
    Pointer& pointer = PointerOf(aEvent.id);
    switch (aEvent.phase) {
    case TouchPhase::Began: Began(pointer, aEvent); break;
    case TouchPhase::Moved: Moved(pointer, aEvent); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: Finished(pointer, aEvent); break;
    case TouchPhase::Stationary: break;
    }
}

void UISystem::Began(Pointer& aPointer, const PointerEvent& aEvent)
{
    if (aPointer.isDown) {
        // A press of a pointer that is down: the platform lost its release.
        Finished(aPointer, {aEvent.id, aPointer.lastPosition, TouchPhase::Canceled, aEvent.time});
        Began(PointerOf(aEvent.id), aEvent);
        return;
    }
    GameObject* hit = HitTest(aEvent.position);
    aPointer.isDown = true;
    aPointer.isOnUI = hit != nullptr;
    aPointer.pressed = Handle<GameObject>(hit != nullptr ? hit : _fallThrough.Get());
    aPointer.lastPosition = aEvent.position;
    if (aEvent.id == MousePointerId)
        SetHovered(hit);
    Send(aPointer.pressed.Get(), aEvent.id, Call::Press, true);
}

void UISystem::Moved(Pointer& aPointer, const PointerEvent& aEvent)
{
    const Vector2 delta = aEvent.position - aPointer.lastPosition;
    aPointer.lastPosition = aEvent.position;
    if (!aPointer.isDown) {
        if (aEvent.id == MousePointerId)
            SetHovered(HitTest(aEvent.position));
        return;
    }
    Send(aPointer.pressed.Get(), aEvent.id, Call::Drag, false, delta);
}

void UISystem::Finished(Pointer& aPointer, const PointerEvent& aEvent)
{
    if (!aPointer.isDown)
        return;
    GameObject* pressed = aPointer.pressed.Get();
    const bool wasOnUI = aPointer.isOnUI;
    aPointer.isDown = false;
    aPointer.isOnUI = false;
    aPointer.lastPosition = aEvent.position;
    aPointer.pressed.Reset();
    // aPointer is not used past this point: handlers may dispatch and grow the list.
    const int id = aEvent.id;
    Send(pressed, id, Call::Press, false);
    // Hit-tested after the release handlers ran: they may have closed what was pressed.
    const bool wantsHit = aEvent.phase == TouchPhase::Ended || id == MousePointerId;
    GameObject* hit = wantsHit ? HitTest(aEvent.position) : nullptr;
    if (aEvent.phase == TouchPhase::Ended && wasOnUI && pressed != nullptr && hit == pressed)
        Send(pressed, id, Call::Click);
    if (id == MousePointerId)
        SetHovered(hit);
}

void UISystem::SetHovered(GameObject* aObject)
{
    GameObject* previous = _hovered.Get();
    if (previous == aObject)
        return;
    _hovered = Handle<GameObject>(aObject);
    Send(previous, MousePointerId, Call::Hover, false);
    Send(aObject, MousePointerId, Call::Hover, true);
}

void UISystem::Send(GameObject* aObject, int aPointerId, Call aCall, bool aFlag, Vector2 aDelta)
{
    if (aObject == nullptr || aObject->IsDestroyRequested())
        return;
    CurrentTouchScope scope(_currentTouchId, aPointerId);
    // Index walk with the size re-read: a handler may add components to its object.
    const auto& components = aObject->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        auto* handler = dynamic_cast<UIEventHandler*>(component);
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        if (handler == nullptr || (behaviour != nullptr && !behaviour->isActiveAndEnabled()))
            continue;
        switch (aCall) {
        case Call::Hover: handler->OnHover(aFlag); break;
        case Call::Press: handler->OnPress(aFlag); break;
        case Call::Click: handler->OnClick(); break;
        case Call::Drag: handler->OnDrag(aDelta); break;
        }
    }
}

} // namespace Engine
