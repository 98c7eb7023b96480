/*
 * Turns JSON text into a DataValue tree and back. Parse lets the nlohmann parser send its events
 * to DataValueReader, which keeps a stack of the containers still open. A finished value goes into
 * the container on top of the stack, or becomes the root when none is open. An event that returns
 * false stops the reading. ToJson goes the other way through an ordered_json tree, so members keep
 * their order.
 */
#include "platform/scene/DataValue.h"

#include "platform/json/RecordJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Calls itself for each item and member, so the stack used grows with the nesting of the value.
nlohmann::ordered_json ToJsonValue(const DataValue& aValue)
{
    switch (aValue.kind()) {
    case DataValue::Kind::Null:
        return nullptr;
    case DataValue::Kind::Bool:
        return aValue.AsBool();
    // A whole number is written as an integer: 3.0 comes out as 3, while 2.5 stays a decimal.
    case DataValue::Kind::Number: {
        const double number = aValue.AsNumber();
        if (number == static_cast<double>(static_cast<int64_t>(number)) && number > -9.0e15 && number < 9.0e15)
            return static_cast<int64_t>(number);
        return number;
    }
    case DataValue::Kind::String:
        return aValue.AsString();
    case DataValue::Kind::Array: {
        auto array = nlohmann::ordered_json::array();
        for (const DataValue& item : aValue.Items())
            array.push_back(ToJsonValue(item));
        return array;
    }
    case DataValue::Kind::Object: {
        // Assigning by name means that if a member list holds a name twice, the later value wins
        // at the earlier position.
        auto object = nlohmann::ordered_json::object();
        for (const auto& [name, value] : aValue.Members())
            object[name] = ToJsonValue(value);
        return object;
    }
    }
    return nullptr;
}

} // namespace

// Like the other factories, starts from a null value and sets the kind plus the one field that
// belongs to it. The rest keep their defaults, so reading a value as the wrong kind yields false,
// 0 or something empty and no error.
DataValue DataValue::Bool(bool aValue)
{
    DataValue value;
    value._kind = Kind::Bool;
    value._bool = aValue;
    return value;
}

DataValue DataValue::Number(double aValue)
{
    DataValue value;
    value._kind = Kind::Number;
    value._number = aValue;
    return value;
}

DataValue DataValue::String(std::string aValue)
{
    DataValue value;
    value._kind = Kind::String;
    value._string = std::move(aValue);
    return value;
}

DataValue DataValue::Array(std::vector<DataValue> aItems)
{
    DataValue value;
    value._kind = Kind::Array;
    value._items = std::move(aItems);
    return value;
}

DataValue DataValue::Object(std::vector<Member> aMembers)
{
    DataValue value;
    value._kind = Kind::Object;
    value._members = std::move(aMembers);
    return value;
}

namespace {

/// Builds a DataValue straight from the parser's events, without an intermediate tree.
/// Refuses a key given twice in one object (the first would be lost without a word),
/// naming it and the place of its object ("objects[0].children[1]").
class DataValueReader {
public:
    using Json = nlohmann::ordered_json;

    // Keeps a reference, so the caller's string must outlive the reader.
    explicit DataValueReader(std::string& aError) : _error(aError) {}

    // Moves the root out, so it gives the document only once, after a successful parse.
    [[nodiscard]] DataValue Take() { return std::move(_root); }
    /// True when the text nests deeper than kMaxJsonDepth (reading stopped there).
    [[nodiscard]] bool IsTooDeep() const noexcept { return _isTooDeep; }

    // The names and signatures from here to parse_error are those the library's SAX interface
    // demands. Returning false ends the parse.
    bool null() { return Put(DataValue()); }
    bool boolean(bool aValue) { return Put(DataValue::Bool(aValue)); }
    // Numbers are held as doubles, so integers beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    bool number_integer(Json::number_integer_t aValue) { return Put(DataValue::Number(static_cast<double>(aValue))); }
    bool number_unsigned(Json::number_unsigned_t aValue) { return Put(DataValue::Number(static_cast<double>(aValue))); }
    bool number_float(Json::number_float_t aValue, const Json::string_t&) { return Put(DataValue::Number(aValue)); }
    bool string(Json::string_t& aValue) { return Put(DataValue::String(std::move(aValue))); }
    // Required by the interface, though JSON text has no binary values.
    bool binary(Json::binary_t&) { return Put(DataValue()); }

