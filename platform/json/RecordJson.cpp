/*
 * Writes JSON text by hand and reads it through the nlohmann library. RecordWriter appends
 * straight to its string and needs two pieces of state to place commas: a flag per open container
 * and whether a key was just written. RecordDocument owns the parsed tree, and the RecordValue
 * views are bare pointers into it, so they depend on the document staying alive and not being
 * parsed again. Nesting depth is checked before the parser sees the text. RecordExtras parses
 * finished text once more to put undeclared members back.
 */
#include "platform/json/RecordJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// The header holds nodes as const void* to stay free of the library's types. The cast is valid
// because Root, Member and At store only pointers to Json; callers test for null first.
const Json& Node(const void* aNode)
{
    return *static_cast<const Json*>(aNode);
}

/// The float's shortest round-trip digits as a double, so that the library's shortest
/// double form prints those same digits (0.1f prints 0.1, not 0.10000000149011612).
double ShortestFloatAsDouble(float aValue)
{
    char digits[32];
    // One byte is held back for the terminator: to_chars writes none, and strtod needs it.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits - 1, aValue);
    if (error != std::errc{})
        return aValue;
    *end = '\0';
    return std::strtod(digits, nullptr);
}

/// Appends one ASCII character of a JSON string, escaped where JSON requires it.
void AppendEscapedAscii(std::string& aText, char aCharacter)
{
    switch (aCharacter) {
    case '"': aText.append("\\\""); return;
    case '\\': aText.append("\\\\"); return;
    case '\b': aText.append("\\b"); return;
    case '\f': aText.append("\\f"); return;
    case '\n': aText.append("\\n"); return;
    case '\r': aText.append("\\r"); return;
    case '\t': aText.append("\\t"); return;
    default: break;
    }
    if (static_cast<unsigned char>(aCharacter) >= 0x20) {
        aText.push_back(aCharacter);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const auto code = static_cast<unsigned char>(aCharacter);
    const char escape[] = {'\\', 'u', '0', '0', kHex[code >> 4], kHex[code & 0xF]};
    aText.append(escape, sizeof escape);
}

/// "JSON parse error at line L, column C: cause", where the position (1-based) is that of
/// the character that ended the parse (the library counts a line break as the next line).
std::string ParseErrorText(const nlohmann::json::parse_error& aError, std::string_view aText)
{
    // The library counts the bytes read, so the offending one is at byte - 1: byte 4 is offset 3.
    // The clamp covers an error at the end of the text, where the count can pass its size.
    const size_t offset = std::min<size_t>(aError.byte == 0 ? 0 : aError.byte - 1, aText.size());
    const std::string_view before = aText.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;

    std::string_view cause = aError.what();
    // The library's message starts with its own error id and position, up to the first ": ".
    // Cutting that off keeps the position from appearing twice.
    if (const size_t causeStart = cause.find(": "); causeStart != std::string_view::npos)
        cause.remove_prefix(causeStart + 2);
    return "JSON parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           std::string(cause);
}

} // namespace

void RecordWriter::Clear()
{
    // Must be taken before the text is cleared. A text of 100 bytes asks for room for 125.
    const size_t wanted = _text.size() + _text.size() / 4;
    _text.clear();
    if (_text.capacity() < wanted)
        _text.reserve(wanted);
    _hasContent.clear();
    _isAfterKey = false;
}

void RecordWriter::Separate()
{
    // No open container means a top-level value, which takes no comma.
    if (_hasContent.empty())
        return;
    if (_hasContent.back() != 0)
        _text.push_back(',');
    _hasContent.back() = 1;
}

void RecordWriter::BeginValue()
{
    // A member's value follows its key directly; array elements are separated.
    if (_isAfterKey) {
        _isAfterKey = false;
        return;
    }
    Separate();
}

void RecordWriter::BeginObject()
{
    // The comma belongs to the enclosing container, so it is settled before this object pushes its
    // own entry.
    BeginValue();
    _text.push_back('{');
    _hasContent.push_back(0);
}

void RecordWriter::EndObject()
{
    // Popping makes the enclosing container current again; it was already marked as filled when
    // this object began. An unmatched end pops nothing, as pop_back on an empty vector is
    // undefined.
    if (!_hasContent.empty())
        _hasContent.pop_back();
    _text.push_back('}');
}

