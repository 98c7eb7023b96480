#pragma once

#include <string_view>

/// Store keys of saved records that floors below saving write or keep aside themselves.
namespace SaveKeys {

/// The unlockable areas' records.
inline constexpr const char* kUnlockableAreas = "unlockableAreas";
/// Where the player was left (beside the records, not in them).
inline constexpr std::string_view kPlayerSpot = "playerSpot";

} // namespace SaveKeys