    bool start_object(std::size_t) { return Open(DataValue::Object()); }
    bool start_array(std::size_t) { return Open(DataValue::Array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& aKey)
    {
        // A key comes only inside an open object, so the stack is not empty here.
        Level& level = _levels.back();
        for (const DataValue::Member& member : level.value.Members())
            if (member.first == aKey) {
                const std::string place = PlaceOfInnermost();
                _error = "parse error: the key \"" + aKey + "\" appears twice in " +
                         (place.empty() ? std::string("the document's object") : place);
                return false;
            }
        // The key waits in its level until Put stores the finished value under it, which may be
        // after a whole nested container.
        level.key = std::move(aKey);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& aError)
    {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        // or, for a number beyond a double's range, "[json.exception.out_of_range.406] number overflow ...".
        const std::string message = aError.what();
        // The prefix spells parse_error with an underscore, so this search with a space skips it
        // and finds the readable part.
        if (const size_t start = message.find("parse error"); start != std::string::npos) {
            _error = message.substr(start);
        } else {
            // Cuts the text after the closing bracket and puts our own opening before it, which
            // gives "parse error: number overflow ...".
            const size_t start2 = message.find("] ");
            _error = "parse error: " + (start2 != std::string::npos ? message.substr(start2 + 2) : message);
        }
        return false;
    }

private:
    // One container that is still open, the innermost being last in _levels.
    struct Level {
        DataValue value;
        std::string key; ///< objects: the key of the value being read
    };

    /// Where the innermost container stands ("objects[0].children[1]"): each container is
    /// still its parent's value being read, at the parent's pending key or next index.
    [[nodiscard]] std::string PlaceOfInnermost() const
    {
        std::string place;
        // Starts at 1 because the root has no place of its own. An array's size is the index of
        // the item being read, as that item is not stored yet. With "objects" pending, an empty
        // array, "children" pending and an array of one item, the result is
        // "objects[0].children[1]".
        for (size_t i = 1; i < _levels.size(); ++i) {
            const Level& parent = _levels[i - 1];
            if (parent.value.IsArray())
                place += "[" + std::to_string(parent.value.Items().size()) + "]";
            else
                place += (place.empty() ? "" : ".") + parent.key;
        }
        return place;
    }

    // Every finished value passes through here, simple or container.
    bool Put(DataValue aValue)
    {
        if (_levels.empty()) {
            _root = std::move(aValue);
            return true;
        }
        Level& level = _levels.back();
        if (level.value.IsArray())
            level.value.Items().push_back(std::move(aValue));
        else
            level.value.Members().emplace_back(std::move(level.key), std::move(aValue));
        return true;
    }

    bool Open(DataValue aContainer)
    {
        // The values built are read and destroyed level by level through recursion.
        if (_levels.size() >= kMaxJsonDepth) {
            // No message is written here; the flag tells Parse to compose one. Exactly
            // kMaxJsonDepth open containers are allowed, and the next is refused.
            _isTooDeep = true;
            return false;
        }
        _levels.push_back({std::move(aContainer), {}});
        return true;
    }

    bool Close()
    {
        // The value must leave the stack before Put runs, so that Put sees the parent on top and
        // not the container itself.
        DataValue value = std::move(_levels.back().value);
        _levels.pop_back();
        return Put(std::move(value));
    }

    std::string& _error;
    std::vector<Level> _levels;
    DataValue _root;
    bool _isTooDeep = false;
};

} // namespace

// aResult is assigned only after the whole text was read, so a failed parse leaves it as it was.
// aError is written only on failure.
bool DataValue::Parse(std::string_view aText, DataValue& aResult, std::string& aError)
{
    DataValueReader reader(aError);
    try {
        if (!nlohmann::ordered_json::sax_parse(aText, &reader)) {
            if (reader.IsTooDeep()) {
                // The reader knows only that the limit was passed, so the text is searched again
                // for the place. The position is left out if none is found.
                const size_t tooDeep = FindTooDeepNesting(aText);
                aError = "parse error" + (tooDeep != std::string_view::npos ? " at " + TextPosition(aText, tooDeep) : std::string()) +
                         ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            }
            return false;
        }
    } catch (const nlohmann::json::exception& error) {
        aError = std::string("parse error: ") + error.what();
        return false;
    }
    aResult = reader.Take();
    return true;
}

std::string_view DataValue::KindName(Kind aKind) noexcept
{
    switch (aKind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Number:
        return "a number";
    case Kind::String:
        return "a string";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "a value";
}

// Returns the first match. Kinds other than objects normally have no members and so give nullptr.
const DataValue* DataValue::Find(std::string_view aName) const noexcept
{
    for (const Member& member : _members)
        if (member.first == aName)
            return &member.second;
    return nullptr;
}

DataValue* DataValue::Find(std::string_view aName) noexcept
{
    for (Member& member : _members)
        if (member.first == aName)
            return &member.second;
    return nullptr;
}

// Replacing a value keeps the member's position; a new name goes to the end. The kind does not
// change, so this does not turn another value into an object.
void DataValue::Set(std::string aName, DataValue aValue)
{
    if (DataValue* existing = Find(aName)) {
        *existing = std::move(aValue);
        return;
    }
    // The vector may move its elements when it grows, so pointers obtained earlier from Find must
    // not be used after this.
    _members.emplace_back(std::move(aName), std::move(aValue));
}

// With its default settings dump throws if a string is not valid UTF-8.
std::string DataValue::ToJson() const { return ToJsonValue(*this).dump(); }

} // namespace Engine
