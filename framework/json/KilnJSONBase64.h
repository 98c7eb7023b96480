#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln::Json {

/// Standard Base64 (RFC 4648, "+" and "/", "=" padding) for the stream form.
class KilnJSONBase64 {
public:
    [[nodiscard]] static std::string Encode(std::span<const uint8_t> aBytes);
    /// The bytes, or nothing when aText is not Base64. White space is skipped; padding is
    /// optional.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> Decode(std::string_view aText);
};

} // namespace Kiln::Json
