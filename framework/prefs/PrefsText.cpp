/*
 * Converts floats, vectors, rotations, colours and lists to the text kept in the preferences, and
 * parses that text again. The writers for vectors, rotations and float lists build on FloatToStr,
 * and their separators are the ones Split is later given. On the way back, Split cuts the text and
 * each number passes through TryParseDouble, which alone decides what counts as a number;
 * ParseDouble and ParseFloat turn its refusal into 0. The functions keep no state between calls.
 */
#include "framework/prefs/PrefsText.h"
#include "platform/core/HexDigit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Kiln::Prefs {
namespace {

constexpr int SignificantDigits = 7;

/// Drops trailing zeros of a fixed-point text, and the point when nothing follows it.
void TrimFraction(std::string& aText)
{
    // Without a point the zeros belong to the whole number: "100" would shrink to "1".
    if (aText.find('.') == std::string::npos)
        return;
    while (!aText.empty() && aText.back() == '0')
        aText.pop_back();
    if (!aText.empty() && aText.back() == '.')
        aText.pop_back();
}

bool IsSpace(char aCharacter) { return aCharacter == ' ' || aCharacter == '\t' || aCharacter == '\n' || aCharacter == '\r'; }

std::string_view Trim(std::string_view aText)
{
    while (!aText.empty() && IsSpace(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsSpace(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

// Does no range check, so callers compare the part count first. A part that is no number gives 0.
float Part(const std::vector<std::string_view>& aParts, size_t aIndex) { return PrefsText::ParseFloat(aParts[aIndex]); }

} // namespace

std::string PrefsText::FloatToStr(float aValue)
{
    // Infinity and NaN have no form the parser accepts, so they are stored as 0.
    if (!std::isfinite(aValue))
        return "0";
    // The logarithm below has no finite result for zero; negative zero is caught here as well.
    if (aValue == 0.0f)
        return "0";
    const double value = aValue;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // The decimals fill up to 7 significant digits. For 1234.5 the exponent is 3, leaving 3
    // decimals: "1234.500", trimmed to "1234.5". For 0.1 the exponent is -1, so 7 decimals are
    // printed.
    const int decimals = std::max(0, SignificantDigits - 1 - exponent);
    // Holds the longest cases: about 39 digits for the largest float, and 51 decimals for the
    // smallest one, plus sign, point and terminator.
    char buffer[64];
    if (decimals == 0) {
        // Past 7 digits the value is rounded to 7 significant digits and written whole.
        const double scale = std::pow(10.0, exponent - (SignificantDigits - 1));
        // For 123456792 the exponent is 8 and the scale 100, so 1234567.92 rounds to 1234568 and
        // is written as "123456800".
        std::snprintf(buffer, sizeof(buffer), "%.0f", std::round(value / scale) * scale);
        return buffer;
    }
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
    std::string text(buffer);
    TrimFraction(text);
    if (text == "-0")
        return "0";
    return text;
}

std::string PrefsText::Vec2ToStr(Engine::Vector2 aValue) { return FloatToStr(aValue.x) + " " + FloatToStr(aValue.y); }

std::string PrefsText::Vec3ToStr(Engine::Vector3 aValue)
{
    return FloatToStr(aValue.x) + " " + FloatToStr(aValue.y) + " " + FloatToStr(aValue.z);
}

std::string PrefsText::QuatToStr(Engine::Quaternion aValue)
{
    return FloatToStr(aValue.x) + " " + FloatToStr(aValue.y) + " " + FloatToStr(aValue.z) + " " + FloatToStr(aValue.w);
}

std::string PrefsText::ColorToStr(Engine::Color aValue)
{
    const auto channel = [](float aChannel) {
        // Clamping keeps each channel within two hex digits, so the text always fits the buffer.
        // 0.5 becomes 127.5, rounds to 128 and is written as "80".
        return static_cast<int>(std::lround(std::clamp(aChannel, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X", channel(aValue.r), channel(aValue.g), channel(aValue.b));
    return buffer;
}

std::string PrefsText::IntsToStr(const std::vector<int32_t>& aValue)
{
    std::string text;
    for (size_t i = 0; i < aValue.size(); ++i) {
        // The space goes between elements only; a trailing one would be read back as an extra
        // empty part.
        if (i > 0)
            text += ' ';
        text += std::to_string(aValue[i]);
    }
    return text;
}

std::string PrefsText::FloatsToStr(const std::vector<float>& aValue)
{
    std::string text;
    for (size_t i = 0; i < aValue.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += FloatToStr(aValue[i]);
    }
    return text;
}

std::string PrefsText::StringsToStr(const std::vector<std::string>& aValue)
{
    std::string text;
    for (size_t i = 0; i < aValue.size(); ++i) {
        if (i > 0)
            text += '|';
        // Elements are copied without escaping, so a "|" inside one acts as a separator on
        // reading.
        text += aValue[i];
    }
    return text;
}

std::vector<std::string_view> PrefsText::Split(std::string_view aValue, char aSeparator)
{
    // The parts are views into the caller's text, which must outlive them.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = aValue.find(aSeparator, start);
        if (end == std::string_view::npos) {
            // The rest after the last separator is added even when empty, so n separators give n +
            // 1 parts and an empty text gives one.
            parts.push_back(aValue.substr(start));
            return parts;
        }
        parts.push_back(aValue.substr(start, end - start));
        start = end + 1;
    }
}

size_t PrefsText::CountParts(std::string_view aValue) { return Split(aValue, ' ').size(); }

Engine::Vector2 PrefsText::StrToVec2(std::string_view aValue)
{
    const auto parts = Split(aValue, ' ');
    // Guards the indexing below. Surplus parts are ignored.
    if (parts.size() < 2)
        return Engine::Vector2::zero();
    return {Part(parts, 0), Part(parts, 1)};
}

Engine::Vector3 PrefsText::StrToVec3(std::string_view aValue)
{
    const auto parts = Split(aValue, ' ');
    if (parts.size() < 3)
        return Engine::Vector3::zero();
    return {Part(parts, 0), Part(parts, 1), Part(parts, 2)};
}

Engine::Quaternion PrefsText::StrToQuat(std::string_view aValue)
{
    const auto parts = Split(aValue, ' ');
    if (parts.size() < 4)
        return Engine::Quaternion::identity();
    return {Part(parts, 0), Part(parts, 1), Part(parts, 2), Part(parts, 3)};
}

std::optional<Engine::Color> PrefsText::StrToColor(std::string_view aValue)
{
    if (!aValue.empty() && aValue.front() == '#')
        aValue.remove_prefix(1);
    // Counted after one "#" is dropped, so short forms and forms with alpha digits are refused.
    if (aValue.size() != 6)
        return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = Engine::HexDigitValue(aValue[static_cast<size_t>(i) * 2]);
        const int low = Engine::HexDigitValue(aValue[static_cast<size_t>(i) * 2 + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, giving 128 / 255, about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Engine::Color(channels[0], channels[1], channels[2], 1.0f);
}

std::optional<double> PrefsText::TryParseDouble(std::string_view aValue)
{
    std::string text(Trim(aValue));
    // Works on a copy since the input is a read-only view. "1,5" reads as 1.5, but "1,234.5" ends
    // up with two points and is refused below.
    std::replace(text.begin(), text.end(), ',', '.');
    bool isNegative = false;
    bool hasSign = false;
    bool hasCurrency = false;
    std::string_view rest = text;
    // A sign and a currency symbol may each stand once before or after the number.
    for (bool isFront : {true, false}) {
        // Two rounds per side allow a sign and a "$" in either order. The flags are shared by both
        // sides, so "5-" gives -5, while in "-5-" the second sign stays and fails the digit check.
        for (int round = 0; round < 2 && !rest.empty(); ++round) {
            const char edge = isFront ? rest.front() : rest.back();
            if ((edge == '-' || edge == '+') && !hasSign) {
                hasSign = true;
                isNegative = edge == '-';
            } else if (edge == '$' && !hasCurrency) {
                hasCurrency = true;
            } else {
                break;
            }
            if (isFront)
                rest.remove_prefix(1);
            else
                rest.remove_suffix(1);
            rest = Trim(rest);
        }
    }
    if (rest.empty())
        return std::nullopt;
    bool hasDigit = false;
    bool hasPoint = false;
    // Leaves only digits and one point for from_chars, which would otherwise also take words such
    // as "inf" or "nan".
    for (char character : rest) {
        if (character >= '0' && character <= '9') {
            hasDigit = true;
        } else if (character == '.' && !hasPoint) {
            hasPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone point.
    if (!hasDigit)
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::fixed);
    // A number outside the range of double ends here as well.
    if (error != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;
    return isNegative ? -value : value;
}

double PrefsText::ParseDouble(std::string_view aValue) { return TryParseDouble(aValue).value_or(0.0); }

float PrefsText::ParseFloat(std::string_view aValue) { return static_cast<float>(ParseDouble(aValue)); }

} // namespace Kiln::Prefs
