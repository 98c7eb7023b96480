/*
 * Turns JSON text into a tree of items in one pass, as a state machine instead of a recursive
 * descent. Run skips white space, looks at one character and lets the current Expect state decide
 * what may follow; consuming a token moves _at past it and sets the next state. Values go through
 * Emit, which makes the first one the root and parks later ones in two parallel scratch lists
 * until Close moves them into their container. Malformed text ends in Fail, which throws, so no
 * partial tree is returned.
 */
#include "framework/json/KilnJSONParser.h"

#include "framework/json/KilnJSONAllocator.h"
#include "framework/json/KilnJSONArray.h"
#include "framework/json/KilnJSONData.h"
#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONObject.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kiln::Json {
namespace {

// What the grammar allows next. Whether the parser is in an array or an object is not part of the
// state: the innermost Frame tells, for instance when a comma has to lead to Key or to Value.
enum class Expect : uint8_t {
    Value,           // a value (also "]" when the array is open or after a comma)
    FirstKeyOrClose, // just after "{"
    Key,             // after "," in an object ("}" allowed: a trailing comma)
    Colon,
    // Set for the loop only while a container is open, so Run may use _stack.back() without a
    // test.
    CommaOrClose,
    Done,
};

/// Characters that end the fast run of a string: the quote, the backslash, line breaks.
constexpr std::array<bool, 256> MakeStringStops()
{
    std::array<bool, 256> stops{};
    stops['"'] = true;
    stops['\\'] = true;
    stops['\n'] = true;
    stops['\r'] = true;
    return stops;
}

// Look it up with a uint8_t index: char may be signed, and a UTF-8 byte from 0x80 up would then
// turn into a huge index.
constexpr std::array<bool, 256> kStringStops = MakeStringStops();

bool IsWhiteSpace(char aChar) noexcept { return aChar == ' ' || aChar == '\n' || aChar == '\r' || aChar == '\t'; }

bool IsNumberChar(char aChar) noexcept
{
    return (aChar >= '0' && aChar <= '9') || aChar == '-' || aChar == '+' || aChar == '.' || aChar == 'e' || aChar == 'E';
}

bool IsLetter(char aChar) noexcept { return (aChar >= 'a' && aChar <= 'z') || (aChar >= 'A' && aChar <= 'Z'); }

int HexValue(char aChar) noexcept
{
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f')
        return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F')
        return aChar - 'A' + 10;
    return -1;
}

// Encodes by size: one byte below 0x80, two below 0x800, three below 0x10000, else four. U+20AC
// takes three: 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C, so E2 82 AC. Surrogates are not tested
// here; ReadString replaces them before the call.
void AppendUtf8(std::string& aOut, uint32_t aCodePoint)
{
    if (aCodePoint < 0x80) {
        aOut.push_back(static_cast<char>(aCodePoint));
    } else if (aCodePoint < 0x800) {
        aOut.push_back(static_cast<char>(0xC0 | (aCodePoint >> 6)));
        aOut.push_back(static_cast<char>(0x80 | (aCodePoint & 0x3F)));
    } else if (aCodePoint < 0x10000) {
        aOut.push_back(static_cast<char>(0xE0 | (aCodePoint >> 12)));
        aOut.push_back(static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F)));
        aOut.push_back(static_cast<char>(0x80 | (aCodePoint & 0x3F)));
    } else {
        aOut.push_back(static_cast<char>(0xF0 | (aCodePoint >> 18)));
        aOut.push_back(static_cast<char>(0x80 | ((aCodePoint >> 12) & 0x3F)));
        aOut.push_back(static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F)));
        aOut.push_back(static_cast<char>(0x80 | (aCodePoint & 0x3F)));
    }
}

/// Whether aText is [+-]digits[.digits][(e|E)[+-]digits].
bool IsNumber(std::string_view aText) noexcept
{
    size_t at = 0;
    const auto digits = [&]() {
        const size_t start = at;
        while (at < aText.size() && aText[at] >= '0' && aText[at] <= '9')
            ++at;
        return at > start;
    };
    if (at < aText.size() && (aText[at] == '-' || aText[at] == '+'))
        ++at;
    if (!digits())
        return false;
    if (at < aText.size() && aText[at] == '.') {
        ++at;
        if (!digits())
            return false;
    }
    if (at < aText.size() && (aText[at] == 'e' || aText[at] == 'E')) {
        ++at;
        if (at < aText.size() && (aText[at] == '-' || aText[at] == '+'))
            ++at;
        if (!digits())
            return false;
    }
    // Leftover characters make it no number: "1-2" stops with at = 1 of 3.
    return at == aText.size();
}

