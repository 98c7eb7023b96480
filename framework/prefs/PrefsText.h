#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln::Prefs {

/// The text forms of KilnPlayerPrefs and their parsers. Floats are written with up to 7
/// significant digits, "." as the decimal separator and never with an exponent (the
/// parser accepts none), so every finite float written reads back.
class PrefsText {
public:
    PrefsText() = delete;

    [[nodiscard]] static std::string FloatToStr(float aValue);
    /// "x y".
    [[nodiscard]] static std::string Vec2ToStr(Engine::Vector2 aValue);
    /// "x y z".
    [[nodiscard]] static std::string Vec3ToStr(Engine::Vector3 aValue);
    /// "x y z w".
    [[nodiscard]] static std::string QuatToStr(Engine::Quaternion aValue);
    /// Six uppercase hexadecimal digits RRGGBB: each channel clamped to 0..1, times 255,
    /// rounded; no alpha, no "#".
    [[nodiscard]] static std::string ColorToStr(Engine::Color aValue);
    /// The elements in decimal, separated by single spaces; "" when empty.
    [[nodiscard]] static std::string IntsToStr(const std::vector<int32_t>& aValue);
    [[nodiscard]] static std::string FloatsToStr(const std::vector<float>& aValue);
    /// The elements joined by "|".
    [[nodiscard]] static std::string StringsToStr(const std::vector<std::string>& aValue);

    /// The text split at single spaces, the first 2 parts through ParseFloat; the zero
    /// vector when there are fewer parts.
    [[nodiscard]] static Engine::Vector2 StrToVec2(std::string_view aValue);
    [[nodiscard]] static Engine::Vector3 StrToVec3(std::string_view aValue);
    /// The identity rotation when there are fewer than 4 parts.
    [[nodiscard]] static Engine::Quaternion StrToQuat(std::string_view aValue);
    /// RRGGBB or #RRGGBB (alpha 1); nothing for other text.
    [[nodiscard]] static std::optional<Engine::Color> StrToColor(std::string_view aValue);

    /// Every "," becomes "."; then the rules of the "en-US" number format: white space
    /// around, a sign before or after, one decimal point, a "$" before or after, digits;
    /// no exponent. 0 when the text does not parse.
    [[nodiscard]] static float ParseFloat(std::string_view aValue);
    [[nodiscard]] static double ParseDouble(std::string_view aValue);
    /// The same rules; nothing when the text does not parse.
    [[nodiscard]] static std::optional<double> TryParseDouble(std::string_view aValue);

    /// The parts between single spaces (two spaces in a row give an empty part).
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view aValue, char aSeparator);
    /// The number of parts of aValue split at single spaces.
    [[nodiscard]] static size_t CountParts(std::string_view aValue);
};

} // namespace Kiln::Prefs
