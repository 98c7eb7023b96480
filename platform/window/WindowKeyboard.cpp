// The window's side of KeyboardListener: physical keys mapped to the engine's keys, and
// SDL's text input switched on only while the listener captures text.

#include "platform/window/Window.h"

#include <SDL.h>

namespace Engine {
namespace {

Key KeyOf(SDL_Scancode aScancode)
{
    switch (aScancode) {
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    default: return Key::Other;
    }
}

} // namespace

bool Window::OfferToKeyboardListener(const SDL_Event& aEvent)
{
    KeyboardListener* listener = _options.keyboardListener;
    if (listener == nullptr)
        return false;
    bool isTaken = false;
    switch (aEvent.type) {
    case SDL_KEYDOWN:
        isTaken = listener->OnKeyDown(KeyOf(aEvent.key.keysym.scancode), aEvent.key.repeat != 0) || _isCapturingText;
        break;
    case SDL_KEYUP: isTaken = _isCapturingText; break;
    case SDL_TEXTINPUT:
        if (_isCapturingText)
            listener->OnTextInput(aEvent.text.text);
        isTaken = true;
        break;
    default: return false;
    }
    const bool isCapturing = listener->IsCapturingText();
    if (isCapturing != _isCapturingText) {
        _isCapturingText = isCapturing;
        if (isCapturing) {
            // Keys held for walking would stay held while the game cannot see them go up.
            _input.CancelAll();
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    return isTaken;
}

} // namespace Engine