/// A character for an error line: printable ones as they are, others as a hexadecimal byte.
std::string Describe(char aChar)
{
    const auto byte = static_cast<uint8_t>(aChar);
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("`") + aChar + "`";
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

class Reader {
public:
    explicit Reader(std::string_view aText) : _text(aText) {}

    KilnJSONItemPtr Run();

private:
    /// An open container; its members wait in the scratch lists from `first` on and move
    /// in at once when it closes, so each container allocates its storage once.
    struct Frame {
        // Not owning: _root or the scratch slot just below `first` keeps the item alive, and the
        // item stays put when the scratch vector grows.
        KilnJSONItem* container;
        size_t first;
        bool isObject;
    };

    [[noreturn]] void Fail(const std::string& aMessage, size_t aOffset) const;
    void SkipWhiteSpace() noexcept
    {
        while (_at < _text.size() && IsWhiteSpace(_text[_at]))
            ++_at;
    }
    void Emit(KilnJSONItemPtr aItem);
    void Open(bool aIsObject);
    void Close(char aBracket);
    void ReadString(std::string& aOut);
    uint32_t ReadHex4(size_t aEscapeStart);
    KilnJSONItemPtr ReadNumber();
    KilnJSONItemPtr ReadWord();
    void ReadValue();

    std::string_view _text;
    size_t _at = 0;
    Expect _expect = Expect::Value;
    KilnJSONItemPtr _root;
    std::vector<Frame> _stack;
    std::string _key;
    std::vector<KilnJSONItemPtr> _scratchItems;
    /// Keys beside _scratchItems (empty for array elements).
    std::vector<std::string> _scratchKeys;
};

void Reader::Fail(const std::string& aMessage, size_t aOffset) const
{
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t index = 0; index < aOffset && index < _text.size(); ++index) {
        if (_text[index] == '\n') {
            ++line;
            lineStart = index + 1;
        }
    }
    throw KilnJSONException(aMessage, aOffset, line, aOffset - lineStart + 1);
}

void Reader::Emit(KilnJSONItemPtr aItem)
{
    _expect = Expect::CommaOrClose;
    if (_stack.empty()) {
        _root = std::move(aItem);
        _expect = Expect::Done;
        return;
    }
    _scratchItems.push_back(std::move(aItem));
    _scratchKeys.push_back(std::move(_key));
    // A moved-from string has an unspecified value; clearing it keeps one member's key from
    // reaching later array elements, which push _key too.
    _key.clear();
}

// Starts a container and leaves its filling to Close. The test comes before the new frame, so at
// most MaxDepth containers are open at once.
void Reader::Open(bool aIsObject)
{
    if (_stack.size() >= static_cast<size_t>(KilnJSONItem::MaxDepth))
        Fail("KilnJSON Parse: Nesting deeper than " + std::to_string(KilnJSONItem::MaxDepth) + " levels.", _at);
    KilnJSONItemPtr container;
    if (aIsObject)
        container = KilnJSONMake<KilnJSONObject>();
    else
        container = KilnJSONMake<KilnJSONArray>();
    KilnJSONItem* raw = container.get();
    // Emit has to come before the push: the container belongs to the enclosing one, and its own
    // slot must lie below `first`. Emit also sets _expect, so the state for the new container is
    // set afterwards.
    Emit(std::move(container));
    _stack.push_back({raw, _scratchItems.size(), aIsObject});
    _expect = aIsObject ? Expect::FirstKeyOrClose : Expect::Value;
    ++_at;
}

