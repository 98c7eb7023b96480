/*
 * Appends numbers byte by byte, lowest first and so independent of the machine's byte order, and
 * strings behind their length.
 */
#include "framework/json/KilnJSONStreamWriter.h"

#include <bit>

namespace Kiln::Json {

void KilnJSONStreamWriter::WriteLittleEndian(uint64_t aValue, int aByteCount)
{
    for (int index = 0; index < aByteCount; ++index)
        _bytes.push_back(static_cast<uint8_t>(aValue >> (8 * index)));
}

void KilnJSONStreamWriter::WriteInt32(int32_t aValue) { WriteLittleEndian(static_cast<uint32_t>(aValue), 4); }

void KilnJSONStreamWriter::WriteFloat(float aValue) { WriteLittleEndian(std::bit_cast<uint32_t>(aValue), 4); }

void KilnJSONStreamWriter::WriteDouble(double aValue) { WriteLittleEndian(std::bit_cast<uint64_t>(aValue), 8); }

void KilnJSONStreamWriter::WriteString(std::string_view aValue)
{
    uint64_t length = aValue.size();
    // Seven bits go out at a time, low ones first, with the top bit saying that more follow: 300
    // becomes AC, then 300 >> 7 = 2 as 02.
    while (length >= 0x80) {
        _bytes.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<uint8_t>(length));
    _bytes.insert(_bytes.end(), aValue.begin(), aValue.end());
}

} // namespace Kiln::Json
