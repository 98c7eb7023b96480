#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Kiln::Json {

/// Reads the stream form's primitives from borrowed bytes (they must outlive the reader).
/// Reading past the end, or a string length that runs past it, throws KilnJSONException
/// with the byte offset; nothing reads outside the bytes.
class KilnJSONStreamReader {
public:
    explicit KilnJSONStreamReader(std::span<const uint8_t> aBytes) noexcept : _bytes(aBytes) {}

    uint8_t ReadByte();
    int32_t ReadInt32();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();

    [[nodiscard]] size_t Position() const noexcept { return _position; }
    [[nodiscard]] size_t Remaining() const noexcept { return _bytes.size() - _position; }

private:
    uint64_t ReadLittleEndian(size_t aByteCount);
    void Require(size_t aByteCount) const;

    std::span<const uint8_t> _bytes;
    size_t _position = 0;
};

} // namespace Kiln::Json
