#pragma once

#include "platform/math/Color.h"

#include <string>
#include <string_view>

namespace Kiln::Extensions {

/// Text helpers. Nicify shares one text buffer between calls: main thread only.
class StringExtension {
public:
    /// True for no text (null) or empty text; with aTrimSpaces, also for white space only.
    [[nodiscard]] static bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces = false) noexcept;
    [[nodiscard]] static bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces = false) noexcept;
    /// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" ("#" optional) as a float colour. Throws
    /// std::invalid_argument for a character that is not a hexadecimal digit or text too short.
    [[nodiscard]] static Engine::Color HexToColor(std::string_view aHex);
    /// The value 0..15 of one hexadecimal digit; throws std::invalid_argument for another character.
    [[nodiscard]] static int HexToInt(char aHexValue);
    /// "myValue_2x" -> "My Value 2x": words split at capitals, underscores and digit runs.
    [[nodiscard]] static std::string Nicify(std::string_view aStr);
    /// aDefaultValue for empty text; digits with at most one decimal point read as a number
    /// (no sign, exponent or spaces); any other text gives 0.
    [[nodiscard]] static float ToFloat(std::string_view aStr, float aDefaultValue) noexcept;
    /// "a/b/c" -> "a/b", "a/b/c/" -> "a/b/"; "\\" when the text has no "/".
    [[nodiscard]] static std::string Parent(std::string_view aDir);
    /// The last path part without its extension: "a/b/c.txt" -> "c", "a/b/" -> "b".
    [[nodiscard]] static std::string FileOrDirectoryName(std::string_view aPath);
    /// Index of the last "/", or else of the last "\\", or -1.
    [[nodiscard]] static int LastIndexOfAnySlash(std::string_view aStr) noexcept;
};

} // namespace Kiln::Extensions
