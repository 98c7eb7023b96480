#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

/// The game's sound effects. Each has a short lower-case name for data and scripts.
enum class SoundId : uint8_t {
    Pickup,         ///< "pickup": an item lands on the player's stack
    Place,          ///< "place": an item leaves the stack for a line, a pen or a box
    Sale,           ///< "sale": a customer or a van is served
    MoneyCollected, ///< "money": money reaches the player
    DepositTick,    ///< "deposit": one tick of money paid into an unlockable area
    Unlock,         ///< "unlock": an area, a line or a sector opens
};

inline constexpr int kSoundCount = 6;

/// The sound's name ("pickup", "place", "sale", "money", "deposit", "unlock").
[[nodiscard]] std::string_view SoundName(SoundId aSound) noexcept;
/// The sound of that name (exact, lower case); nothing for other names.
[[nodiscard]] std::optional<SoundId> FindSound(std::string_view aName) noexcept;

} // namespace Engine
