#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// The keys a text line needs, by position on the keyboard (the window maps the system's
/// physical keys to these; others arrive as Other).
enum class Key : uint8_t { Other, Backquote, Escape, Return, Backspace, Delete, Tab, Up, Down, Left, Right, Home, End };

/// Something that takes the keyboard before the game (a developer console): the window
/// offers it every key press first, and while it captures text it gets the typed text and
/// the game sees no keys at all (held keys are released when the capture starts).
/// Called on the main thread from the window's event pump.
class KeyboardListener {
public:
    virtual ~KeyboardListener() = default;

    /// A key went down (aIsRepeat for the system's auto-repeat); true when the listener
    /// took it, so the game does not see it.
    virtual bool OnKeyDown(Key aKey, bool aIsRepeat) = 0;
    /// Text typed while capturing, UTF-8 (one character or a composed string).
    virtual void OnTextInput(std::string_view aText) = 0;
    /// While true, typed text arrives through OnTextInput and the game sees no keys.
    [[nodiscard]] virtual bool IsCapturingText() const = 0;
};

} // namespace Engine