// Moves the members of the innermost container from the scratch lists into it. In {"a":[1,2]} the
// array waits in slot 0 with first = 1 and its numbers in slots 1 and 2; "]" moves 3 - 1 = 2
// elements and cuts the lists back to 1, then "}" finds one member, "a".
void Reader::Close(char aBracket)
{
    if (_stack.empty())
        Fail("KilnJSON Parse: To many closing brackets.", _at);
    const bool isObjectBracket = aBracket == '}';
    if (_stack.back().isObject != isObjectBracket)
        Fail(std::string("KilnJSON Parse: '") + aBracket + "' does not close the open " +
                 (_stack.back().isObject ? "object." : "array."),
             _at);
    const Frame top = _stack.back();
    _stack.pop_back();
    const size_t count = _scratchItems.size() - top.first;
    if (top.isObject) {
        auto* object = static_cast<KilnJSONObject*>(top.container);
        object->Reserve(count);
        // AddMember, unlike Add, keeps an empty key; a repeated key replaces the earlier member.
        for (size_t index = top.first; index < _scratchItems.size(); ++index)
            object->AddMember(std::move(_scratchKeys[index]), std::move(_scratchItems[index]));
    } else {
        auto* array = static_cast<KilnJSONArray*>(top.container);
        array->Reserve(count);
        for (size_t index = top.first; index < _scratchItems.size(); ++index)
            array->Append(std::move(_scratchItems[index]));
    }
    // Drops the moved-from slots in both lists alike, so they stay parallel; a nested container's
    // own slot remains for its parent.
    _scratchItems.resize(top.first);
    _scratchKeys.resize(top.first);
    _expect = _stack.empty() ? Expect::Done : Expect::CommaOrClose;
    ++_at;
}

uint32_t Reader::ReadHex4(size_t aEscapeStart)
{
    if (_text.size() - _at < 4)
        Fail("KilnJSON Parse: Quotation marks seems to be missed up.", aEscapeStart);
    uint32_t unit = 0;
    for (size_t index = 0; index < 4; ++index) {
        const int digit = HexValue(_text[_at + index]);
        if (digit < 0)
            Fail("KilnJSON Parse: Bad \\u escape, four hexadecimal digits expected.", aEscapeStart);
        unit = unit * 16 + static_cast<uint32_t>(digit);
    }
    _at += 4;
    return unit;
}

// Reads from the opening quote past the closing one, decoding escapes into aOut. A plain string
// leaves in the first branch; others go on in the loop, which alternates plain runs and single
// stops. A missing closing quote is reported at the opening one.
void Reader::ReadString(std::string& aOut)
{
    const size_t quote = _at;
    ++_at;
    size_t runStart = _at;
    // The common case: no escape and no line break, copied in one piece.
    while (_at < _text.size() && !kStringStops[static_cast<uint8_t>(_text[_at])])
        ++_at;
    if (_at < _text.size() && _text[_at] == '"') {
        aOut.assign(_text.substr(runStart, _at - runStart));
        ++_at;
        return;
    }
    aOut.assign(_text.substr(runStart, _at - runStart));
    while (_at < _text.size()) {
        const char current = _text[_at];
        if (current == '"') {
            ++_at;
            return;
        }
        // Dropped with nothing in place: ab, a line break and cd read as abcd.
        if (current == '\n' || current == '\r') {
            ++_at;
            continue;
        }
        if (current != '\\') {
            runStart = _at;
            while (_at < _text.size() && !kStringStops[static_cast<uint8_t>(_text[_at])])
                ++_at;
            aOut.append(_text.substr(runStart, _at - runStart));
            continue;
        }
        const size_t escapeStart = _at;
        ++_at;
        if (_at >= _text.size())
            break;
        const char escaped = _text[_at++];
        switch (escaped) {
        case 'b': aOut.push_back('\b'); break;
        case 'f': aOut.push_back('\f'); break;
        case 'n': aOut.push_back('\n'); break;
        case 'r': aOut.push_back('\r'); break;
        case 't': aOut.push_back('\t'); break;
        case '\n':
        case '\r': break;
        case 'u': {
            uint32_t unit = ReadHex4(escapeStart);
            // A high surrogate looks ahead for a second escape, which needs six characters, and
            // both make one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (unit >= 0xD800 && unit <= 0xDBFF && _text.size() - _at >= 6 && _text[_at] == '\\' && _text[_at + 1] == 'u') {
                const size_t lowStart = _at;
                _at += 2;
                const uint32_t low = ReadHex4(lowStart);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    AppendUtf8(aOut, 0xFFFD);
                    unit = low;
                }
            }
            // A surrogate without its partner is no character: the replacement one stands in.
            AppendUtf8(aOut, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
            break;
        }
        // Covers the quote, the backslash and the slash; an unknown escape such as \q gives its
        // letter.
        default: aOut.push_back(escaped); break;
        }
    }
    Fail("KilnJSON Parse: Quotation marks seems to be missed up.", quote);
}

