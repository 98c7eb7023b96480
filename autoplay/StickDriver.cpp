/*
 * Turns the wanted direction into at most one touch event per poll, with _isPressed carrying the
 * gesture from press to release.
 */
#include "autoplay/StickDriver.h"

#include "platform/core/Screen.h"

void StickDriver::Poll(std::vector<Engine::PointerEvent>& aEvents, float aRimPixels, float aTime)
{
    const bool wantsWalk = _wanted.x != 0.0f || _wanted.y != 0.0f;
    if (!wantsWalk) {
        if (_isPressed)
            aEvents.push_back({FingerId, _lastPixel, Engine::TouchPhase::Ended, aTime});
        _isPressed = false;
        return;
    }
    if (!_isPressed) {
        // A floating stick settles under the finger on the press; the drag follows next frame.
        _pressPixel = {static_cast<float>(Engine::Screen::width()) * 0.5f, static_cast<float>(Engine::Screen::height()) * 0.25f};
        _lastPixel = _pressPixel;
        _isPressed = true;
        aEvents.push_back({FingerId, _pressPixel, Engine::TouchPhase::Began, aTime});
        return;
    }
    // With a press at (540, 480), a wanted (0, 0.5) and a rim of 100 pixels, the finger goes to
    // (540, 530).
    const Engine::Vector2 pixel = _pressPixel + _wanted * aRimPixels;
    // A steady direction adds no event; the finger stays down.
    if (pixel == _lastPixel)
        return;
    _lastPixel = pixel;
    aEvents.push_back({FingerId, pixel, Engine::TouchPhase::Moved, aTime});
}
