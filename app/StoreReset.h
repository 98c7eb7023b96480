#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

/// Puts a saved game aside so the next start is a new game, keeping the old one.
class StoreReset {
public:
    /// Renames aStore to `<aStore>.reset-<UTC time as 20250131T235959Z>`, with SQLite's
    /// `-wal`, `-shm` and `-journal` files beside it (the recent writes live there), so the
    /// kept file opens as it was. Never overwrites: when that name is taken, `-2`, `-3`, …
    /// is appended. Returns the new name of the store; nothing when there was nothing to
    /// put aside or on failure, which sets aError naming the file.
    [[nodiscard]] static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& aStore,
                                                                       std::chrono::system_clock::time_point aNow,
                                                                       std::string& aError);
    /// aTime in UTC as `YYYYMMDDTHHMMSSZ` (safe in file names everywhere).
    [[nodiscard]] static std::string Stamp(std::chrono::system_clock::time_point aTime);
};
