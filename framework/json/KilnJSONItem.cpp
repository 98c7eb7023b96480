/*
 * Supplies the behaviour shared by all nodes of the tree: leaf defaults, conversion between typed
 * values and text, path queries, escaping, and saving and loading. Saving runs through the virtual
 * AppendExport for text and Serialize for bytes, so each node type writes itself. Loading goes the
 * other way: file, stream and Base64 input is first brought into memory, then handed to
 * KilnJSONParser for text or to DeserializeAt for bytes, which builds the tree recursively. Base64
 * and stream files are only wrappers around the same byte form.
 */
#include "framework/json/KilnJSONItem.h"

#include "framework/json/KilnJSONAllocator.h"
#include "framework/json/KilnJSONArray.h"
#include "framework/json/KilnJSONBase64.h"
#include "framework/json/KilnJSONBinaryTag.h"
#include "framework/json/KilnJSONData.h"
#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONObject.h"
#include "framework/json/KilnJSONParser.h"
#include "framework/json/KilnJSONStreamReader.h"
#include "framework/json/KilnJSONStreamWriter.h"
#include "framework/json/KilnJSONText.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Kiln::Json {
namespace {

/// A query part that reads as a 32-bit integer (an optional "-" and digits only).
bool ReadIndex(std::string_view aPart, int& aIndex) noexcept
{
    // from_chars stops at the first character that does not fit, so the end pointer must be
    // compared too: "12" gives 12, while "12a" stops at "a" and is treated as a key. A number too
    // large for int, such as "3000000000", also stays a key.
    if (aPart.empty())
        return false;
    const auto result = std::from_chars(aPart.data(), aPart.data() + aPart.size(), aIndex);
    return result.ec == std::errc() && result.ptr == aPart.data() + aPart.size();
}

// Reads one item and, for a container, all its members by calling itself with aDepth + 1. The
// start position is kept so that an exception points at the tag of the faulty item, not at where
// reading stopped.
KilnJSONItemPtr DeserializeAt(KilnJSONStreamReader& aReader, int aDepth)
{
    const size_t start = aReader.Position();
    const uint8_t tag = aReader.ReadByte();
    switch (static_cast<KilnJSONBinaryTag>(tag)) {
    case KilnJSONBinaryTag::Array:
    case KilnJSONBinaryTag::Object: {
        // The outermost item has depth 0, so containers are accepted at depths 0 to 255 and
        // refused at 256; a leaf may still sit at 256. The check comes before any member is read,
        // which bounds the recursion on the call stack.
        if (aDepth >= KilnJSONItem::MaxDepth)
            throw KilnJSONException("KilnJSON Deserialize: Nesting deeper than " + std::to_string(KilnJSONItem::MaxDepth) + " levels.",
                                    start);
        const int32_t count = aReader.ReadInt32();
        if (count < 0)
            throw KilnJSONException("KilnJSON Deserialize: Negative count " + std::to_string(count) + ".", start + 1);
        // Every member takes at least one byte, so a count beyond the rest is cut off early
        // instead of reserving room for it.
        const size_t reserve = std::min(static_cast<size_t>(count), aReader.Remaining());
        if (static_cast<KilnJSONBinaryTag>(tag) == KilnJSONBinaryTag::Array) {
            auto array = KilnJSONMake<KilnJSONArray>();
            array->Reserve(reserve);
            for (int32_t index = 0; index < count; ++index)
                array->Add(DeserializeAt(aReader, aDepth + 1));
            return array;
        }
        auto object = KilnJSONMake<KilnJSONObject>();
        object->Reserve(reserve);
        for (int32_t index = 0; index < count; ++index) {
            // The key is read in a statement of its own because it precedes the item in the
            // stream, and C++ does not fix the order in which the arguments of one call are
            // evaluated.
            std::string key = aReader.ReadString();
            object->AddMember(std::move(key), DeserializeAt(aReader, aDepth + 1));
        }
        return object;
    }
    case KilnJSONBinaryTag::Value: return KilnJSONMake<KilnJSONData>(aReader.ReadString());
    case KilnJSONBinaryTag::IntValue: return KilnJSONMake<KilnJSONData>(static_cast<int>(aReader.ReadInt32()));
    case KilnJSONBinaryTag::DoubleValue: return KilnJSONMake<KilnJSONData>(aReader.ReadDouble());
    case KilnJSONBinaryTag::BoolValue: return KilnJSONMake<KilnJSONData>(aReader.ReadByte() != 0);
    case KilnJSONBinaryTag::FloatValue: return KilnJSONMake<KilnJSONData>(aReader.ReadFloat());
    }
    // Reached only for a byte that matches none of the cases above, since each of them returns or
    // throws.
    throw KilnJSONException("KilnJSON Deserialize: Unknown tag " + KilnJSONBinaryTagName(tag), start);
}

std::vector<uint8_t> ReadAll(std::istream& aStream)
{
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(aStream), std::istreambuf_iterator<char>());
}

