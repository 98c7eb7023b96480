/*
 * Turns SDL mouse, finger, key and gamepad events into a queue of pointer events and a set of
 * requested actions. HandleEvent sorts the events: mouse and fingers queue at once, while move
 * keys, d-pad and stick only update held state, which Poll turns into a drag before it hands the
 * queue over. That drag and the mouse share one pointer id, so one has to end before the other
 * begins. Positions are converted on arrival, so SetSizes must run first and again after each
 * resize.
 */
#include "platform/window/WindowInput.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// A finger's slot index is its pointer id, so the array, whose length the header writes as a plain
// 10, must match what Input can hold.
static_assert(Input::MaxTouches == 10, "the finger slots follow Input's capacity");

WindowInput::WindowInput() { _pending.reserve(64); }

void WindowInput::SetSizes(int aDrawableWidth, int aDrawableHeight, int aWindowWidth, int aWindowHeight) noexcept
{
    // Sides below 1 count as 1, which keeps the divisions finite. A 1600-pixel drawable on an
    // 800-unit window gives 2 pixels per unit.
    _drawableWidth = std::max(aDrawableWidth, 1);
    _drawableHeight = std::max(aDrawableHeight, 1);
    _pixelsPerUnitX = static_cast<float>(_drawableWidth) / static_cast<float>(std::max(aWindowWidth, 1));
    _pixelsPerUnitY = static_cast<float>(_drawableHeight) / static_cast<float>(std::max(aWindowHeight, 1));
}

Vector2 WindowInput::MouseToPixels(int aX, int aY) const noexcept
{
    // The system counts from the top-left in window units; the stream from the bottom-left in pixels.
    const float x = (static_cast<float>(aX) + 0.5f) * _pixelsPerUnitX;
    // The half aims at the middle of a window unit: at 2 pixels per unit and 1200 pixels of
    // height, aY = 0 gives 1 here and 1199 from the bottom.
    const float y = (static_cast<float>(aY) + 0.5f) * _pixelsPerUnitY;
    return {x, static_cast<float>(_drawableHeight) - y};
}

// SDL gives finger positions as fractions of the window from its top-left, so only the drawable's
// size is needed and y is flipped.
Vector2 WindowInput::TouchToPixels(float aX, float aY) const noexcept
{
    return {aX * static_cast<float>(_drawableWidth), (1.0f - aY) * static_cast<float>(_drawableHeight)};
}

void WindowInput::Push(int aId, Vector2 aPosition, TouchPhase aPhase)
{
    _pending.push_back({aId, aPosition, aPhase, Time::unscaledTime()});
}

