#pragma once

#include "platform/input/InputSource.h"
#include "platform/input/PointerEvent.h"
#include "platform/math/Vector2.h"
#include "platform/window/KeyBindings.h"

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;

namespace Engine {

/// The window's input source: turns the system's events into the engine's pointer stream.
///
/// - The mouse's left button is the primary pointer, id -1 (`MousePointerId`): press,
///   drag and release arrive as Began, Moved and Ended exactly as one finger would give
///   them, and moves with the button up are hover moves. The UI dispatches id -1 like a
///   finger, so the floating stick works with a mouse drag.
/// - Touch screens give fingers 0..Input::MaxTouches-1, numbered by the lowest free slot.
///   The mouse events the system makes up from touches are ignored (no double count).
/// - The move keys of its KeyBindings (WASD and the arrows by default, by physical key, so
///   any keyboard layout works), a gamepad's d-pad and its left stick drive a virtual drag of the primary pointer: it goes down at a
///   fixed point (the stick anchor) when a direction is first held, moves to the anchor
///   plus the direction times the stick radius, and is lifted when the direction is
///   released. A held mouse button takes precedence: the virtual drag ends when it is pressed.
/// - The other bound keys and buttons ask for input actions (drop, pause, mute,
///   fullscreen), handed to `Input` once a frame through PollActions.
/// - Losing focus cancels every pointer down and releases the keys.
/// Positions are pixels of the drawable (origin bottom-left).
class WindowInput final : public InputSource {
public:
    /// Dead zone of the gamepad's stick as a fraction of its travel.
    static constexpr float GamepadDeadZone = 0.25f;

    WindowInput();

    /// The drawable's size in pixels and the window's in the system's units (they differ
    /// on HiDPI screens); mouse positions are scaled from one to the other.
    void SetSizes(int aDrawableWidth, int aDrawableHeight, int aWindowWidth, int aWindowHeight) noexcept;
    /// Where the virtual drag starts, as fractions of the drawable (default 0.5, 0.25).
    void SetStickAnchor(Vector2 aFraction) noexcept { _stickAnchor = aFraction; }
    /// How far the virtual drag goes at full tilt, as a fraction of the drawable's
    /// shorter side (default 0.12).
    void SetStickRadius(float aFraction) noexcept { _stickRadius = aFraction; }

    [[nodiscard]] const KeyBindings& bindings() const noexcept { return _bindings; }
    /// Replaces the bindings; keys and buttons held now are released.
    void SetBindings(const KeyBindings& aBindings);

    /// Takes one system event; events of no interest are ignored.
    void HandleEvent(const SDL_Event& aEvent);
    /// Cancels every pointer that is down and forgets held keys (focus lost).
    void CancelAll();

    /// The stick direction the keys or the gamepad give now (length at most 1; y up).
    [[nodiscard]] Vector2 VirtualStickDirection() const noexcept;

    void Poll(std::vector<PointerEvent>& aEvents) override;
    InputActionSet PollActions() override;
    /// True (and forgotten) when aAction was asked for since the last poll; the window takes
    /// the fullscreen request this way before the frame's poll.
    bool TakeAction(InputAction aAction) noexcept;

private:
    enum KeyBit : uint8_t { KeyUp = 1, KeyDown = 2, KeyLeft = 4, KeyRight = 8 };
    struct FingerSlot {
        int64_t systemId = 0;
        Vector2 position;
        bool isUsed = false;
    };

    void Push(int aId, Vector2 aPosition, TouchPhase aPhase);
    [[nodiscard]] Vector2 MouseToPixels(int aX, int aY) const noexcept;
    [[nodiscard]] Vector2 TouchToPixels(float aX, float aY) const noexcept;
    void OnMouseButton(bool aIsDown, Vector2 aPosition);
    void OnMouseMotion(Vector2 aPosition);
    void OnFinger(int64_t aSystemId, TouchPhase aPhase, Vector2 aPosition);
    void OnKey(int aScancode, bool aIsDown);
    void OnButton(int aButton, bool aIsDown);
    /// Applies a bound command going down or up to the move bits aHeld or the actions.
    void OnCommand(std::optional<KeyBindings::Command> aCommand, bool aIsDown, uint8_t& aHeld);
    void EndVirtualDrag(TouchPhase aPhase);
    void UpdateVirtualDrag();

    std::vector<PointerEvent> _pending;
    std::array<FingerSlot, 10> _fingers{};
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    float _pixelsPerUnitX = 1.0f;
    float _pixelsPerUnitY = 1.0f;
    Vector2 _stickAnchor{0.5f, 0.25f};
    float _stickRadius = 0.12f;

    bool _isMouseDown = false;
    Vector2 _mousePosition;
    uint8_t _keys = 0;
    uint8_t _padButtons = 0; ///< the d-pad, with the keys' bits
    InputActionSet _actions = 0;
    KeyBindings _bindings;
    Vector2 _gamepad;
    bool _isVirtualDown = false;
    Vector2 _virtualPosition;
};

} // namespace Engine
