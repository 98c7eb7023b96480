#include "framework/json/KilnJSONData.h"

#include "framework/json/KilnJSONBinaryTag.h"
#include "framework/json/KilnJSONStreamWriter.h"
#include "framework/json/KilnJSONText.h"

namespace Kiln::Json {

void KilnJSONData::AppendText(std::string& aOut)
{
    if (KilnJSONText::IsCanonicalInt(_value)) {
        aOut += _value;
        return;
    }
    aOut.push_back('"');
    AppendEscaped(aOut, _value);
    aOut.push_back('"');
}

void KilnJSONData::AppendExport(std::string& aOut, std::string&) { AppendText(aOut); }

void KilnJSONData::Serialize(KilnJSONStreamWriter& aWriter)
{
    if (KilnJSONText::IsCanonicalInt(_value)) {
        aWriter.WriteByte(static_cast<uint8_t>(KilnJSONBinaryTag::IntValue));
        aWriter.WriteInt32(KilnJSONText::ParseInt(_value));
        return;
    }
    const float asFloat = KilnJSONText::ParseFloat(_value);
    if (KilnJSONText::FromFloat(asFloat) == _value) {
        aWriter.WriteByte(static_cast<uint8_t>(KilnJSONBinaryTag::FloatValue));
        aWriter.WriteFloat(asFloat);
        return;
    }
    const double asDouble = KilnJSONText::ParseDouble(_value);
    if (KilnJSONText::FromDouble(asDouble) == _value) {
        aWriter.WriteByte(static_cast<uint8_t>(KilnJSONBinaryTag::DoubleValue));
        aWriter.WriteDouble(asDouble);
        return;
    }
    if (_value == "True" || _value == "False") {
        aWriter.WriteByte(static_cast<uint8_t>(KilnJSONBinaryTag::BoolValue));
        aWriter.WriteByte(_value == "True" ? 1 : 0);
        return;
    }
    aWriter.WriteByte(static_cast<uint8_t>(KilnJSONBinaryTag::Value));
    aWriter.WriteString(_value);
}

} // namespace Kiln::Json
