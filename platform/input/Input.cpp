/*
 * Turns the events polled from the source into the frame's stream, the touch list and the mouse
 * state. The hook registered in the constructor runs Gather once per frame: BeginFrame ages the
 * old state, then each polled event goes through Apply, which updates the mouse or a touch and
 * tells whether the event enters the stream. With no source the ageing still happens, so a held
 * touch turns Stationary.
 */
#include "platform/input/Input.h"

#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"

#include <cassert>
#include <string>

namespace Engine {
namespace {

bool IsFinished(TouchPhase aPhase) noexcept { return aPhase == TouchPhase::Ended || aPhase == TouchPhase::Canceled; }

void WarnDropped(const PointerEvent& aEvent, const char* aReason)
{
    LogConsole::LogWarning("Input: pointer event of id " + std::to_string(aEvent.id) + " dropped: " + aReason);
}

} // namespace

Input::Input(World& aWorld) : _world(aWorld)
{
    _events.reserve(64);
    _polled.reserve(64);
    _touches.reserve(MaxTouches);
    _hookId = _world.AddHook(FramePhase::Input, [this] { Gather(); });
}

// The hook captures this, so it must not outlive the object.
Input::~Input() { _world.RemoveHook(_hookId); }

const Touch& Input::GetTouch(int aIndex) const
{
    assert(aIndex >= 0 && aIndex < touchCount() && "Input::GetTouch: index out of range");
    return _touches[static_cast<size_t>(aIndex)];
}

const Touch* Input::FindTouch(int aFingerId) const noexcept
{
    for (const Touch& touch : _touches)
        if (touch.fingerId == aFingerId)
            return &touch;
    return nullptr;
}

Touch* Input::FindMutableTouch(int aFingerId) noexcept
{
    return const_cast<Touch*>(static_cast<const Input*>(this)->FindTouch(aFingerId));
}

void Input::Gather()
{
    BeginFrame();
    _actions = 0;
    if (_source == nullptr)
        return;
    _actions = _source->PollActions();
    _polled.clear();
    _source->Poll(_polled);
    for (PointerEvent& event : _polled)
        if (Apply(event))
            _events.push_back(event);
}

void Input::BeginFrame()
{
    _events.clear();
    _mouse.wentDown = false;
    _mouse.wentUp = false;
    // erase_if keeps the order of the remaining touches, which GetTouch promises.
    std::erase_if(_touches, [](const Touch& aTouch) { return IsFinished(aTouch.phase); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
}

bool Input::Apply(PointerEvent& aEvent)
{
    if (aEvent.phase == TouchPhase::Stationary)
        return false; // a state, not an event: the stream carries changes only
    // Tested before the check for negative ids, which would refuse the mouse's -1.
    if (aEvent.id == MousePointerId)
        return ApplyMouse(aEvent);
    if (aEvent.id < 0) {
        WarnDropped(aEvent, "ids below -1 are not pointers");
        return false;
    }
    return ApplyTouch(aEvent);
}

bool Input::ApplyMouse(const PointerEvent& aEvent)
{
    // Taken from each mouse event, even one that is dropped just below.
    _mouse.position = aEvent.position;
    switch (aEvent.phase) {
    case TouchPhase::Began:
        if (_mouse.isDown) {
            WarnDropped(aEvent, "the mouse button is already down");
            return false;
        }
        _mouse.isDown = true;
        _mouse.wentDown = true;
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!_mouse.isDown)
            return false;
        _mouse.isDown = false;
        _mouse.wentUp = true;
        return true;
    default:
        return true; // moves with the button up are hover moves
    }
}

bool Input::ApplyTouch(PointerEvent& aEvent)
{
    Touch* touch = FindMutableTouch(aEvent.id);
    // A finger that lifted earlier this frame still has its entry but is not live. A new Began
    // then reuses that entry, so an id appears at most once in the list.
    const bool isLive = touch != nullptr && !IsFinished(touch->phase);
    if (aEvent.phase == TouchPhase::Began) {
        if (isLive) {
            WarnDropped(aEvent, "that finger is already down");
            return false;
        }
        if (touch == nullptr) {
            // Touches that ended this frame still count here, as they stay listed until the next
            // BeginFrame.
            if (touchCount() >= MaxTouches) {
                WarnDropped(aEvent, "too many fingers");
                return false;
            }
            touch = &_touches.emplace_back();
        }
        *touch = Touch{aEvent.id, aEvent.position, Vector2::zero(), TouchPhase::Began, aEvent.time};
        return true;
    }
    if (!isLive)
        return false; // moves and ends of a finger that is not down carry nothing
    // Adds up over the frame: from x 10, moves to 14 and then 20 give 4 + 6 = 10.
    touch->deltaPosition += aEvent.position - touch->position;
    touch->position = aEvent.position;
    touch->time = aEvent.time;
    if (aEvent.phase != TouchPhase::Moved || touch->phase != TouchPhase::Began)
        touch->phase = aEvent.phase;
    return true;
}

} // namespace Engine
