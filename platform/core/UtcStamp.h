#pragma once

#include <chrono>
#include <string>

namespace Engine {

/// aTime in UTC as `YYYYMMDDTHHMMSSZ` (20250131T235959Z): sortable, and safe in file names
/// everywhere. Kept copies of saved games are named with it.
[[nodiscard]] std::string UtcStamp(std::chrono::system_clock::time_point aTime = std::chrono::system_clock::now());

} // namespace Engine
