#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

} // namespace ArgumentValues
