#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What a saved game holds of the stage, read from the live objects: the money, and per
/// area, line, pickup point, assistant, door, gate and prop its identifier and state, each
/// kind in hierarchy order (inactive objects included). Two games in the same state give
/// the same lines, so a save can be compared with the game restored from it.
namespace StageState {

/// One line per record, e.g. "area 3 unlocked 1 visible 0 deposited 40 discount 0".
[[nodiscard]] std::vector<std::string> Capture();
/// A 64-bit FNV-1a hash of the lines, in order.
[[nodiscard]] uint64_t Hash(const std::vector<std::string>& aLines);

} // namespace StageState
