/*
 * Converts numbers, booleans, vectors and colours to and from text. The parsers are lenient and
 * noexcept: text they cannot read gives zero, false or another fallback value, not an error. Real
 * numbers pass through CleanNumber and ParseReal, and vectors are split at spaces and parsed part
 * by part. IsCanonicalInt stands apart as the strict test of whether a text is exactly how an int
 * is written.
 */
#include "framework/json/KilnJSONText.h"

#include "framework/extensions/ColorExtension.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Kiln::Json {
namespace {

bool IsSpace(char aChar) noexcept
{
    return aChar == ' ' || aChar == '\t' || aChar == '\n' || aChar == '\r' || aChar == '\v' || aChar == '\f';
}

std::string_view Trim(std::string_view aText) noexcept
{
    while (!aText.empty() && IsSpace(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsSpace(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

/// Copies aText into aBuffer with "," as ".", the sign kept in front and one "$" dropped;
/// the length written, or 0 when the text cannot be a number.
size_t CleanNumber(std::string_view aText, std::array<char, 64>& aBuffer) noexcept
{
    aText = Trim(aText);
    // The longest text taken is 63 characters; what follows writes at most one character per
    // character read, so the buffer cannot overflow.
    if (aText.empty() || aText.size() >= aBuffer.size())
        return 0;
    size_t length = 0;
    bool isCurrencySeen = false;
    bool isSignSeen = false;
    size_t index = 0;
    // A sign and a currency symbol may lead in either order ("-$5", "$-5").
    for (; index < aText.size(); ++index) {
        const char current = aText[index];
        if ((current == '-' || current == '+') && !isSignSeen) {
            isSignSeen = true;
            // A plus is left out because std::from_chars refuses one in front.
            if (current == '-')
                aBuffer[length++] = '-';
            continue;
        }
        if (current == '$' && !isCurrencySeen) {
            isCurrencySeen = true;
            continue;
        }
        break;
    }
    for (; index < aText.size(); ++index) {
        const char current = aText[index];
        // "1,5" reads as 1.5, but "1,234.5" ends up with two points and ParseReal returns 0.
        aBuffer[length++] = current == ',' ? '.' : current;
    }
    return length;
}

template <typename T>
T ParseReal(std::string_view aText) noexcept
{
    std::array<char, 64> buffer{};
    const size_t length = CleanNumber(aText, buffer);
    if (length == 0)
        return T(0);
    const char* begin = buffer.data();
    const char* end = begin + length;
    // Only digits, one point and an exponent: from_chars alone would also take "inf" and "nan".
    for (const char* at = begin; at != end; ++at) {
        const char current = *at;
        const bool isNumberChar = (current >= '0' && current <= '9') || current == '.' || current == '-' ||
                                  current == '+' || current == 'e' || current == 'E';
        if (!isNumberChar)
            return T(0);
    }
    T value{};
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // Both tests are needed: a value out of range sets ec, while "1.2.3" converts up to its second
    // point and shows in ptr.
    if (result.ec != std::errc() || result.ptr != end)
        return T(0);
    return value;
}

template <typename T>
std::string FromReal(T aValue)
{
    std::array<char, 64> buffer{};
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // value, with a point whatever the locale: 0.1f gives "0.1".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), aValue);
    return std::string(buffer.data(), result.ptr);
}

/// Splits at single spaces into at most aCount parts; the number of parts found.
template <size_t N>
size_t SplitParts(std::string_view aText, std::array<std::string_view, N>& aParts) noexcept
{
    size_t count = 0;
    size_t start = 0;
    while (count < N) {
        // An empty part counts, so "1  2" splits into "1" and "" for N = 2, and text after the
        // last wanted part is ignored.
        const size_t space = aText.find(' ', start);
        aParts[count++] = aText.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    return count;
}

bool IsHexDigit(char aChar) noexcept
{
    return (aChar >= '0' && aChar <= '9') || (aChar >= 'a' && aChar <= 'f') || (aChar >= 'A' && aChar <= 'F');
}

} // namespace

// The whole trimmed text has to be an int: "12.5" and "3000000000" give 0, " +7 " gives 7.
int KilnJSONText::ParseInt(std::string_view aText) noexcept
{
    aText = Trim(aText);
    if (!aText.empty() && aText.front() == '+') {
        aText.remove_prefix(1);
        // With the plus gone, "+-5" would otherwise read as -5.
        if (!aText.empty() && aText.front() == '-')
            return 0;
    }
    if (aText.empty())
        return 0;
    int value = 0;
    const auto result = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    if (result.ec != std::errc() || result.ptr != aText.data() + aText.size())
        return 0;
    return value;
}

float KilnJSONText::ParseFloat(std::string_view aText) noexcept { return ParseReal<float>(aText); }

double KilnJSONText::ParseDouble(std::string_view aText) noexcept { return ParseReal<double>(aText); }

// Ignores ASCII case, so the "True" of FromBool reads back; white space is not trimmed, so " true"
// is false.
bool KilnJSONText::ParseBool(std::string_view aText) noexcept
{
    constexpr std::string_view kTrue = "true";
    if (aText.size() != kTrue.size())
        return false;
    for (size_t index = 0; index < kTrue.size(); ++index) {
        const char lower = static_cast<char>(aText[index] >= 'A' && aText[index] <= 'Z' ? aText[index] + 32 : aText[index]);
        if (lower != kTrue[index])
            return false;
    }
    return true;
}

std::string KilnJSONText::FromInt(int aValue) { return std::to_string(aValue); }

std::string KilnJSONText::FromFloat(float aValue) { return FromReal(aValue); }

std::string KilnJSONText::FromDouble(double aValue) { return FromReal(aValue); }

std::string KilnJSONText::FromBool(bool aValue) { return aValue ? "True" : "False"; }

std::string KilnJSONText::FromVector2(Engine::Vector2 aValue) { return FromFloat(aValue.x) + " " + FromFloat(aValue.y); }

std::string KilnJSONText::FromVector3(Engine::Vector3 aValue)
{
    return FromFloat(aValue.x) + " " + FromFloat(aValue.y) + " " + FromFloat(aValue.z);
}

std::string KilnJSONText::FromQuaternion(Engine::Quaternion aValue)
{
    return FromFloat(aValue.x) + " " + FromFloat(aValue.y) + " " + FromFloat(aValue.z) + " " + FromFloat(aValue.w);
}

std::string KilnJSONText::FromColor(const Engine::Color& aValue)
{
    return Extensions::ColorExtension::ToHex(aValue, true);
}

Engine::Vector2 KilnJSONText::ParseVector2(std::string_view aText) noexcept
{
    std::array<std::string_view, 2> parts;
    // Fewer than two parts give the default vector instead of a half-filled one. A part that is no
    // number falls back to 0 by itself, so "1 x" gives (1, 0).
    if (SplitParts(aText, parts) < parts.size())
        return {};
    return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

Engine::Vector3 KilnJSONText::ParseVector3(std::string_view aText) noexcept
{
    std::array<std::string_view, 3> parts;
    if (SplitParts(aText, parts) < parts.size())
        return {};
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

Engine::Quaternion KilnJSONText::ParseQuaternion(std::string_view aText) noexcept
{
    std::array<std::string_view, 4> parts;
    Engine::Quaternion rotation;
    // Too few parts leave the rotation as its default constructor made it.
    if (SplitParts(aText, parts) < parts.size())
        return rotation;
    rotation.x = ParseFloat(parts[0]);
    rotation.y = ParseFloat(parts[1]);
    rotation.z = ParseFloat(parts[2]);
    rotation.w = ParseFloat(parts[3]);
    return rotation;
}

Engine::Color KilnJSONText::ParseColor(std::string_view aText) noexcept
{
    std::string hex;
    // Six or eight hexadecimal digits count as bare: "FF8800" goes on as "#FF8800", other text
    // reaches ToColor unchanged.
    bool isBareHex = (aText.size() == 6 || aText.size() == 8);
    for (const char current : aText)
        isBareHex = isBareHex && IsHexDigit(current);
    // The writer leaves the "#" out, while the colour reader takes hexadecimal only after one.
    if (isBareHex)
        hex = "#" + std::string(aText);
    try {
        const Extensions::Color32 color = Extensions::ColorExtension::ToColor(isBareHex ? std::string_view(hex) : aText);
        // Scales the channels from 0-255 to 0-1: 255 becomes 1 and 51 becomes 0.2.
        return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    } catch (const std::exception&) {
        // The method is noexcept, so an exception from ToColor that got out would end the program.
        return Engine::Color::clear();
    }
}

// True for a text that FromInt could have written, so turning it into an int and back changes
// nothing. "7" and "-2147483648" pass; "+7", "007", "-0" and "2147483648" do not.
bool KilnJSONText::IsCanonicalInt(std::string_view aText) noexcept
{
    std::string_view digits = aText;
    const bool isNegative = !digits.empty() && digits.front() == '-';
    if (isNegative)
        digits.remove_prefix(1);
    // Ten digits are enough for an int and keep value below 10^10, far inside int64_t.
    if (digits.empty() || digits.size() > 10)
        return false;
    if (digits.front() == '0' && (digits.size() > 1 || isNegative))
        return false;
    int64_t value = 0;
    for (const char current : digits) {
        if (current < '0' || current > '9')
            return false;
        value = value * 10 + (current - '0');
    }
    if (isNegative)
        value = -value;
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

} // namespace Kiln::Json
