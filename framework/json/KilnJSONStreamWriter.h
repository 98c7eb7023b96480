#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Kiln::Json {

/// Appends the stream form's primitives to a byte buffer, little-endian. Strings are their
/// UTF-8 byte count in the 7-bit variable-length encoding followed by the bytes.
class KilnJSONStreamWriter {
public:
    void WriteByte(uint8_t aValue) { _bytes.push_back(aValue); }
    void WriteInt32(int32_t aValue);
    void WriteFloat(float aValue);
    void WriteDouble(double aValue);
    void WriteString(std::string_view aValue);

    [[nodiscard]] const std::vector<uint8_t>& Bytes() const noexcept { return _bytes; }
    [[nodiscard]] std::vector<uint8_t> TakeBytes() noexcept { return std::move(_bytes); }

private:
    void WriteLittleEndian(uint64_t aValue, int aByteCount);

    std::vector<uint8_t> _bytes;
};

} // namespace Kiln::Json
