#include "platform/scene/DataValue.h"

#include "platform/json/RecordJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

DataValue FromJson(const nlohmann::ordered_json& aJson)
{
    switch (aJson.type()) {
    case nlohmann::ordered_json::value_t::boolean:
        return DataValue::Bool(aJson.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
    case nlohmann::ordered_json::value_t::number_float:
        return DataValue::Number(aJson.get<double>());
    case nlohmann::ordered_json::value_t::string:
        return DataValue::String(aJson.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        std::vector<DataValue> items;
        items.reserve(aJson.size());
        for (const auto& item : aJson)
            items.push_back(FromJson(item));
        return DataValue::Array(std::move(items));
    }
    case nlohmann::ordered_json::value_t::object: {
        std::vector<DataValue::Member> members;
        members.reserve(aJson.size());
        for (const auto& [key, value] : aJson.items())
            members.emplace_back(key, FromJson(value));
        return DataValue::Object(std::move(members));
    }
    default:
        return {};
    }
}

nlohmann::ordered_json ToJsonValue(const DataValue& aValue)
{
    switch (aValue.kind()) {
    case DataValue::Kind::Null:
        return nullptr;
    case DataValue::Kind::Bool:
        return aValue.AsBool();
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
        auto object = nlohmann::ordered_json::object();
        for (const auto& [name, value] : aValue.Members())
            object[name] = ToJsonValue(value);
        return object;
    }
    }
    return nullptr;
}

} // namespace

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

/// A parser callback that notes the first key given twice in one object, with the keys of
/// the objects around it, into aDuplicate ("the key \"components\" appears twice in
/// objects[3].children[1]"); everything is kept.
auto DuplicateKeyWatch(std::string& aDuplicate)
{
    struct Level {
        std::vector<std::string> keys;
        std::string place; ///< this container's place in the document
        size_t items = 0;  ///< arrays: items so far
    };
    auto levels = std::make_shared<std::vector<Level>>();
    auto placeOfNext = [levels]() -> std::string {
        if (levels->empty())
            return {};
        const Level& level = levels->back();
        if (level.keys.empty() && level.items > 0)
            return level.place + "[" + std::to_string(level.items - 1) + "]";
        if (!level.keys.empty())
            return level.place.empty() ? level.keys.back() : level.place + "." + level.keys.back();
        return level.place;
    };
    return [levels, placeOfNext, &aDuplicate](int, nlohmann::ordered_json::parse_event_t aEvent, nlohmann::ordered_json& aParsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (aEvent) {
        case Event::object_start:
        case Event::array_start: {
            if (!levels->empty() && levels->back().keys.empty())
                ++levels->back().items;
            levels->push_back({{}, placeOfNext(), 0});
            break;
        }
        case Event::object_end:
        case Event::array_end:
            if (!levels->empty())
                levels->pop_back();
            break;
        case Event::key: {
            Level& level = levels->back();
            const std::string key = aParsed.get<std::string>();
            if (aDuplicate.empty() && std::find(level.keys.begin(), level.keys.end(), key) != level.keys.end())
                aDuplicate = "the key \"" + key + "\" appears twice in " + (level.place.empty() ? "the document's object" : level.place);
            level.keys.push_back(key);
            break;
        }
        case Event::value:
            if (!levels->empty() && levels->back().keys.empty())
                ++levels->back().items;
            break;
        }
        return true;
    };
}

} // namespace

bool DataValue::Parse(std::string_view aText, DataValue& aResult, std::string& aError)
{
    // The reader below recurses once per level, so a deeper text is refused before parsing.
    if (const size_t tooDeep = FindTooDeepNesting(aText); tooDeep != std::string_view::npos) {
        aError = "parse error at " + TextPosition(aText, tooDeep) + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                 " levels";
        return false;
    }
    try {
        std::string duplicate;
        auto json = nlohmann::ordered_json::parse(aText, DuplicateKeyWatch(duplicate));
        // The library keeps the last of two equal keys; the first would be lost without a word.
        if (!duplicate.empty()) {
            aError = "parse error: " + duplicate;
            return false;
        }
        aResult = FromJson(json);
        return true;
    } catch (const nlohmann::json::parse_error& error) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string message = error.what();
        const size_t start = message.find("parse error");
        aError = start != std::string::npos ? message.substr(start) : message;
        return false;
    } catch (const nlohmann::json::exception& error) {
        // A number beyond a double's range ("[json.exception.out_of_range.406] number overflow parsing '1e400'").
        std::string message = error.what();
        const size_t start = message.find("] ");
        aError = "parse error: " + (start != std::string::npos ? message.substr(start + 2) : message);
        return false;
    }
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

void DataValue::Set(std::string aName, DataValue aValue)
{
    if (DataValue* existing = Find(aName)) {
        *existing = std::move(aValue);
        return;
    }
    _members.emplace_back(std::move(aName), std::move(aValue));
}

std::string DataValue::ToJson() const { return ToJsonValue(*this).dump(); }

} // namespace Engine
