#pragma once

#include <filesystem>
#include <optional>

/// Where an installed game finds its assets. The engine reads HARVESTLINE_ASSETS or the
/// source tree's assets/ it was built from; an installed copy has its own assets in
/// `<prefix>/share/harvestline/assets` beside `<prefix>/bin/harvestline`, and uses them
/// even on the machine that built it, so it never reads a source tree that has moved on.
class AssetsLocation {
public:
    /// `<folder of aExecutable>/../share/harvestline/assets`, normalised.
    [[nodiscard]] static std::filesystem::path InstalledFolder(const std::filesystem::path& aExecutable);

    /// The installed folder when it exists beside aExecutable, else nothing (the engine then
    /// reads the source tree's assets). Nothing as well when aHasEnvironmentOverride:
    /// HARVESTLINE_ASSETS always wins.
    [[nodiscard]] static std::optional<std::filesystem::path> Choose(bool aHasEnvironmentOverride,
                                                                     const std::filesystem::path& aExecutable);

    /// This process's executable (from /proc/self/exe, else aArgv0 made absolute when it
    /// holds a '/'); empty when unknown.
    [[nodiscard]] static std::filesystem::path CurrentExecutable(const char* aArgv0);

    /// Applies Choose for this process: calls Resources::SetRoot when the installed folder
    /// wins. Returns the engine's assets folder afterwards.
    static const std::filesystem::path& Apply(const char* aArgv0);
};
