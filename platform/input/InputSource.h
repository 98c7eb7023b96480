#pragma once

#include "platform/input/InputAction.h"
#include "platform/input/PointerEvent.h"

#include <vector>

namespace Engine {

/// Where the input stream comes from: the window (mouse and touch), or a script in tests
/// and the autoplay. Polled once per frame in the input phase.
class InputSource {
public:
    virtual ~InputSource() = default;

    /// Appends the pointer events that happened since the last poll, oldest first. Each
    /// event's time should be `Time::unscaledTime()` unless the platform knows better.
    virtual void Poll(std::vector<PointerEvent>& aEvents) = 0;
    /// The actions asked for since the last call (pressed at least once); none by default.
    virtual InputActionSet PollActions() { return 0; }
};

} // namespace Engine