// The comma goes before the key, and the flag then tells BeginValue to add none between key and
// value. The next call must therefore write that value.
void RecordWriter::Key(std::string_view aName)
{
    Separate();
    AppendEscaped(aName);
    _text.push_back(':');
    _isAfterKey = true;
}

void RecordWriter::BeginArray()
{
    BeginValue();
    _text.push_back('[');
    _hasContent.push_back(0);
}

void RecordWriter::EndArray()
{
    if (!_hasContent.empty())
        _hasContent.pop_back();
    _text.push_back(']');
}

void RecordWriter::Integer(int64_t aValue)
{
    BeginValue();
    // The longest 64-bit values, signed or unsigned, take 20 characters, so the conversion cannot
    // run out of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, aValue);
    _text.append(digits, static_cast<size_t>(result.ptr - digits));
}

void RecordWriter::Unsigned(uint64_t aValue)
{
    BeginValue();
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, aValue);
    _text.append(digits, static_cast<size_t>(result.ptr - digits));
}

void RecordWriter::Bool(bool aValue)
{
    BeginValue();
    _text.append(aValue ? "true" : "false");
}

void RecordWriter::Float(float aValue)
{
    // NaN and infinities have no digits to shorten; Double turns them into null.
    if (!std::isfinite(aValue)) {
        Double(aValue);
        return;
    }
    Double(ShortestFloatAsDouble(aValue));
}

void RecordWriter::Double(double aValue)
{
    // Comes before the finite test because a null needs its comma too.
    BeginValue();
    if (!std::isfinite(aValue)) {
        _text.append("null");
        return;
    }
    // The JSON library's own number form, so texts stay byte for byte what they were when
    // the library wrote them (and what it reads back).
    char digits[64];
    // This function takes finite values only, hence the test above. It sits in the library's
    // internal namespace, so check it when the library is updated.
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, aValue);
    _text.append(digits, static_cast<size_t>(end - digits));
}

void RecordWriter::String(std::string_view aValue)
{
    BeginValue();
    AppendEscaped(aValue);
}

// Bytes are copied as they arrive and taken back if their sequence breaks. For E2 82 41, the first
// two are written, 41 is no continuation byte, so both are replaced by one U+FFFD and 41 is then
// written as "A".
void RecordWriter::AppendEscaped(std::string_view aValue)
{
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    _text.push_back('"');
    // Valid UTF-8 is copied; each broken sequence becomes one U+FFFD. A byte that breaks a
    // sequence is read again as the start of the next one.
    size_t sequenceStart = 0; ///< where the open multi-byte sequence begins in _text
    int remaining = 0;        ///< continuation bytes the open sequence still needs
    uint8_t lowest = 0x80;    ///< range of the next continuation byte
    uint8_t highest = 0xBF;
    for (size_t i = 0; i < aValue.size(); ++i) {
        const auto byte = static_cast<uint8_t>(aValue[i]);
        if (remaining > 0) {
            if (byte < lowest || byte > highest) {
                _text.resize(sequenceStart);
                _text.append(kReplacement);
                remaining = 0;
                --i;
                continue;
            }
            _text.push_back(static_cast<char>(byte));
            --remaining;
            lowest = 0x80;
            highest = 0xBF;
            continue;
        }
        if (byte < 0x80) {
            AppendEscapedAscii(_text, static_cast<char>(byte));
            continue;
        }
        // Lead bytes, with the first continuation's range that rules out overlong forms,
        // surrogates and code points past U+10FFFF.
        if (byte >= 0xC2 && byte <= 0xDF) {
            remaining = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            remaining = 2;
            lowest = byte == 0xE0 ? 0xA0 : 0x80;
            // ED A0 80 would encode the surrogate U+D800; the limit 9F stops it at A0.
            highest = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            remaining = 3;
            lowest = byte == 0xF0 ? 0x90 : 0x80;
            highest = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            _text.append(kReplacement);
            continue;
        }
        sequenceStart = _text.size();
        _text.push_back(static_cast<char>(byte));
    }
    // The text ended inside a sequence, so its partial bytes are replaced as well.
    if (remaining > 0) {
        _text.resize(sequenceStart);
        _text.append(kReplacement);
    }
    _text.push_back('"');
}

