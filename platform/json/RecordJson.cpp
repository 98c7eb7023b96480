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

const Json& Node(const void* aNode)
{
    return *static_cast<const Json*>(aNode);
}

/// The float's shortest round-trip digits as a double, so that the library's shortest
/// double form prints those same digits (0.1f prints 0.1, not 0.10000000149011612).
double ShortestFloatAsDouble(float aValue)
{
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits - 1, aValue);
    if (error != std::errc{})
        return aValue;
    *end = '\0';
    return std::strtod(digits, nullptr);
}

/// "JSON parse error at line L, column C: cause", where the position (1-based) is that of
/// the character that ended the parse (the library counts a line break as the next line).
std::string ParseErrorText(const nlohmann::json::parse_error& aError, std::string_view aText)
{
    const size_t offset = std::min<size_t>(aError.byte == 0 ? 0 : aError.byte - 1, aText.size());
    const std::string_view before = aText.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;

    std::string_view cause = aError.what();
    if (const size_t causeStart = cause.find(": "); causeStart != std::string_view::npos)
        cause.remove_prefix(causeStart + 2);
    return "JSON parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           std::string(cause);
}

} // namespace

struct RecordWriter::State {
    Json root;
    /// Open objects and arrays, innermost last. Parents only grow once their child is
    /// closed, so these pointers stay valid.
    std::vector<Json*> open;
    std::string key;

    Json& Add(Json aValue)
    {
        if (open.empty()) {
            root = std::move(aValue);
            return root;
        }
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(aValue));
            return parent.back();
        }
        Json& slot = parent[key];
        slot = std::move(aValue);
        return slot;
    }
};

RecordWriter::RecordWriter() : _state(std::make_unique<State>()) {}
RecordWriter::~RecordWriter() = default;

void RecordWriter::BeginObject()
{
    _state->open.push_back(&_state->Add(Json::object()));
}

void RecordWriter::EndObject()
{
    if (!_state->open.empty())
        _state->open.pop_back();
}

void RecordWriter::Key(std::string_view aName)
{
    _state->key.assign(aName);
}

void RecordWriter::BeginArray()
{
    _state->open.push_back(&_state->Add(Json::array()));
}

void RecordWriter::EndArray()
{
    EndObject();
}

void RecordWriter::Integer(int64_t aValue)
{
    _state->Add(Json(aValue));
}

void RecordWriter::Unsigned(uint64_t aValue)
{
    _state->Add(Json(aValue));
}

void RecordWriter::Bool(bool aValue)
{
    _state->Add(Json(aValue));
}

void RecordWriter::Float(float aValue)
{
    if (!std::isfinite(aValue)) {
        _state->Add(Json(nullptr));
        return;
    }
    _state->Add(Json(ShortestFloatAsDouble(aValue)));
}

void RecordWriter::Double(double aValue)
{
    // The library writes non-finite numbers as null itself.
    _state->Add(Json(aValue));
}

void RecordWriter::String(std::string_view aValue)
{
    _state->Add(Json(std::string(aValue)));
}

std::string RecordWriter::Finish() const
{
    return _state->root.dump(-1, ' ', false, Json::error_handler_t::replace);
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
    const auto found = object.find(aName);
    return found == object.end() ? RecordValue{} : RecordValue{&*found};
}

size_t RecordValue::Size() const noexcept
{
    return IsArray() ? Node(_node).size() : 0;
}

RecordValue RecordValue::At(size_t aIndex) const
{
    if (aIndex >= Size())
        return {};
    return RecordValue{&Node(_node)[aIndex]};
}

bool RecordValue::GetInteger(int64_t& aOut) const noexcept
{
    if (_node == nullptr)
        return false;
    const Json& node = Node(_node);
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
    if (!GetInteger(value) || value < 0)
        return false;
    aOut = static_cast<uint64_t>(value);
    return true;
}

bool RecordValue::GetNumber(double& aOut) const noexcept
{
    if (_node == nullptr || !Node(_node).is_number())
        return false;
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

struct RecordDocument::State {
    Json root;
};

RecordDocument::RecordDocument() : _state(std::make_unique<State>()) {}
RecordDocument::~RecordDocument() = default;

bool RecordDocument::Parse(std::string_view aText, std::string& aError)
{
    try {
        _state->root = Json::parse(aText.begin(), aText.end());
    } catch (const nlohmann::json::parse_error& error) {
        _state->root = Json();
        aError = ParseErrorText(error, aText);
        return false;
    }
    return true;
}

RecordValue RecordDocument::Root() const
{
    return RecordValue{&_state->root};
}

} // namespace Engine
