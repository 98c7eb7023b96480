#pragma once

#include "platform/input/InputAction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Which keys and gamepad buttons do what in the window. Keys are physical keys named as
/// the system names them ("W", "Up", "Space", "Escape", "F11"), so a binding holds on any
/// keyboard layout; buttons by the gamepad's standard names ("dpup", "start", "x").
/// Defaults: walk with W A S D and the arrows (the d-pad on a gamepad), drop with Space
/// (X), pause with Esc and P (Start), mute with M, fullscreen with F11. Saved with the
/// window placement (see WindowPlacement); a settings screen may change them.
class KeyBindings {
public:
    enum class Command : uint8_t { MoveUp, MoveDown, MoveLeft, MoveRight, Drop, Pause, Mute, Fullscreen, Count };
    static constexpr size_t kCommandCount = static_cast<size_t>(Command::Count);

    /// The default bindings.
    KeyBindings();

    /// The command's name in the settings file: "up", "down", "left", "right", "drop",
    /// "pause", "mute", "fullscreen".
    [[nodiscard]] static std::string_view CommandName(Command aCommand) noexcept;
    [[nodiscard]] static std::optional<Command> CommandFromName(std::string_view aName) noexcept;
    /// The input action a command asks for; nothing for the four moves.
    [[nodiscard]] static std::optional<InputAction> ActionOf(Command aCommand) noexcept;

    [[nodiscard]] const std::vector<std::string>& Keys(Command aCommand) const { return _keys[Index(aCommand)]; }
    [[nodiscard]] const std::vector<std::string>& Buttons(Command aCommand) const { return _buttons[Index(aCommand)]; }
    /// Binds aCommand to exactly these keys, taking them from any other command; false and
    /// aError (naming the key) when a name is unknown, and nothing changes.
    bool SetKeys(Command aCommand, const std::vector<std::string>& aNames, std::string& aError);
    /// The same for gamepad buttons.
    bool SetButtons(Command aCommand, const std::vector<std::string>& aNames, std::string& aError);

    /// The command of a key (the system's scan code) or gamepad button; nothing when unbound.
    [[nodiscard]] std::optional<Command> CommandForKey(int aScancode) const noexcept;
    [[nodiscard]] std::optional<Command> CommandForButton(int aButton) const noexcept;

private:
    static constexpr size_t kKeyCount = 512;
    static constexpr size_t kButtonCount = 32;
    static constexpr uint8_t kUnbound = 0xFF;
    [[nodiscard]] static size_t Index(Command aCommand) noexcept { return static_cast<size_t>(aCommand); }
    void Rebuild();

    std::array<std::vector<std::string>, kCommandCount> _keys;
    std::array<std::vector<std::string>, kCommandCount> _buttons;
    std::array<uint8_t, kKeyCount> _commandOfKey{};
    std::array<uint8_t, kButtonCount> _commandOfButton{};
};

} // namespace Engine