void WindowInput::HandleEvent(const SDL_Event& aEvent)
{
    switch (aEvent.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (aEvent.button.which == SDL_TOUCH_MOUSEID || aEvent.button.button != SDL_BUTTON_LEFT)
            return;
        OnMouseButton(aEvent.type == SDL_MOUSEBUTTONDOWN, MouseToPixels(aEvent.button.x, aEvent.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (aEvent.motion.which == SDL_TOUCH_MOUSEID)
            return;
        OnMouseMotion(MouseToPixels(aEvent.motion.x, aEvent.motion.y));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (aEvent.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return; // touches made up from the mouse
        const TouchPhase phase = aEvent.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : aEvent.type == SDL_FINGERUP ? TouchPhase::Ended
                                                               : TouchPhase::Moved;
        OnFinger(static_cast<int64_t>(aEvent.tfinger.fingerId), phase, TouchToPixels(aEvent.tfinger.x, aEvent.tfinger.y));
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, or holding an action's key would ask for the action again after
        // each poll.
        if (aEvent.key.repeat == 0)
            OnKey(aEvent.key.keysym.scancode, aEvent.type == SDL_KEYDOWN);
        return;
    case SDL_CONTROLLERAXISMOTION: {
        // The axis runs from -32768 to 32767, so the lowest value falls just below -1 and needs
        // the clamp.
        const float value = std::clamp(static_cast<float>(aEvent.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (aEvent.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            _gamepad.x = value;
        else if (aEvent.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            _gamepad.y = -value; // the pad's y grows downwards
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        OnButton(aEvent.cbutton.button, aEvent.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The held state is not kept per pad. Without this reset, a stick tilted when its pad is
        // unplugged could keep the drag going.
        _gamepad = {};
        _padButtons = 0;
        return;
    default: return;
    }
}

void WindowInput::OnMouseButton(bool aIsDown, Vector2 aPosition)
{
    _mousePosition = aPosition;
    // After CancelAll the button counts as up, so its real release stops here and no Ended follows
    // the Canceled.
    if (aIsDown == _isMouseDown)
        return;
    // Both drags use the same id, so the virtual one must end before the mouse's Began is queued.
    if (aIsDown && _isVirtualDown)
        EndVirtualDrag(TouchPhase::Ended);
    _isMouseDown = aIsDown;
    Push(MousePointerId, aPosition, aIsDown ? TouchPhase::Began : TouchPhase::Ended);
}

void WindowInput::OnMouseMotion(Vector2 aPosition)
{
    _mousePosition = aPosition;
    if (_isVirtualDown)
        return; // the virtual drag owns the primary pointer until it ends
    Push(MousePointerId, aPosition, TouchPhase::Moved);
}

void WindowInput::OnFinger(int64_t aSystemId, TouchPhase aPhase, Vector2 aPosition)
{
    const auto found = std::find_if(_fingers.begin(), _fingers.end(),
                                    [aSystemId](const FingerSlot& aSlot) { return aSlot.isUsed && aSlot.systemId == aSystemId; });
    if (aPhase == TouchPhase::Began) {
        if (found != _fingers.end())
            return;
        const auto free = std::find_if(_fingers.begin(), _fingers.end(), [](const FingerSlot& aSlot) { return !aSlot.isUsed; });
        if (free == _fingers.end())
            return; // more fingers than the stream tracks
        *free = {aSystemId, aPosition, true};
        Push(static_cast<int>(free - _fingers.begin()), aPosition, aPhase);
        return;
    }
    // Fingers that found no free slot, or that CancelAll has dropped, are ignored until they touch
    // down again.
    if (found == _fingers.end())
        return;
    found->position = aPosition;
    Push(static_cast<int>(found - _fingers.begin()), aPosition, aPhase);
    // The slot is free for the next finger: with 0 and 1 down, lifting 0 gives the next touch id 0
    // while the other keeps 1.
    if (aPhase == TouchPhase::Ended)
        found->isUsed = false;
}

void WindowInput::SetBindings(const KeyBindings& aBindings)
{
    _bindings = aBindings;
    // A key held now would have its release looked up in the new bindings, which may name another
    // command and leave the old bit set.
    _keys = 0;
    _padButtons = 0;
}

void WindowInput::OnKey(int aScancode, bool aIsDown) { OnCommand(_bindings.CommandForKey(aScancode), aIsDown, _keys); }

void WindowInput::OnButton(int aButton, bool aIsDown)
{
    OnCommand(_bindings.CommandForButton(aButton), aIsDown, _padButtons);
}

// Keys and pad pass separate aHeld bytes, so letting go of the d-pad does not release a direction
// still held on the keyboard.
void WindowInput::OnCommand(std::optional<KeyBindings::Command> aCommand, bool aIsDown, uint8_t& aHeld)
{
    if (!aCommand)
        return;
    using Command = KeyBindings::Command;
    uint8_t bit = 0;
    switch (*aCommand) {
    case Command::MoveUp: bit = KeyUp; break;
    case Command::MoveDown: bit = KeyDown; break;
    case Command::MoveLeft: bit = KeyLeft; break;
    case Command::MoveRight: bit = KeyRight; break;
    default:
        // Only the press counts, and the release leaves the bit set, so a tap shorter than a frame
        // still reaches the next poll.
        if (const auto action = KeyBindings::ActionOf(*aCommand); action && aIsDown)
            _actions |= ActionBit(*action);
        return;
    }
    aHeld = aIsDown ? static_cast<uint8_t>(aHeld | bit) : static_cast<uint8_t>(aHeld & ~bit);
}

Vector2 WindowInput::VirtualStickDirection() const noexcept
{
    if (const uint8_t held = _keys | _padButtons; held != 0) {
        // Opposite keys cancel out, and the stick is not consulted even then. Up and right give
        // (1, 1), scaled to about (0.71, 0.71) so diagonals are no faster.
        Vector2 direction{((held & KeyRight) ? 1.0f : 0.0f) - ((held & KeyLeft) ? 1.0f : 0.0f),
                          ((held & KeyUp) ? 1.0f : 0.0f) - ((held & KeyDown) ? 1.0f : 0.0f)};
        const float length = direction.magnitude();
        return length > 0.0f ? direction / length : Vector2{};
    }
    // A tilt of 0.625 gives a strength of (0.625 - 0.25) / 0.75 = 0.5. Both axes at full tilt give
    // about 1.41, which is limited to 1.
    const float tilt = _gamepad.magnitude();
    if (tilt < GamepadDeadZone)
        return {};
    // Rescaled so the drag starts from nothing at the edge of the dead zone.
    const float strength = std::min((tilt - GamepadDeadZone) / (1.0f - GamepadDeadZone), 1.0f);
    return _gamepad / tilt * strength;
}

void WindowInput::EndVirtualDrag(TouchPhase aPhase)
{
    Push(MousePointerId, _virtualPosition, aPhase);
    _isVirtualDown = false;
}

void WindowInput::UpdateVirtualDrag()
{
    const Vector2 direction = VirtualStickDirection();
    const bool isHeld = direction.sqrMagnitude() > 0.0f && !_isMouseDown;
    if (!isHeld) {
        if (_isVirtualDown)
            EndVirtualDrag(TouchPhase::Ended);
        return;
    }
    const Vector2 anchor{_stickAnchor.x * static_cast<float>(_drawableWidth), _stickAnchor.y * static_cast<float>(_drawableHeight)};
    // With the defaults, a 1080 x 2340 drawable puts the anchor at (540, 585) and the radius at
    // 129.6 pixels.
    const float radius = _stickRadius * static_cast<float>(std::min(_drawableWidth, _drawableHeight));
    const Vector2 target = anchor + direction * radius;
    if (!_isVirtualDown) {
        _isVirtualDown = true;
        // The drag starts at the anchor itself, and the Moved below follows in the same poll, so
        // the receiver sees a press and then a displacement.
        _virtualPosition = anchor;
        Push(MousePointerId, anchor, TouchPhase::Began);
    }
    // An unchanged direction adds no event, while a resize moves the target and so does.
    if (target == _virtualPosition)
        return;
    _virtualPosition = target;
    Push(MousePointerId, target, TouchPhase::Moved);
}

// Clears each flag along with its Canceled, so late releases are ignored. Events already queued
// stay ahead of the cancellations, but actions not yet polled are dropped.
void WindowInput::CancelAll()
{
    if (_isVirtualDown)
        EndVirtualDrag(TouchPhase::Canceled);
    if (_isMouseDown) {
        _isMouseDown = false;
        Push(MousePointerId, _mousePosition, TouchPhase::Canceled);
    }
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].isUsed) {
            _fingers[i].isUsed = false;
            Push(static_cast<int>(i), _fingers[i].position, TouchPhase::Canceled);
        }
    _keys = 0;
    _padButtons = 0;
    _actions = 0;
    _gamepad = {};
}

void WindowInput::Poll(std::vector<PointerEvent>& aEvents)
{
    // Must come before the copy, or the drag's events would arrive one poll late.
    UpdateVirtualDrag();
    aEvents.insert(aEvents.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

} // namespace Engine

namespace Engine {

InputActionSet WindowInput::PollActions()
{
    // Reading clears the set, so a request is delivered once, and several presses between two
    // polls count as one.
    const InputActionSet actions = _actions;
    _actions = 0;
    return actions;
}

bool WindowInput::TakeAction(InputAction aAction) noexcept
{
    const bool isAsked = (_actions & ActionBit(aAction)) != 0;
    // Only this action's bit is cleared; the others wait for PollActions.
    _actions &= ~ActionBit(aAction);
    return isAsked;
}

} // namespace Engine
