#include "framework/json/KilnJSONBase64.h"

#include <array>

namespace Kiln::Json {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable()
{
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int index = 0; index < 64; ++index)
        table[static_cast<uint8_t>(kAlphabet[index])] = static_cast<int8_t>(index);
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

} // namespace

std::string KilnJSONBase64::Encode(std::span<const uint8_t> aBytes)
{
    std::string text;
    text.reserve((aBytes.size() + 2) / 3 * 4);
    size_t index = 0;
    for (; index + 3 <= aBytes.size(); index += 3) {
        const uint32_t group = (aBytes[index] << 16) | (aBytes[index + 1] << 8) | aBytes[index + 2];
        text.push_back(kAlphabet[(group >> 18) & 63]);
        text.push_back(kAlphabet[(group >> 12) & 63]);
        text.push_back(kAlphabet[(group >> 6) & 63]);
        text.push_back(kAlphabet[group & 63]);
    }
    const size_t rest = aBytes.size() - index;
    if (rest == 0)
        return text;
    const uint32_t group = (aBytes[index] << 16) | (rest == 2 ? aBytes[index + 1] << 8 : 0);
    text.push_back(kAlphabet[(group >> 18) & 63]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    text.push_back('=');
    return text;
}

std::optional<std::vector<uint8_t>> KilnJSONBase64::Decode(std::string_view aText)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(aText.size() / 4 * 3);
    uint32_t group = 0;
    int bits = 0;
    bool isPaddingSeen = false;
    for (const char current : aText) {
        if (current == ' ' || current == '\n' || current == '\r' || current == '\t')
            continue;
        if (current == '=') {
            isPaddingSeen = true;
            continue;
        }
        const int8_t value = kDecode[static_cast<uint8_t>(current)];
        if (value < 0 || isPaddingSeen)
            return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    // A lone sixth of a byte left over is no Base64.
    if (bits >= 6)
        return std::nullopt;
    return bytes;
}

} // namespace Kiln::Json
