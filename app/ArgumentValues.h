#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Values of command-line options, shared by the game's and the simulator's parsers.
namespace ArgumentValues {

[[nodiscard]] inline std::string Quoted(std::string_view aText) { return "\"" + std::string(aText) + "\""; }

/// Whole decimal numbers only: no sign, spaces or trailing characters.
template <typename T>
[[nodiscard]] bool ParseWhole(std::string_view aText, T& aValue)
{
    if (aText.empty() || aText.front() < '0' || aText.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aValue);
    return error == std::errc() && end == aText.data() + aText.size();
}

/// A finite decimal number, nothing around it.
[[nodiscard]] inline bool ParseNumber(std::string_view aText, float& aValue)
{
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aValue);
    return !aText.empty() && error == std::errc() && end == aText.data() + aText.size() && std::isfinite(aValue);
}

/// Records the first bad argument of a parse: aResult (with `exitCode` and `error`) ends
/// with code 2 and one line "<program>: <message>"; later failures leave it as it is.
template <typename Result>
void FailOnce(Result& aResult, std::string_view aProgram, std::string aMessage)
{
    if (aResult.exitCode)
        return;
    aResult.error = std::string(aProgram) + ": " + std::move(aMessage) + "\n";
    aResult.exitCode = 2;
}

/// The arguments after the program's name.
[[nodiscard]] inline std::vector<std::string_view> AfterProgramName(int aArgc, const char* const* aArgv)
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < aArgc; ++i)
        arguments.emplace_back(aArgv[i]);
    return arguments;
}

} // namespace ArgumentValues
