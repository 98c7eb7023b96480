#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>

namespace Engine {

/// Where a touch (or the mouse's primary button) is in its life.
enum class TouchPhase : uint8_t {
    Began,      ///< the finger went down (the button was pressed)
    Moved,      ///< it moved since the last frame
    Stationary, ///< it is down and did not move this frame
    Ended,      ///< it was lifted
    Canceled,   ///< the system took it away (focus lost, too many touches); no click follows
};

/// Pointer ids: fingers are numbered from 0 in the order the platform gives them; the
/// mouse is one pointer with the fixed id -1 (its primary button is the "finger").
inline constexpr int MousePointerId = -1;

/// One raw event of the input stream. Positions are in pixels with the origin at the
/// bottom-left corner of the screen, y growing upwards (the window flips its own y).
struct PointerEvent {
    int id = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    float time = 0.0f; ///< unscaled seconds (`Time::unscaledTime()`) when it was gathered
};

/// The state of one finger during the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< pixels, origin bottom-left
    Vector2 deltaPosition;  ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    float time = 0.0f;      ///< unscaled seconds of its latest event
};

} // namespace Engine
