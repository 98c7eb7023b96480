/*
 * Converts colours between float channels, 8-bit channels and text, and adjusts brightness and
 * saturation. Float channels become bytes through ToByte, also when they were parsed from text, so
 * clamping and rounding are the same on each path. Brightness and saturation make a round trip
 * through ToHsv and FromHsv, which share one convention: a full turn of hue runs from 0 to 1, not
 * in degrees.
 */
#include "framework/extensions/ColorExtension.h"

#include "framework/extensions/StringExtension.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Kiln::Extensions {
namespace {

uint8_t ToByte(float aChannel) noexcept
{
    // The clamp must come before the cast: 1.2 would give 306, which wraps to 50 in a byte. Halves
    // round up, so 0.5 gives 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(std::clamp(aChannel, 0.0f, 1.0f) * 255.0f));
}

void AppendHexByte(std::string& aText, uint8_t aByte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    aText.push_back(kDigits[aByte >> 4]);
    aText.push_back(kDigits[aByte & 0x0F]);
}

uint8_t HexByteAt(std::string_view aHex, size_t aIndex, std::string_view aWhole)
{
    if (aIndex + 2 > aHex.size())
        throw std::invalid_argument("`" + std::string(aWhole) + "` is too short for a hexadecimal colour.");
    return static_cast<uint8_t>(StringExtension::HexToInt(aHex[aIndex]) * 16 + StringExtension::HexToInt(aHex[aIndex + 1]));
}

/// A float part of the space-separated form; text that does not read counts as 1.
float ReadPart(std::string_view aPart) noexcept
{
    float value = 0.0f;
    const auto result = std::from_chars(aPart.data(), aPart.data() + aPart.size(), value);
    // Leftover characters also count as unreadable: `0.5f` gives 1, not 0.5.
    if (result.ec != std::errc() || result.ptr != aPart.data() + aPart.size())
        return 1.0f;
    return value;
}

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(const Engine::Color& aColor) noexcept
{
    const float maximum = std::max({aColor.r, aColor.g, aColor.b});
    const float minimum = std::min({aColor.r, aColor.g, aColor.b});
    const float delta = maximum - minimum;
    float hue = 0.0f;
    // Each branch measures the hue from the strongest channel's own position: (1, 0.5, 0) gives
    // 0.5 sectors, about 0.083 of a turn. Grey has no delta, so it skips the division by zero and
    // keeps hue 0.
    if (delta > 0.0f) {
        if (maximum == aColor.r)
            hue = std::fmod((aColor.g - aColor.b) / delta, 6.0f);
        else if (maximum == aColor.g)
            hue = (aColor.b - aColor.r) / delta + 2.0f;
        else
            hue = (aColor.r - aColor.g) / delta + 4.0f;
        hue /= 6.0f;
        // Red leaning towards blue comes out negative: (1, 0, 0.5) gives -0.083, which wraps to
        // 0.917.
        if (hue < 0.0f)
            hue += 1.0f;
    }
    return {hue, maximum > 0.0f ? delta / maximum : 0.0f, maximum};
}

Engine::Color FromHsv(Hsv aHsv, float aAlpha) noexcept
{
    const float chroma = aHsv.v * aHsv.s;
    const float sector = aHsv.h * 6.0f;
    // The middle channel before m is added; at sector 0.5 it is half the chroma.
    const float x = chroma * (1.0f - std::fabs(std::fmod(sector, 2.0f) - 1.0f));
    const float m = aHsv.v - chroma;
    float r = 0, g = 0, b = 0;
    // The modulo sends a hue of exactly 1 back to sector 0.
    switch (static_cast<int>(sector) % 6) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
    }
    return {r + m, g + m, b + m, aAlpha};
}

} // namespace

Color32 ColorExtension::ToColor32(const Engine::Color& aColor) noexcept
{
    return {ToByte(aColor.r), ToByte(aColor.g), ToByte(aColor.b), ToByte(aColor.a)};
}

std::string ColorExtension::ToHex(Color32 aColor, bool aIncludeAlpha)
{
    std::string text;
    text.reserve(8);
    AppendHexByte(text, aColor.r);
    AppendHexByte(text, aColor.g);
    AppendHexByte(text, aColor.b);
    if (aIncludeAlpha)
        AppendHexByte(text, aColor.a);
    return text;
}

std::string ColorExtension::ToHex(const Engine::Color& aColor, bool aIncludeAlpha)
{
    return ToHex(ToColor32(aColor), aIncludeAlpha);
}

Color32 ColorExtension::ToColor(std::string_view aHex)
{
    // A `#` anywhere selects the hexadecimal form; text without one is read as floats, even if it
    // holds hexadecimal digits.
    if (aHex.find('#') != std::string_view::npos) {
        std::string digits;
        for (size_t i = 0; i < aHex.size(); ++i) {
            if (aHex[i] == '#')
                continue;
            if (aHex[i] == '0' && i + 1 < aHex.size() && aHex[i + 1] == 'x') {
                ++i;
                continue;
            }
            digits.push_back(aHex[i]);
        }
        // Alpha is read only when exactly eight digits remain; `#FF8000` gives (255, 128, 0, 255).
        const uint8_t alpha = digits.size() == 8 ? HexByteAt(digits, 6, aHex) : 255;
        return {HexByteAt(digits, 0, aHex), HexByteAt(digits, 2, aHex), HexByteAt(digits, 4, aHex), alpha};
    }
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t space = aHex.find(' ', start);
        // Two spaces in a row produce an empty part, which takes a position and reads as 1.
        parts.push_back(aHex.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    if (parts.size() < 4)
        return {0, 0, 0, 0};
    return ToColor32(Engine::Color(ReadPart(parts[0]), ReadPart(parts[1]), ReadPart(parts[2]), ReadPart(parts[3])));
}

void ColorExtension::Set(Engine::Color& aColor, float aRed, float aGreen, float aBlue, float aAlpha) noexcept
{
    aColor = {aRed / 255.0f, aGreen / 255.0f, aBlue / 255.0f, aAlpha / 255.0f};
}

Engine::Color ColorExtension::ChangeBrightness(const Engine::Color& aColor, float aBrightnessFactor,
                                               std::optional<float> aAlpha) noexcept
{
    Hsv hsv = ToHsv(aColor);
    // Hue and saturation stay, so the channels scale together: (0.5, 0.25, 0) at factor 1.5 gives
    // (0.75, 0.375, 0).
    hsv.v = std::clamp(hsv.v * aBrightnessFactor, 0.0f, 1.0f);
    return FromHsv(hsv, aAlpha.value_or(1.0f));
}

Engine::Color ColorExtension::ChangeSaturation(const Engine::Color& aColor, float aSaturationFactor,
                                               std::optional<float> aAlpha) noexcept
{
    Hsv hsv = ToHsv(aColor);
    // The largest channel stays and the others move: (0.5, 0.25, 0) at factor 0.5 gives (0.5,
    // 0.375, 0.25).
    hsv.s = std::clamp(hsv.s * aSaturationFactor, 0.0f, 1.0f);
    return FromHsv(hsv, aAlpha.value_or(1.0f));
}

Engine::Color ColorExtension::SetAlpha(const Engine::Color& aColor, float aAlpha) noexcept
{
    return {aColor.r, aColor.g, aColor.b, aAlpha};
}

} // namespace Kiln::Extensions
