/*
 * Keeps lists of key and gamepad button names per command and derives two flat tables from them,
 * so that a scan code or button number finds its command with one array read. The name lists are
 * the source; Rebuild writes both tables anew from them after the defaults are set and after each
 * accepted change. SetKeys and SetButtons share one order: check the names, store them, take them
 * from the other commands, rebuild. Names become numbers through SDL's own lookups.
 */
#include "platform/window/KeyBindings.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {
namespace {

// Rebuild indexes the tables with SDL's numbers and no upper bound check, so these limits must
// hold. The literals equal kKeyCount and kButtonCount, which are private to the class.
static_assert(SDL_NUM_SCANCODES <= 512, "the key table covers every scan code");
static_assert(SDL_CONTROLLER_BUTTON_MAX <= 32, "the button table covers every gamepad button");

// Indexed by Command, so the order must follow the enum. The assert below catches a wrong count
// but not two swapped names.
constexpr std::string_view kNames[] = {"up", "down", "left", "right", "drop", "pause", "mute", "fullscreen"};
static_assert(std::size(kNames) == KeyBindings::kCommandCount);

int ScancodeOf(const std::string& aName)
{
    const SDL_Scancode code = SDL_GetScancodeFromName(aName.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

int ButtonOf(const std::string& aName)
{
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(aName.c_str());
    return button == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(button);
}

/// Removes from every other list the names aCommand now takes (compared as the codes they name).
template <typename CodeOf>
void TakeFromOthers(std::array<std::vector<std::string>, KeyBindings::kCommandCount>& aLists, size_t aCommand,
                    CodeOf aCodeOf)
{
    for (size_t other = 0; other < aLists.size(); ++other) {
        if (other == aCommand)
            continue;
        // Comparing codes also catches another spelling: SDL ignores case in key names, so "w"
        // taken here removes "W" elsewhere.
        std::erase_if(aLists[other], [&](const std::string& aName) {
            return std::any_of(aLists[aCommand].begin(), aLists[aCommand].end(),
                               [&](const std::string& aTaken) { return aCodeOf(aTaken) == aCodeOf(aName); });
        });
    }
}

} // namespace

KeyBindings::KeyBindings()
{
    using C = Command;
    const auto set = [this](C aCommand, std::vector<std::string> aKeys, std::vector<std::string> aButtons) {
        _keys[Index(aCommand)] = std::move(aKeys);
        _buttons[Index(aCommand)] = std::move(aButtons);
    };
    set(C::MoveUp, {"W", "Up"}, {"dpup"});
    set(C::MoveDown, {"S", "Down"}, {"dpdown"});
    set(C::MoveLeft, {"A", "Left"}, {"dpleft"});
    set(C::MoveRight, {"D", "Right"}, {"dpright"});
    set(C::Drop, {"Space"}, {"x"});
    set(C::Pause, {"Escape", "P"}, {"start"});
    set(C::Mute, {"M"}, {});
    set(C::Fullscreen, {"F11"}, {});
    // The tables start zero-filled, and 0 is the index of MoveUp, so without this call unbound
    // keys would read as MoveUp.
    Rebuild();
}

std::string_view KeyBindings::CommandName(Command aCommand) noexcept
{
    return Index(aCommand) < kCommandCount ? kNames[Index(aCommand)] : std::string_view();
}

std::optional<KeyBindings::Command> KeyBindings::CommandFromName(std::string_view aName) noexcept
{
    for (size_t i = 0; i < kCommandCount; ++i)
        if (kNames[i] == aName)
            return static_cast<Command>(i);
    return std::nullopt;
}

std::optional<InputAction> KeyBindings::ActionOf(Command aCommand) noexcept
{
    switch (aCommand) {
    case Command::Drop: return InputAction::Drop;
    case Command::Pause: return InputAction::Pause;
    case Command::Mute: return InputAction::Mute;
    case Command::Fullscreen: return InputAction::Fullscreen;
    default: return std::nullopt;
    }
}

bool KeyBindings::SetKeys(Command aCommand, const std::vector<std::string>& aNames, std::string& aError)
{
    // All names are checked before the first write, so a bad one leaves lists and tables as they
    // were. An empty list passes and unbinds the command.
    for (const std::string& name : aNames)
        if (ScancodeOf(name) < 0) {
            aError = "unknown key \"" + name + "\"";
            return false;
        }
    _keys[Index(aCommand)] = aNames;
    // Example: giving "P" to Drop leaves Pause with "Escape" alone.
    TakeFromOthers(_keys, Index(aCommand), ScancodeOf);
    Rebuild();
    return true;
}

bool KeyBindings::SetButtons(Command aCommand, const std::vector<std::string>& aNames, std::string& aError)
{
    for (const std::string& name : aNames)
        if (ButtonOf(name) < 0) {
            aError = "unknown gamepad button \"" + name + "\"";
            return false;
        }
    _buttons[Index(aCommand)] = aNames;
    TakeFromOthers(_buttons, Index(aCommand), ButtonOf);
    Rebuild();
    return true;
}

std::optional<KeyBindings::Command> KeyBindings::CommandForKey(int aScancode) const noexcept
{
    // The range tests stand first because the array read after them needs a valid index.
    if (aScancode < 0 || static_cast<size_t>(aScancode) >= kKeyCount || _commandOfKey[static_cast<size_t>(aScancode)] == kUnbound)
        return std::nullopt;
    return static_cast<Command>(_commandOfKey[static_cast<size_t>(aScancode)]);
}

std::optional<KeyBindings::Command> KeyBindings::CommandForButton(int aButton) const noexcept
{
    if (aButton < 0 || static_cast<size_t>(aButton) >= kButtonCount || _commandOfButton[static_cast<size_t>(aButton)] == kUnbound)
        return std::nullopt;
    return static_cast<Command>(_commandOfButton[static_cast<size_t>(aButton)]);
}

void KeyBindings::Rebuild()
{
    // Clearing first makes keys that were dropped from a list stop acting. The marker 0xFF cannot
    // clash with a command, whose indices run from 0 to 7.
    _commandOfKey.fill(kUnbound);
    _commandOfButton.fill(kUnbound);
    for (size_t command = 0; command < kCommandCount; ++command) {
        for (const std::string& name : _keys[command])
            if (const int code = ScancodeOf(name); code >= 0)
                _commandOfKey[static_cast<size_t>(code)] = static_cast<uint8_t>(command);
        for (const std::string& name : _buttons[command])
            if (const int button = ButtonOf(name); button >= 0)
                _commandOfButton[static_cast<size_t>(button)] = static_cast<uint8_t>(command);
    }
}

} // namespace Engine