bool RecordValue::IsObject() const noexcept
{
    return _node != nullptr && Node(_node).is_object();
}

bool RecordValue::IsArray() const noexcept
{
    return _node != nullptr && Node(_node).is_array();
}

RecordValue RecordValue::Member(std::string_view aName) const
{
    if (!IsObject())
        return {};
    const Json& object = Node(_node);
    // An ordered_json object keeps its members in a vector to preserve text order, so this search
    // is linear in their number.
    const auto found = object.find(aName);
    return found == object.end() ? RecordValue{} : RecordValue{&*found};
}

size_t RecordValue::Size() const noexcept
{
    return IsArray() ? Node(_node).size() : 0;
}

RecordValue RecordValue::At(size_t aIndex) const
{
    // Size is 0 for a missing value and for anything but an array, so this one test covers those
    // cases and an index past the end.
    if (aIndex >= Size())
        return {};
    return RecordValue{&Node(_node)[aIndex]};
}

// Tries the library's three number forms in turn: signed, unsigned and float. aOut is written only
// on success.
bool RecordValue::GetInteger(int64_t& aOut) const noexcept
{
    if (_node == nullptr)
        return false;
    const Json& node = Node(_node);
    // is_number_integer is true for unsigned numbers too, so they are excluded here and get their
    // own range test below.
    if (node.is_number_integer() && !node.is_number_unsigned()) {
        aOut = node.get<int64_t>();
        return true;
    }
    if (node.is_number_unsigned()) {
        const uint64_t value = node.get<uint64_t>();
        if (!std::in_range<int64_t>(value))
            return false;
        aOut = static_cast<int64_t>(value);
        return true;
    }
    if (!node.is_number_float())
        return false;
    // A whole float such as 4.0 still counts as an integer; 2^63 itself is out of range.
    const double value = node.get<double>();
    // The range test must precede the cast, which is undefined for values that do not fit. The
    // lower bound -2^63 is itself allowed; the largest int64_t has no exact double, so the upper
    // test uses 2^63 with >=.
    if (value != std::trunc(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0)
        return false;
    aOut = static_cast<int64_t>(value);
    return true;
}

bool RecordValue::GetUnsigned(uint64_t& aOut) const noexcept
{
    if (_node == nullptr)
        return false;
    const Json& node = Node(_node);
    if (node.is_number_unsigned()) {
        aOut = node.get<uint64_t>();
        return true;
    }
    int64_t value = 0;
    // Signed and float forms go through GetInteger: 4.0 gives 4, while -1 and 4.5 are refused.
    if (!GetInteger(value) || value < 0)
        return false;
    aOut = static_cast<uint64_t>(value);
    return true;
}

bool RecordValue::GetNumber(double& aOut) const noexcept
{
    if (_node == nullptr || !Node(_node).is_number())
        return false;
    // Integers are accepted and converted; beyond 2^53 they may be rounded.
    aOut = Node(_node).get<double>();
    return true;
}

bool RecordValue::GetBool(bool& aOut) const noexcept
{
    if (_node == nullptr || !Node(_node).is_boolean())
        return false;
    aOut = Node(_node).get<bool>();
    return true;
}

bool RecordValue::GetString(std::string& aOut) const
{
    if (_node == nullptr || !Node(_node).is_string())
        return false;
    aOut = Node(_node).get_ref<const std::string&>();
    return true;
}

void RecordValue::MemberNames(std::vector<std::string_view>& aOut) const
{
    aOut.clear();
    if (!IsObject())
        return;
    // The views point at the key strings inside the document, so they last no longer than its
    // tree.
    for (const auto& [name, value] : Node(_node).items())
        aOut.emplace_back(name);
}

std::string RecordValue::Dump() const
{
    return _node == nullptr ? std::string() : Node(_node).dump();
}

std::string RecordValue::Describe() const
{
    if (_node == nullptr)
        return "missing";
    const Json& node = Node(_node);
    if (node.is_object())
        return "an object";
    if (node.is_array())
        return "an array";
    // The replace handler keeps dump from throwing on invalid UTF-8. A null must keep the text
    // "null" here: Check compares against it to accept null for a float or double.
    std::string text = node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kLongest = 40;
    if (text.size() > kLongest)
        text = text.substr(0, kLongest) + "...";
    return text;
}

// The result views either aText or aBuffer, so both must outlive it. Text that does not parse or
// is not an object comes back unchanged.
std::string_view RecordExtras::Merge(std::string_view aText, std::string& aBuffer) const
{
    if (_members.empty())
        return aText;
    Json merged = Json::parse(aText.begin(), aText.end(), nullptr, false);
    if (!merged.is_object())
        return aText;
    for (const Member& member : _members) {
        const Json::json_pointer pointer(member.pointer);
        // The order matters: indexing a non-const value can create what is absent, so the parent's
        // existence is tested first. A member the text already holds wins over the kept one. With
        // only three elements in LineData, "/LineData/3/Colour" has no parent and is dropped.
        if (!merged.contains(pointer.parent_pointer()) || !merged[pointer.parent_pointer()].is_object() || merged.contains(pointer))
            continue;
        Json value = Json::parse(member.json, nullptr, false);
        if (value.is_discarded())
            continue;
        merged[pointer] = std::move(value);
    }
    aBuffer = merged.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return aBuffer;
}

// Counts open brackets without matching their kinds, which is left to the parser. With a limit of
// 2, "[[[" returns 2, the offset of the third bracket.
size_t FindTooDeepNesting(std::string_view aText, size_t aLimit) noexcept
{
    size_t depth = 0;
    bool isInString = false;
    for (size_t i = 0; i < aText.size(); ++i) {
        const char character = aText[i];
        if (isInString) {
            // Skips the escaped character, so that \" does not end the string.
            if (character == '\\')
                ++i;
            else if (character == '"')
                isInString = false;
            continue;
        }
        switch (character) {
        case '"': isInString = true; break;
        case '[':
        case '{':
            if (++depth > aLimit)
                return i;
            break;
        case ']':
        case '}':
            // A stray closing bracket must not wrap the unsigned depth around to a huge value.
            if (depth > 0)
                --depth;
            break;
        default: break;
        }
    }
    return std::string_view::npos;
}

std::string TextPosition(std::string_view aText, size_t aOffset)
{
    const size_t offset = std::min(aOffset, aText.size());
    const std::string_view before = aText.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace RecordJson::Detail {

// Works in a single pass, so the "~" of a "~1" just written is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string PointerToken(std::string_view aName)
{
    std::string token;
    token.reserve(aName.size());
    for (const char character : aName) {
        if (character == '~')
            token += "~0";
        else if (character == '/')
            token += "~1";
        else
            token += character;
    }
    return token;
}

} // namespace RecordJson::Detail

struct RecordDocument::State {
    Json root;
};

RecordDocument::RecordDocument() : _state(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
RecordDocument::~RecordDocument() = default;

bool RecordDocument::Parse(std::string_view aText, std::string& aError)
{
    // Dropping the old tree first means a failed parse leaves a null root, not earlier data. Views
    // of members or elements from an earlier parse are invalid from here on.
    _state->root = Json();
    if (const size_t tooDeep = FindTooDeepNesting(aText); tooDeep != std::string_view::npos) {
        aError = "JSON parse error at " + TextPosition(aText, tooDeep) + ": nested deeper than " +
                 std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        _state->root = Json::parse(aText.begin(), aText.end());
    } catch (const nlohmann::json::parse_error& error) {
        // parse_error derives from the library's exception type, so its handler has to stand first
        // to report the position.
        _state->root = Json();
        aError = ParseErrorText(error, aText);
        return false;
    } catch (const nlohmann::json::exception& error) {
        // A number beyond a double's range, for one: reported like a syntax error.
        _state->root = Json();
        std::string_view cause = error.what();
        // These messages carry no position, only an error id in brackets, which is cut off.
        if (const size_t causeStart = cause.find("] "); causeStart != std::string_view::npos)
            cause.remove_prefix(causeStart + 2);
        aError = "JSON parse error: " + std::string(cause);
        return false;
    }
    return true;
}

RecordValue RecordDocument::Root() const
{
    // The root is never missing, even before a parse: it is then a JSON null, for which IsObject
    // and IsArray are false.
    return RecordValue{&_state->root};
}

} // namespace Engine