bool CreateFolderOf(const std::string& aFileName)
{
    const std::filesystem::path folder = std::filesystem::path(aFileName).parent_path();
    // A bare file name such as "a.json" has no parent path, so there is no folder to create.
    if (folder.empty())
        return true;
    // With an error_code a file system error is reported here instead of thrown, which lets the
    // save methods return false. A folder that already exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

} // namespace

void KilnJSONItem::Add(KilnJSONItemPtr aItem) { Add("", std::move(aItem)); }

void KilnJSONItem::Add(std::string_view aKey, std::string aValue) { Add(aKey, KilnJSONMake<KilnJSONData>(std::move(aValue))); }

void KilnJSONItem::Add(std::string_view, KilnJSONItemPtr) {}

KilnJSONItemPtr KilnJSONItem::Remove(std::string_view) { return nullptr; }

KilnJSONItemPtr KilnJSONItem::Remove(int) { return nullptr; }

KilnJSONItemPtr KilnJSONItem::Remove(const KilnJSONItem*) { return nullptr; }

KilnJSONItemPtr KilnJSONItem::Item(std::string_view) { return nullptr; }

void KilnJSONItem::SetItem(std::string_view, KilnJSONItemPtr) {}

KilnJSONItemPtr KilnJSONItem::Item(int) { return nullptr; }

void KilnJSONItem::SetItem(int, KilnJSONItemPtr) {}

bool KilnJSONItem::QueryCheck(std::string_view aQuery) { return Query(aQuery) != nullptr; }

// "a.0.b" takes the member "a", then its first member, then "b" in that. Digits always mean a
// position, so an object key like "5" cannot be reached this way. An empty part, as in "a..b" or
// after a closing dot, is looked up as the empty key. The item must be owned by a shared_ptr, or
// shared_from_this throws.
KilnJSONItemPtr KilnJSONItem::Query(std::string_view aQuery)
{
    KilnJSONItemPtr current = shared_from_this();
    size_t start = 0;
    while (true) {
        const size_t dot = aQuery.find('.', start);
        const std::string_view part = aQuery.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int index = 0;
        current = ReadIndex(part, index) ? current->Item(index) : current->Item(part);
        // Containers answer a missing member with a placeholder. Stopping here drops it unwritten,
        // so a query does not create members, and current is not null when the next step calls
        // Item on it.
        if (IsNothing(current))
            return nullptr;
        if (dot == std::string_view::npos)
            return current;
        start = dot + 1;
    }
}

std::string KilnJSONItem::Export(std::string_view aPrefix)
{
    std::string text;
    // One buffer serves as the line start for the whole recursion; each container lengthens it for
    // its members and cuts it back.
    std::string prefix(aPrefix);
    AppendExport(text, prefix);
    return text;
}

std::string KilnJSONItem::ToString()
{
    std::string text;
    AppendText(text);
    return text;
}

void KilnJSONItem::AppendText(std::string& aOut) { aOut += "KilnJSONItem"; }

void KilnJSONItem::AppendExport(std::string& aOut, std::string&) { aOut += "KilnJSONItem"; }

const std::string& KilnJSONItem::Value() { return _value; }

void KilnJSONItem::SetValue(std::string aValue) { _value = std::move(aValue); }

// This and the typed methods below go through the virtual Value() and SetValue() rather than
// _value, so a subclass that overrides those two changes the typed access it does not override
// itself.
int KilnJSONItem::AsInt() { return KilnJSONText::ParseInt(Value()); }

void KilnJSONItem::SetAsInt(int aValue) { SetValue(KilnJSONText::FromInt(aValue)); }

float KilnJSONItem::AsFloat() { return KilnJSONText::ParseFloat(Value()); }

void KilnJSONItem::SetAsFloat(float aValue) { SetValue(KilnJSONText::FromFloat(aValue)); }

double KilnJSONItem::AsDouble() { return KilnJSONText::ParseDouble(Value()); }

void KilnJSONItem::SetAsDouble(double aValue) { SetValue(KilnJSONText::FromDouble(aValue)); }

bool KilnJSONItem::AsBool() { return KilnJSONText::ParseBool(Value()); }

void KilnJSONItem::SetAsBool(bool aValue) { SetValue(KilnJSONText::FromBool(aValue)); }

Engine::Vector2 KilnJSONItem::AsVector2() { return KilnJSONText::ParseVector2(Value()); }

void KilnJSONItem::SetAsVector2(Engine::Vector2 aValue) { SetValue(KilnJSONText::FromVector2(aValue)); }

Engine::Vector3 KilnJSONItem::AsVector3() { return KilnJSONText::ParseVector3(Value()); }

void KilnJSONItem::SetAsVector3(Engine::Vector3 aValue) { SetValue(KilnJSONText::FromVector3(aValue)); }

Engine::Quaternion KilnJSONItem::AsQuaternion() { return KilnJSONText::ParseQuaternion(Value()); }

void KilnJSONItem::SetAsQuaternion(Engine::Quaternion aValue) { SetValue(KilnJSONText::FromQuaternion(aValue)); }

Engine::Color KilnJSONItem::AsColor() { return KilnJSONText::ParseColor(Value()); }

