/*
 * Renames a database and the files SQLite keeps beside it as one set: SetAside picks a base name
 * that none of the four files uses yet, then gives each file that exists that base plus its own
 * suffix.
 */
#include "app/StoreReset.h"

#include "platform/core/UtcStamp.h"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace {

/// The files SQLite keeps beside a database, as suffixes of its name ("" is the database).
constexpr std::array<std::string_view, 4> kCompanions = {"", "-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& aPath, std::string_view aSuffix)
{
    std::filesystem::path result = aPath;
    result += std::string(aSuffix);
    return result;
}

// True when even one companion is there, so a leftover -wal without its database still counts as
// present.
bool IsAnyPresent(const std::filesystem::path& aBase)
{
    std::error_code error;
    for (const std::string_view suffix : kCompanions)
        if (std::filesystem::exists(WithSuffix(aBase, suffix), error))
            return true;
    return false;
}

} // namespace

std::string StoreReset::Stamp(std::chrono::system_clock::time_point aTime) { return Engine::UtcStamp(aTime); }

std::optional<std::filesystem::path> StoreReset::SetAside(const std::filesystem::path& aStore,
                                                          std::chrono::system_clock::time_point aNow,
                                                          std::string& aError)
{
    aError.clear();
    if (aStore.empty() || !IsAnyPresent(aStore))
        return std::nullopt;
    const std::filesystem::path base = WithSuffix(aStore, ".reset-" + Stamp(aNow));
    std::filesystem::path target = base;
    // Tests the whole set, not just the database's name. When store.db.reset-20250131T235959Z is
    // in use, the next tries end in -2 and then -3, each built from base so that the numbers do
    // not pile up.
    for (int copy = 2; IsAnyPresent(target); ++copy)
        target = WithSuffix(base, "-" + std::to_string(copy));

    for (const std::string_view suffix : kCompanions) {
        const std::filesystem::path from = WithSuffix(aStore, suffix);
        std::error_code error;
        // A missing companion is normal, since SQLite keeps -wal, -shm and -journal only in some
        // modes and moments.
        if (!std::filesystem::exists(from, error))
            continue;
        std::filesystem::rename(from, WithSuffix(target, suffix), error);
        if (error) {
            aError = "could not rename " + from.string() + " to " + WithSuffix(target, suffix).string() + ": " +
                     error.message();
            return std::nullopt;
        }
    }
    return target;
}
