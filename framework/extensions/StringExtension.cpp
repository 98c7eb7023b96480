#include "framework/extensions/StringExtension.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace Kiln::Extensions {
namespace {

bool IsWhiteSpace(char aCharacter) noexcept { return std::isspace(static_cast<unsigned char>(aCharacter)) != 0; }

std::string& NicifyBuilder()
{
    static std::string builder;
    return builder;
}

float PairAt(std::string_view aHex, size_t aIndex)
{
    return static_cast<float>(StringExtension::HexToInt(aHex[aIndex]) * 16 + StringExtension::HexToInt(aHex[aIndex + 1])) /
           255.0f;
}

float DoubledAt(std::string_view aHex, size_t aIndex)
{
    return static_cast<float>(StringExtension::HexToInt(aHex[aIndex]) * 17) / 255.0f;
}

} // namespace

bool StringExtension::IsNullOrEmpty(const char* aStr, bool aTrimSpaces) noexcept
{
    return aStr == nullptr || IsNullOrEmpty(std::string_view(aStr), aTrimSpaces);
}

bool StringExtension::IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces) noexcept
{
    if (!aTrimSpaces)
        return aStr.empty();
    for (const char character : aStr)
        if (!IsWhiteSpace(character))
            return false;
    return true;
}

int StringExtension::HexToInt(char aHexValue)
{
    if (aHexValue >= '0' && aHexValue <= '9')
        return aHexValue - '0';
    if (aHexValue >= 'a' && aHexValue <= 'f')
        return aHexValue - 'a' + 10;
    if (aHexValue >= 'A' && aHexValue <= 'F')
        return aHexValue - 'A' + 10;
    throw std::invalid_argument("`" + std::string(1, aHexValue) + "` is not a hexadecimal digit.");
}

Engine::Color StringExtension::HexToColor(std::string_view aHex)
{
    const std::string_view whole = aHex;
    if (!aHex.empty() && aHex.front() == '#')
        aHex.remove_prefix(1);
    if (aHex.size() < 3)
        throw std::invalid_argument("`" + std::string(whole) + "` is too short for a hexadecimal colour.");
    if (aHex.size() >= 6)
        return {PairAt(aHex, 0), PairAt(aHex, 2), PairAt(aHex, 4), aHex.size() == 8 ? PairAt(aHex, 6) : 1.0f};
    return {DoubledAt(aHex, 0), DoubledAt(aHex, 1), DoubledAt(aHex, 2), aHex.size() == 4 ? DoubledAt(aHex, 3) : 1.0f};
}

std::string StringExtension::Nicify(std::string_view aStr)
{
    if (aStr.empty())
        return {};
    std::string& builder = NicifyBuilder();
    builder.clear();
    builder.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(aStr[0]))));
    for (size_t i = 1; i < aStr.size(); ++i) {
        const char character = aStr[i];
        const char previous = aStr[i - 1];
        if (character == ' ' || character == '_') {
            builder.push_back(' ');
            continue;
        }
        const bool isUpper = std::isupper(static_cast<unsigned char>(character)) != 0;
        const bool isDigit = std::isdigit(static_cast<unsigned char>(character)) != 0;
        const bool previousIsBreak = previous == '_' || previous == ' ';
        const bool previousIsDigit = std::isdigit(static_cast<unsigned char>(previous)) != 0;
        if ((isUpper && !previousIsBreak) || (isDigit && !previousIsBreak && !previousIsDigit))
            builder.push_back(' ');
        builder.push_back(character);
    }
    std::string result = builder;
    builder.clear();
    return result;
}

float StringExtension::ToFloat(std::string_view aStr, float aDefaultValue) noexcept
{
    if (aStr.empty())
        return aDefaultValue;
    int points = 0;
    int digits = 0;
    for (const char character : aStr) {
        if (character == '.')
            ++points;
        else if (character >= '0' && character <= '9')
            ++digits;
        else
            return 0.0f;
    }
    if (points > 1 || digits == 0)
        return 0.0f;
    float value = 0.0f;
    const auto result = std::from_chars(aStr.data(), aStr.data() + aStr.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != aStr.data() + aStr.size())
        return 0.0f;
    return value;
}

std::string StringExtension::Parent(std::string_view aDir)
{
    if (aDir.size() <= 1)
        return std::string(aDir);
    const char separator = aDir.find('/') != std::string_view::npos ? '/' : '\\';
    size_t index = aDir.rfind(separator);
    if (index == std::string_view::npos)
        return std::string(aDir);
    if (index == aDir.size() - 1) {
        if (index == 0)
            return std::string(aDir);
        index = aDir.rfind(separator, index - 1);
        if (index == std::string_view::npos)
            return std::string(aDir);
        return std::string(aDir.substr(0, index + 1));
    }
    return std::string(aDir.substr(0, index));
}

int StringExtension::LastIndexOfAnySlash(std::string_view aStr) noexcept
{
    size_t index = aStr.rfind('/');
    if (index == std::string_view::npos)
        index = aStr.rfind('\\');
    return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

std::string StringExtension::FileOrDirectoryName(std::string_view aPath)
{
    if (aPath.size() < 2)
        return std::string(aPath);
    int slash = LastIndexOfAnySlash(aPath);
    const size_t dot = aPath.rfind('.');
    if (dot != std::string_view::npos && static_cast<int>(dot) > slash)
        aPath = aPath.substr(0, dot);
    if (slash >= 0 && aPath.size() == static_cast<size_t>(slash) + 1) {
        aPath = aPath.substr(0, static_cast<size_t>(slash));
        slash = LastIndexOfAnySlash(aPath);
    }
    if (slash < 0)
        return std::string(aPath);
    return std::string(aPath.substr(static_cast<size_t>(slash) + 1));
}

} // namespace Kiln::Extensions
