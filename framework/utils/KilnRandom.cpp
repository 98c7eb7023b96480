/*
 * Produces random numbers and identifier texts. The ranges and GetGuid draw from the engine's
 * generator, while GetGuidDefault reads std::random_device instead. RangeAt and GuidFrom hold the
 * arithmetic and take the random values as parameters, so the same input gives the same result.
 */
#include "framework/utils/KilnRandom.h"

#include "platform/core/Random.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

namespace Kiln::Utils {

int KilnRandom::RoundToEven(float aValue) noexcept
{
    // Flooring keeps the fraction non-negative below zero too: -2.5 splits into -3 and 0.5.
    const float lower = std::floor(aValue);
    const float fraction = aValue - lower;
    if (fraction > 0.5f)
        return static_cast<int>(lower) + 1;
    if (fraction < 0.5f)
        return static_cast<int>(lower);
    const int whole = static_cast<int>(lower);
    // Only exact halves get here: 2.5 stays at 2, while -2.5 has the odd floor -3 and goes up to
    // -2.
    return whole % 2 == 0 ? whole : whole + 1;
}

int KilnRandom::RangeAt(int aLower, int aUpper, float aU) noexcept
{
    // For bounds 0 and 3, a draw of 0.5 gives 1.5, which rounds to 2.
    return aLower + RoundToEven(aU * static_cast<float>(aUpper - aLower));
}

int KilnRandom::Range(int aLower, int aUpper) noexcept { return RangeAt(aLower, aUpper, Engine::Random::value()); }

float KilnRandom::Range(float aLower, float aUpper) noexcept
{
    return (aUpper - aLower) * Engine::Random::value() + aLower;
}

float KilnRandom::Range(Engine::Vector2 aValue) noexcept
{
    return aValue.x + (aValue.y - aValue.x) * Engine::Random::value();
}

std::string KilnRandom::GetGuidDefault()
{
    std::random_device device;
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t word = device();
        for (int j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // the standard variant
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes form groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

std::string KilnRandom::GuidFrom(long long aSeconds, float aU1, float aU2)
{
    const auto seconds = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(aSeconds)));
    return std::to_string(seconds) + "-" + std::to_string(RoundToEven(aU1 * 1000000.0f)) + "-" +
           std::to_string(RoundToEven(aU2 * 1000000.0f));
}

std::string KilnRandom::GetGuid()
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Drawn in separate statements because the evaluation order of function arguments is
    // unspecified; this fixes which draw becomes which part.
    const float first = Engine::Random::value();
    const float second = Engine::Random::value();
    return GuidFrom(static_cast<long long>(seconds), first, second);
}

} // namespace Kiln::Utils
