#pragma once

#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONItem.h"
#include "framework/json/KilnJSONParser.h"
#include "framework/json/KilnJSONStreamReader.h"
#include "framework/json/KilnJSONStreamWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KilnJSONFuzz {

/// Runs one input through the Kiln JSON readers, as text and as the stream form. A reader
/// may refuse the input (KilnJSONException); any other exception escapes. Returns an empty
/// text when every tree read came back the same through the writers, otherwise what differed.
inline std::string CheckInput(const uint8_t* aData, size_t aSize)
{
    using namespace Kiln::Json;
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    try {
        const KilnJSONItemPtr root = KilnJSONParser::Parse(text);
        if (root != nullptr) {
            const std::string compact = root->ToString();
            if (KilnJSONParser::Parse(compact)->ToString() != compact)
                return "the compact text form does not read back: " + compact.substr(0, 200);
            if (KilnJSONParser::Parse(root->Export(""))->ToString() != compact)
                return "the indented text form does not read back: " + compact.substr(0, 200);
            KilnJSONStreamWriter writer;
            root->Serialize(writer);
            KilnJSONStreamReader reader(writer.Bytes());
            if (KilnJSONItem::Deserialize(reader)->ToString() != compact)
                return "the stream form does not read back: " + compact.substr(0, 200);
        }
    } catch (const KilnJSONException&) {
    }
    try {
        KilnJSONStreamReader reader(std::span<const uint8_t>(aData, aSize));
        const KilnJSONItemPtr root = KilnJSONItem::Deserialize(reader);
        const std::string compact = root->ToString();
        KilnJSONStreamWriter writer;
        root->Serialize(writer);
        KilnJSONStreamReader again(writer.Bytes());
        if (KilnJSONItem::Deserialize(again)->ToString() != compact)
            return "a tree read from bytes does not come back through the stream form: " + compact.substr(0, 200);
    } catch (const KilnJSONException&) {
    }
    return {};
}

} // namespace KilnJSONFuzz
