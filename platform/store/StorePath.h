#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// Where the main key-value store lives. In order of precedence:
/// 1. `--store PATH` (or `--store=PATH`) on the command line;
/// 2. the environment variable `HARVESTLINE_STORE` when set and not empty;
/// 3. `$XDG_DATA_HOME/harvestline/store.sqlite`, where an unset, empty or relative
///    XDG_DATA_HOME (relative ones are invalid for that variable) means `$HOME/.local/share`.
/// With none of these (no HOME either) the result is empty: the store then runs in memory.
class StorePath {
public:
    /// Returns the value of an environment variable, or nothing when it is unset.
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view aName)>;

    static constexpr std::string_view kFlag = "--store";
    static constexpr std::string_view kEnvironmentVariable = "HARVESTLINE_STORE";

    /// aArguments are the command-line arguments after the program name.
    [[nodiscard]] static std::filesystem::path Resolve(std::span<const std::string_view> aArguments,
                                                       const EnvironmentLookup& aEnvironment);
    /// aArgv[0] (the program name) is skipped.
    [[nodiscard]] static std::filesystem::path Resolve(int aArgc, const char* const* aArgv,
                                                       const EnvironmentLookup& aEnvironment = SystemEnvironment);
    /// Reads the process environment.
    [[nodiscard]] static std::optional<std::string> SystemEnvironment(std::string_view aName);
};

} // namespace Engine