// Takes the longest run of number characters and tests it whole, so 1.2.3 is reported as one bad
// number. The text is kept unconverted, so a large value cannot overflow here.
KilnJSONItemPtr Reader::ReadNumber()
{
    const size_t start = _at;
    while (_at < _text.size() && IsNumberChar(_text[_at]))
        ++_at;
    const std::string_view number = _text.substr(start, _at - start);
    if (!IsNumber(number))
        Fail("KilnJSON Parse: `" + std::string(number) + "` is no number.", start);
    return KilnJSONMake<KilnJSONData>(std::string(number));
}

// Words are case-sensitive: true passes, True fails. null becomes an empty text, the same data as
// "".
KilnJSONItemPtr Reader::ReadWord()
{
    const size_t start = _at;
    while (_at < _text.size() && IsLetter(_text[_at]))
        ++_at;
    const std::string_view word = _text.substr(start, _at - start);
    if (word == "true")
        return KilnJSONMake<KilnJSONData>(std::string("True"));
    if (word == "false")
        return KilnJSONMake<KilnJSONData>(std::string("False"));
    if (word == "null")
        return KilnJSONMake<KilnJSONData>(std::string());
    Fail("KilnJSON Parse: Unknown word `" + std::string(word.substr(0, 32)) + "`, a value expected.", start);
}

void Reader::ReadValue()
{
    const char current = _text[_at];
    if (current == '{' || current == '[') {
        Open(current == '{');
        return;
    }
    if (current == '"') {
        std::string value;
        ReadString(value);
        Emit(KilnJSONMake<KilnJSONData>(std::move(value)));
        return;
    }
    // Comes before the letter test, so a word starting with e or E fails in ReadNumber; true,
    // false and null start otherwise.
    if (IsNumberChar(current)) {
        Emit(ReadNumber());
        return;
    }
    if (IsLetter(current)) {
        Emit(ReadWord());
        return;
    }
    if (current == '}' || current == ']') {
        // After "[" or "," an array may close; anything else closing here has lost its value.
        if (!_stack.empty() && !_stack.back().isObject && current == ']') {
            Close(current);
            return;
        }
        if (_stack.empty())
            Fail("KilnJSON Parse: To many closing brackets.", _at);
        Fail("KilnJSON Parse: A value expected before the closing bracket.", _at);
    }
    Fail("KilnJSON Parse: Unexpected character " + Describe(current) + ", a value expected.", _at);
}

// Each round of the loop consumes at least one character or throws, so it ends.
KilnJSONItemPtr Reader::Run()
{
    // Skipped by moving _at, so error offsets and first-line columns still count the three bytes.
    if (_text.size() >= 3 && _text.substr(0, 3) == "\xEF\xBB\xBF")
        _at = 3;
    while (true) {
        SkipWhiteSpace();
        if (_at >= _text.size())
            break;
        const char current = _text[_at];
        switch (_expect) {
        case Expect::Value: ReadValue(); break;
        case Expect::FirstKeyOrClose:
        case Expect::Key:
            if (current == '"') {
                ReadString(_key);
                _expect = Expect::Colon;
            } else if (current == '}') {
                Close(current);
            } else {
                Fail("KilnJSON Parse: Unexpected character " + Describe(current) + ", a key in quotes expected.", _at);
            }
            break;
        case Expect::Colon:
            if (current != ':')
                Fail("KilnJSON Parse: Unexpected character " + Describe(current) + ", ':' expected after the key.", _at);
            ++_at;
            _expect = Expect::Value;
            break;
        case Expect::CommaOrClose:
            if (current == ',') {
                ++_at;
                _expect = _stack.back().isObject ? Expect::Key : Expect::Value;
            } else if (current == '}' || current == ']') {
                Close(current);
            } else {
                Fail("KilnJSON Parse: Unexpected character " + Describe(current) + ", ',' or a closing bracket expected.",
                     _at);
            }
            break;
        case Expect::Done:
            if (current == '}' || current == ']')
                Fail("KilnJSON Parse: To many closing brackets.", _at);
            Fail("KilnJSON Parse: Unexpected character " + Describe(current) + " after the end of the document.", _at);
        }
    }
    // Tested first, since an open container can also be waiting in the Value state, where the next
    // test would return nullptr.
    if (!_stack.empty())
        Fail("KilnJSON Parse: The text ends before every bracket is closed.", _text.size());
    if (_expect == Expect::Value)
        return nullptr;
    return _root;
}

} // namespace

KilnJSONItemPtr KilnJSONParser::Parse(std::string_view aText)
{
    Reader reader(aText);
    return reader.Run();
}

} // namespace Kiln::Json
