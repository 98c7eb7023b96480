#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

/// Receives the UI camera's pointer events. Implemented by behaviours that sit on a
/// widget's scene object (buttons, the game's views); a widget whose object carries at
/// least one active and enabled handler is a hit target. Every handler on the object
/// gets every event, in component order; `UICamera::currentTouchID()` names the pointer.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;

    /// The mouse entered (true) or left (false) the object. Mouse only: fingers do not hover.
    virtual void OnHover(bool aIsOver) { (void)aIsOver; }
    /// A pointer went down on the object (true), or the pointer that went down on it went
    /// up or was cancelled (false), wherever it is by then.
    virtual void OnPress(bool aIsDown) { (void)aIsDown; }
    /// The pointer that pressed the object was released over it.
    virtual void OnClick() {}
    /// The pointer that pressed the object moved by aDelta pixels since its last event.
    virtual void OnDrag(Vector2 aDelta) { (void)aDelta; }
    /// False turns the whole object into no target at all (a disabled button): pointers
    /// pass through it to whatever lies below.
    [[nodiscard]] virtual bool AcceptsInput() const { return true; }
};

} // namespace Engine
