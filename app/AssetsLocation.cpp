/*
 * Points the engine at an installed copy's assets when they exist beside the running program.
 * Apply finds the executable, lets Choose test the folder derived from it, and changes the
 * engine's root only when Choose returns one.
 */
#include "app/AssetsLocation.h"

#include "platform/scene/Resources.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

std::filesystem::path AssetsLocation::InstalledFolder(const std::filesystem::path& aExecutable)
{
    // Works on the text alone, without touching the disk: /usr/bin/harvestline gives
    // /usr/share/harvestline/assets.
    return (aExecutable.parent_path() / ".." / "share" / "harvestline" / "assets").lexically_normal();
}

std::optional<std::filesystem::path> AssetsLocation::Choose(bool aHasEnvironmentOverride,
                                                            const std::filesystem::path& aExecutable)
{
    if (aHasEnvironmentOverride || aExecutable.empty())
        return std::nullopt;
    std::error_code error;
    std::filesystem::path installed = InstalledFolder(aExecutable);
    // With the error code a failed lookup counts as no folder instead of throwing.
    if (!std::filesystem::is_directory(installed, error))
        return std::nullopt;
    return installed;
}

std::filesystem::path AssetsLocation::CurrentExecutable(const char* aArgv0)
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable;
    // A bare name was found through PATH and tells nothing about the folder.
    if (aArgv0 == nullptr || std::string_view(aArgv0).find('/') == std::string_view::npos)
        return {};
    executable = std::filesystem::absolute(aArgv0, error);
    return error ? std::filesystem::path() : executable;
}

const std::filesystem::path& AssetsLocation::Apply(const char* aArgv0)
{
    const char* environment = std::getenv("HARVESTLINE_ASSETS");
    const bool hasOverride = environment != nullptr && *environment != '\0';
    if (const auto folder = Choose(hasOverride, CurrentExecutable(aArgv0)))
        Engine::Resources::SetRoot(*folder);
    return Engine::Resources::Root();
}
