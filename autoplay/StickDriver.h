#pragma once

#include "platform/input/PointerEvent.h"
#include "platform/math/Vector2.h"

#include <vector>

/// Turns a wanted walking direction into the touches a person's finger would make on the
/// floating touch stick: a press in the lower middle of the screen, then drags of the same
/// finger to the press point plus the direction scaled to the stick's rim, and a release
/// when the walk stops. World x and z map to screen x and y, as the stick maps them back.
class StickDriver {
public:
    /// The finger the driver uses; a person's other fingers are not simulated.
    static constexpr int FingerId = 0;

    /// Asks for aDirection (world x, z; length 0..1 is the deflection) from the next poll on;
    /// a zero vector lifts the finger.
    void Steer(Engine::Vector2 aDirection) noexcept { _wanted = aDirection; }
    void Stop() noexcept { _wanted = {0.0f, 0.0f}; }
    [[nodiscard]] bool IsPressed() const noexcept { return _isPressed; }

    /// Appends this frame's touch events. aRimPixels is the stick's travel in screen pixels;
    /// aTime is the events' unscaled time.
    void Poll(std::vector<Engine::PointerEvent>& aEvents, float aRimPixels, float aTime);

private:
    Engine::Vector2 _wanted;
    Engine::Vector2 _pressPixel;
    Engine::Vector2 _lastPixel;
    bool _isPressed = false;
};
