#pragma once

#include <cstdint>
#include <string>

namespace Kiln::Json {

/// The first byte of every item in the stream form.
enum class KilnJSONBinaryTag : uint8_t {
    Array = 1,
    Object = 2,
    Value = 3,
    IntValue = 4,
    DoubleValue = 5,
    BoolValue = 6,
    FloatValue = 7,
};

/// The tag's name, or its number when it has none.
[[nodiscard]] inline std::string KilnJSONBinaryTagName(uint8_t aTag)
{
    switch (static_cast<KilnJSONBinaryTag>(aTag)) {
    case KilnJSONBinaryTag::Array: return "Array";
    case KilnJSONBinaryTag::Object: return "Object";
    case KilnJSONBinaryTag::Value: return "Value";
    case KilnJSONBinaryTag::IntValue: return "IntValue";
    case KilnJSONBinaryTag::DoubleValue: return "DoubleValue";
    case KilnJSONBinaryTag::BoolValue: return "BoolValue";
    case KilnJSONBinaryTag::FloatValue: return "FloatValue";
    }
    return std::to_string(aTag);
}

} // namespace Kiln::Json
