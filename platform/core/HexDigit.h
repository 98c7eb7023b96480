#pragma once

namespace Engine {

/// The value of one hexadecimal digit (either case), or -1 for any other character.
[[nodiscard]] constexpr int HexDigitValue(char aCharacter) noexcept
{
    if (aCharacter >= '0' && aCharacter <= '9')
        return aCharacter - '0';
    if (aCharacter >= 'a' && aCharacter <= 'f')
        return aCharacter - 'a' + 10;
    if (aCharacter >= 'A' && aCharacter <= 'F')
        return aCharacter - 'A' + 10;
    return -1;
}

} // namespace Engine
