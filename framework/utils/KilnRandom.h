#pragma once

#include "platform/math/Vector2.h"

#include <string>

namespace Kiln::Utils {

/// Random values drawn from the engine's one seeded generator, so seeded runs repeat.
/// "u" is one uniform value in [0, 1], both ends possible; every call draws a new one.
class KilnRandom {
public:
    /// aLower + round(u * (aUpper - aLower)), halves to even: both bounds possible, each
    /// about half as often as an inner value.
    [[nodiscard]] static int Range(int aLower, int aUpper) noexcept;
    /// (aUpper - aLower) * u + aLower.
    [[nodiscard]] static float Range(float aLower, float aUpper) noexcept;
    /// aValue.x + (aValue.y - aValue.x) * u: a float between the vector's two components.
    [[nodiscard]] static float Range(Engine::Vector2 aValue) noexcept;
    /// The integer Range for a given u.
    [[nodiscard]] static int RangeAt(int aLower, int aUpper, float aU) noexcept;

    /// A new random 128-bit identifier, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case
    /// hexadecimal. Drawn from the system's entropy source, not the seeded generator, so
    /// identifiers differ between seeded runs and the game's sequence is left alone.
    [[nodiscard]] static std::string GetGuidDefault();
    /// "S-R1-R2": S the whole seconds since 1970 (wrapped to a signed 32-bit value), R1 and
    /// R2 each round(u * 1000000).
    [[nodiscard]] static std::string GetGuid();
    /// The GetGuid text for given parts.
    [[nodiscard]] static std::string GuidFrom(long long aSeconds, float aU1, float aU2);

    /// aValue rounded to the nearest integer, halves to the even one.
    [[nodiscard]] static int RoundToEven(float aValue) noexcept;
};

} // namespace Kiln::Utils
