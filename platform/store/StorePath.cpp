/*
 * Picks the file path for the store by trying the sources in order and stopping at the first
 * usable one. Both `Resolve` overloads end in the span version; the argc/argv one only repackages
 * its input. Environment values arrive through a callable, so the choice itself doesn't depend on
 * the process environment. Unusable values are logged or treated as unset, and the search moves on
 * to the next source.
 */
#include "platform/store/StorePath.h"

#include "platform/log/LogConsole.h"

#include <cstdlib>
#include <vector>

namespace Engine {
namespace {

/// The value of `--store PATH` or `--store=PATH`; the last one given wins.
std::optional<std::string> FlagValue(std::span<const std::string_view> aArguments)
{
    std::optional<std::string> value;
    for (size_t i = 0; i < aArguments.size(); ++i) {
        const std::string_view argument = aArguments[i];
        // The size test must come before the index, which a string_view doesn't check. `--store=`
        // passes with an empty value, and `--storefile` matches neither form.
        if (argument.starts_with(StorePath::kFlag) && argument.size() > StorePath::kFlag.size() &&
            argument[StorePath::kFlag.size()] == '=') {
            value = std::string(argument.substr(StorePath::kFlag.size() + 1));
            continue;
        }
        if (argument != StorePath::kFlag)
            continue;
        if (i + 1 == aArguments.size()) {
            LogConsole::LogError("Command line: --store needs a file path; ignored");
            continue;
        }
        // Takes the next argument whatever it looks like: `--store --store=x` yields the path
        // `--store=x`.
        value = std::string(aArguments[++i]);
    }
    // Checked after the loop, so an empty last flag also discards an earlier good one: `--store a
    // --store=` falls through to the environment.
    if (value && value->empty()) {
        LogConsole::LogError("Command line: --store was given an empty path; ignored");
        value.reset();
    }
    return value;
}

std::optional<std::string> NonEmpty(const StorePath::EnvironmentLookup& aEnvironment, std::string_view aName)
{
    std::optional<std::string> value = aEnvironment(aName);
    if (value && value->empty())
        value.reset();
    return value;
}

} // namespace

std::filesystem::path StorePath::Resolve(std::span<const std::string_view> aArguments,
                                         const EnvironmentLookup& aEnvironment)
{
    if (std::optional<std::string> flag = FlagValue(aArguments))
        return *flag;
    if (std::optional<std::string> variable = NonEmpty(aEnvironment, kEnvironmentVariable))
        return *variable;

    std::filesystem::path dataHome;
    if (std::optional<std::string> xdg = NonEmpty(aEnvironment, "XDG_DATA_HOME")) {
        if (std::filesystem::path(*xdg).is_absolute())
            dataHome = *xdg;
        else
            LogConsole::LogWarning("XDG_DATA_HOME '" + *xdg + "' is not an absolute path; ignored");
    }
    // Still empty when XDG_DATA_HOME was unset, empty or relative.
    if (dataHome.empty()) {
        std::optional<std::string> home = NonEmpty(aEnvironment, "HOME");
        if (!home) {
            LogConsole::LogError("No store location: neither --store, HARVESTLINE_STORE, XDG_DATA_HOME nor HOME is set");
            return {};
        }
        dataHome = std::filesystem::path(*home) / ".local" / "share";
    }
    return dataHome / "harvestline" / "store.sqlite";
}

std::filesystem::path StorePath::Resolve(int aArgc, const char* const* aArgv, const EnvironmentLookup& aEnvironment)
{
    std::vector<std::string_view> arguments;
    // The views point into aArgv; the returned path owns its text.
    for (int i = 1; i < aArgc; ++i)
        arguments.emplace_back(aArgv[i]);
    return Resolve(arguments, aEnvironment);
}

std::optional<std::string> StorePath::SystemEnvironment(std::string_view aName)
{
    // getenv needs a terminated string, which a string_view doesn't promise, hence the temporary
    // copy.
    const char* value = std::getenv(std::string(aName).c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

} // namespace Engine
