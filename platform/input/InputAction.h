#pragma once

#include <cstdint>

namespace Engine {

/// What a player may ask for besides moving, from a key or a gamepad button.
enum class InputAction : uint8_t {
    Drop,       ///< drop what the player carries
    Pause,      ///< pause or resume the game
    Mute,       ///< sound off or on
    Fullscreen, ///< fullscreen on or off (the window handles it itself)
    Count,
};

/// One bit per action (bit i for action i).
using InputActionSet = uint32_t;

[[nodiscard]] constexpr InputActionSet ActionBit(InputAction aAction) noexcept
{
    return InputActionSet{1} << static_cast<unsigned>(aAction);
}

} // namespace Engine
