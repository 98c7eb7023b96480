/*
 * Decodes little-endian numbers and length-prefixed strings from a byte span: a read calls Require
 * before touching the bytes and moves _position only afterwards, so a short input throws instead
 * of reading past the end.
 */
#include "framework/json/KilnJSONStreamReader.h"

#include "framework/json/KilnJSONException.h"

#include <bit>

namespace Kiln::Json {

void KilnJSONStreamReader::Require(size_t aByteCount) const
{
    // Compared with what is left, not by adding to _position, so a huge length cannot wrap around.
    if (aByteCount > Remaining())
        throw KilnJSONException("KilnJSON Deserialize: Unexpected end of stream.", _position);
}

uint64_t KilnJSONStreamReader::ReadLittleEndian(size_t aByteCount)
{
    Require(aByteCount);
    uint64_t value = 0;
    for (size_t index = 0; index < aByteCount; ++index)
        value |= static_cast<uint64_t>(_bytes[_position + index]) << (8 * index);
    _position += aByteCount;
    return value;
}

uint8_t KilnJSONStreamReader::ReadByte() { return static_cast<uint8_t>(ReadLittleEndian(1)); }

int32_t KilnJSONStreamReader::ReadInt32() { return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(4))); }

float KilnJSONStreamReader::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(4))); }

double KilnJSONStreamReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }

std::string KilnJSONStreamReader::ReadString()
{
    const size_t start = _position;
    uint64_t length = 0;
    // At most five bytes of length, as for a 32-bit count.
    for (int shift = 0;; shift += 7) {
        // Shifts 0 to 28 are five parts of seven bits, low part first; a fifth part with its top
        // bit set leads here. AC 02 gives 0x2C + (2 << 7) = 300.
        if (shift > 28)
            throw KilnJSONException("KilnJSON Deserialize: Bad string length.", start);
        const uint8_t part = ReadByte();
        length |= static_cast<uint64_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0)
            break;
    }
    Require(length);
    std::string value(reinterpret_cast<const char*>(_bytes.data() + _position), length);
    _position += length;
    return value;
}

} // namespace Kiln::Json