void KilnJSONItem::SetAsColor(const Engine::Color& aValue) { SetValue(KilnJSONText::FromColor(aValue)); }

std::shared_ptr<KilnJSONObject> KilnJSONItem::AsObject() { return nullptr; }

std::shared_ptr<KilnJSONArray> KilnJSONItem::AsArray() { return nullptr; }

void KilnJSONItem::Serialize(KilnJSONStreamWriter&) {}

KilnJSONItemPtr KilnJSONItem::Deserialize(KilnJSONStreamReader& aReader) { return DeserializeAt(aReader, 0); }

// The whole tree is serialized in memory first and written with a single call. A failed write
// shows only in the state of aStream, which the caller has to check.
void KilnJSONItem::SaveToStream(std::ostream& aStream)
{
    KilnJSONStreamWriter writer;
    Serialize(writer);
    aStream.write(reinterpret_cast<const char*>(writer.Bytes().data()), static_cast<std::streamsize>(writer.Bytes().size()));
}

// Consumes the stream to its end but builds just one item, so several items cannot be read from
// one stream by repeated calls.
KilnJSONItemPtr KilnJSONItem::LoadFromStream(std::istream& aStream)
{
    const std::vector<uint8_t> bytes = ReadAll(aStream);
    KilnJSONStreamReader reader(bytes);
    return Deserialize(reader);
}

std::string KilnJSONItem::SaveToBase64()
{
    KilnJSONStreamWriter writer;
    Serialize(writer);
    return KilnJSONBase64::Encode(writer.Bytes());
}

KilnJSONItemPtr KilnJSONItem::LoadFromBase64(std::string_view aBase64)
{
    const std::optional<std::vector<uint8_t>> bytes = KilnJSONBase64::Decode(aBase64);
    if (!bytes)
        throw KilnJSONException("KilnJSON LoadFromBase64: The text is not Base64.");
    KilnJSONStreamReader reader(*bytes);
    return Deserialize(reader);
}

bool KilnJSONItem::SaveToFileAsText(const std::string& aFileName)
{
    if (!CreateFolderOf(aFileName))
        return false;
    // Binary mode keeps line breaks as a single '\n' on Windows as well.
    std::ofstream file(aFileName, std::ios::binary | std::ios::trunc);
    file << Export("") << '\n';
    // A file that could not be opened is already in a failed state, and the writes above then do
    // nothing, so this one test covers opening and writing.
    return static_cast<bool>(file);
}

KilnJSONItemPtr KilnJSONItem::LoadFromFileAsText(const std::string& aFileName)
{
    std::ifstream file(aFileName, std::ios::binary);
    if (!file)
        throw KilnJSONException("KilnJSONItem LoadFromTextFile: File `" + aFileName + "` not found.");
    std::ostringstream contents;
    contents << file.rdbuf();
    std::string text = contents.str();
    // Only raw line breaks go; an escaped one inside a string is a backslash and a letter, so it
    // survives. The parser therefore sees a single line, and a position in its exception counts
    // within the joined text, not within the file.
    std::erase_if(text, [](char aChar) { return aChar == '\n' || aChar == '\r'; });
    return KilnJSONParser::Parse(text);
}

bool KilnJSONItem::SaveToFileAsStream(const std::string& aFileName)
{
    if (!CreateFolderOf(aFileName))
        return false;
    std::ofstream file(aFileName, std::ios::binary | std::ios::trunc);
    SaveToStream(file);
    return static_cast<bool>(file);
}

KilnJSONItemPtr KilnJSONItem::LoadFromFileAsStream(const std::string& aFileName)
{
    std::ifstream file(aFileName, std::ios::binary);
    if (!file)
        throw KilnJSONException("KilnJSONItem LoadFromStreamFile: File `" + aFileName + "` not found.");
    return LoadFromStream(file);
}

// Copies runs of plain characters in one piece and breaks them only at a character to escape. For
// a"b the quote at index 1 appends "a", then the backslash and the quote, and moves plainStart to
// 2; the last append adds "b".
void KilnJSONItem::AppendEscaped(std::string& aOut, std::string_view aText)
{
    size_t plainStart = 0;
    for (size_t index = 0; index < aText.size(); ++index) {
        const char current = aText[index];
        char escape = 0;
        switch (current) {
        case '\b': escape = 'b'; break;
        case '\t': escape = 't'; break;
        case '\n': escape = 'n'; break;
        case '\f': escape = 'f'; break;
        case '\r': escape = 'r'; break;
        case '"': escape = '"'; break;
        case '\\': escape = '\\'; break;
        // Continues the for loop, not just the switch, so the character stays part of the current
        // run. Other control characters and the bytes of UTF-8 sequences pass through unchanged.
        default: continue;
        }
        aOut.append(aText.substr(plainStart, index - plainStart));
        aOut.push_back('\\');
        aOut.push_back(escape);
        plainStart = index + 1;
    }
    aOut.append(aText.substr(plainStart));
}

std::string KilnJSONItem::Escape(std::string_view aText)
{
    std::string text;
    AppendEscaped(text, aText);
    return text;
}

} // namespace Kiln::Json
