/*
 * Converts and takes apart short texts (colours, numbers, display names, file paths) and evaluates
 * dotted member paths. An evaluation splits the path, then either walks from an object or looks up
 * a static member in a table. On the object walk each name is tried as an engine property, then as
 * a registered field, and once a plain value is reached the remaining names select members inside
 * it. Failures travel back as false with an error text, and logging is left to the caller. The
 * static table and the text buffer of Nicify live for the whole program and have no locking.
 */
#include "framework/extensions/StringExtension.h"

#include "framework/A.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <span>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace Kiln::Extensions {
namespace {

// isspace is undefined for negative values other than EOF, and char may be signed, so bytes above
// 127 need the cast.
bool IsWhiteSpace(char aCharacter) noexcept { return std::isspace(static_cast<unsigned char>(aCharacter)) != 0; }

std::string& NicifyBuilder()
{
    static std::string builder;
    return builder;
}

// Two digits make one byte, scaled to 0..1: "80" is 8 * 16 + 0 = 128, about 0.502. The caller
// ensures that aIndex + 1 is inside the text.
float PairAt(std::string_view aHex, size_t aIndex)
{
    return static_cast<float>(StringExtension::HexToInt(aHex[aIndex]) * 16 + StringExtension::HexToInt(aHex[aIndex + 1])) /
           255.0f;
}

// A short-form digit stands for itself written twice, and d * 16 + d is d * 17: "8" gives 136 /
// 255, the same as "88".
float DoubledAt(std::string_view aHex, size_t aIndex)
{
    return static_cast<float>(StringExtension::HexToInt(aHex[aIndex]) * 17) / 255.0f;
}

struct StaticMember {
    std::string typeName;
    std::string name;
    StringExtension::StaticGetter getter;
};

// Created on first use, so registration works even from another unit's static initialisers,
// whatever their order.
std::vector<StaticMember>& StaticMembers()
{
    static std::vector<StaticMember> members;
    return members;
}

// The names are views into aPath, so its text must outlive them. The result has at least one name:
// empty text gives one empty name and "a..b" gives "a", "", "b", which EvalValue rejects.
std::vector<std::string_view> SplitPath(std::string_view aPath)
{
    std::vector<std::string_view> names;
    size_t start = 0;
    while (true) {
        const size_t dot = aPath.find('.', start);
        names.push_back(aPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return names;
        start = dot + 1;
    }
}

std::string Quoted(std::string_view aText) { return "\"" + std::string(aText) + "\""; }

/// The engine's accessors that a path may name like fields. aNext is set when the property
/// is an object the walk goes on from.
bool ReadEngineProperty(const Engine::Object& aObject, std::string_view aName, Engine::DataValue& aValue,
                        const Engine::Object*& aNext)
{
    // A scene object is settled in this block: a name outside the list returns false and leaves
    // the registered fields to be tried.
    if (const auto* object = dynamic_cast<const Engine::GameObject*>(&aObject)) {
        if (aName == "name")
            aValue = Engine::DataValue::String(object->name());
        else if (aName == "tag")
            aValue = Engine::DataValue::String(object->tag());
        else if (aName == "layer")
            aValue = Engine::DataValue::Number(object->layer());
        else if (aName == "activeSelf")
            aValue = Engine::DataValue::Bool(object->activeSelf());
        else if (aName == "activeInHierarchy")
            aValue = Engine::DataValue::Bool(object->activeInHierarchy());
        else
            return false;
        return true;
    }
    const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(&aObject);
    if (behaviour != nullptr && aName == "enabled") {
        aValue = Engine::DataValue::Bool(behaviour->enabled());
        return true;
    }
    const auto* component = dynamic_cast<const Engine::Component*>(&aObject);
    if (component != nullptr && aName == "gameObject") {
        aNext = &component->gameObject();
        return true;
    }
    return false;
}

// The search starts at aType and moves to its bases, so a field found earlier hides one of the
// same name further up.
bool ReadRegisteredField(const Engine::Object& aObject, const Engine::TypeDescriptor& aType, std::string_view aName,
                         Engine::DataValue& aValue)
{
    // Each level's field functions expect the pointer converted to that level's type.
    for (const Engine::TypeDescriptor* type = &aType; type != nullptr; type = type->base) {
        // A level without a conversion cannot supply the pointer its fields need, so it is passed
        // over while its bases are still searched.
        if (!type->fromObject)
            continue;
        for (const Engine::FieldDescriptor& field : type->fields) {
            if (field.name != aName)
                continue;
            aValue = field.write(type->fromObject(const_cast<Engine::Object*>(&aObject)));
            return true;
        }
    }
    return false;
}

bool ReadMember(const Engine::Object& aObject, std::string_view aName, Engine::DataValue& aValue,
                const Engine::Object*& aNext, std::string& aError)
{
    // Engine properties come first, so a registered field named like one, such as "name" on a
    // scene object, is not reached.
    if (ReadEngineProperty(aObject, aName, aValue, aNext))
        return true;
    const Engine::TypeDescriptor* type = Engine::TypeRegistry::Instance().TypeOf(aObject);
    if (type != nullptr && ReadRegisteredField(aObject, *type, aName, aValue))
        return true;
    aError = "`" + std::string(aObject.DisplayName()) + "` (" + (type != nullptr ? type->name : "an unregistered type") +
             ") has no property or field " + Quoted(aName);
    return false;
}

/// Follows the rest of the path through the members of record values.
bool ReadRecordMembers(std::span<const std::string_view> aNames, std::string_view aOwner, Engine::DataValue& aValue,
                       std::string& aError)
{
    for (const std::string_view name : aNames) {
        if (!aValue.IsObject()) {
            aError = Quoted(aOwner) + " is " + std::string(Engine::DataValue::KindName(aValue.kind())) +
                     " and has no member " + Quoted(name);
            return false;
        }
        const Engine::DataValue* member = aValue.Find(name);
        if (member == nullptr) {
            aError = Quoted(aOwner) + " has no member " + Quoted(name);
            return false;
        }
        // member points inside aValue, so assigning it directly could destroy the source during
        // the copy. The value is copied out first and then moved in.
        Engine::DataValue next = *member;
        aValue = std::move(next);
        aOwner = name;
    }
    return true;
}

// Walks from object to object until a name yields a value, then hands the remaining names to the
// record walk. For "gameObject.layer" on a component, the first name supplies the next object and
// the second a number; no names remain, so the number is the result.
bool EvalOnObject(std::span<const std::string_view> aNames, const Engine::Object& aObject, Engine::DataValue& aValue,
                  std::string& aError)
{
    const Engine::Object* current = &aObject;
    for (size_t i = 0; i < aNames.size(); ++i) {
        const Engine::Object* next = nullptr;
        if (!ReadMember(*current, aNames[i], aValue, next, aError))
            return false;
        if (next == nullptr)
            return ReadRecordMembers(aNames.subspan(i + 1), aNames[i], aValue, aError);
        current = next;
    }
    // The path ended on an object: it reads as its name, like a reference field.
    aValue = Engine::DataValue::String(std::string(current->DisplayName()));
    return true;
}

bool EvalStatic(std::string_view aPath, std::string_view aMember, Engine::DataValue& aValue, std::string& aError)
{
    // Cuts off the member and its dot: "Game.Config.Speed" has 17 characters, and 17 - 5 - 1
    // leaves 11, "Game.Config", so type names may contain dots.
    const std::string_view typeName = aPath.substr(0, aPath.size() - aMember.size() - 1);
    const auto& members = StaticMembers();
    const auto isOfType = [&](const StaticMember& aEntry) { return aEntry.typeName == typeName; };
    // A type counts as known through the type registry or through a registered static member. This
    // only decides which of the two errors is reported.
    const bool isKnownType = Engine::TypeRegistry::Instance().Find(typeName) != nullptr ||
                             std::any_of(members.begin(), members.end(), isOfType);
    if (!isKnownType) {
        aError = "Type " + std::string(typeName) + " could not be found in any of the domain assemblies";
        return false;
    }
    for (const StaticMember& member : members) {
        if (member.typeName == typeName && member.name == aMember) {
            // The getter runs while the table is being walked, so it must not register or
            // unregister members.
            aValue = member.getter();
            return true;
        }
    }
    aError = "Type " + std::string(typeName) + " has no static property or field " + Quoted(aMember);
    return false;
}

} // namespace

bool StringExtension::IsNullOrEmpty(const char* aStr, bool aTrimSpaces) noexcept
{
    return aStr == nullptr || IsNullOrEmpty(std::string_view(aStr), aTrimSpaces);
}

bool StringExtension::IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces) noexcept
{
    if (!aTrimSpaces)
        return aStr.empty();
    for (const char character : aStr)
        if (!IsWhiteSpace(character))
            return false;
    return true;
}

int StringExtension::HexToInt(char aHexValue)
{
    if (aHexValue >= '0' && aHexValue <= '9')
        return aHexValue - '0';
    if (aHexValue >= 'a' && aHexValue <= 'f')
        return aHexValue - 'a' + 10;
    if (aHexValue >= 'A' && aHexValue <= 'F')
        return aHexValue - 'A' + 10;
    throw std::invalid_argument("`" + std::string(1, aHexValue) + "` is not a hexadecimal digit.");
}

Engine::Color StringExtension::HexToColor(std::string_view aHex)
{
    const std::string_view whole = aHex;
    if (!aHex.empty() && aHex.front() == '#')
        aHex.remove_prefix(1);
    if (aHex.size() < 3)
        throw std::invalid_argument("`" + std::string(whole) + "` is too short for a hexadecimal colour.");
    if (aHex.size() >= 6)
        return {PairAt(aHex, 0), PairAt(aHex, 2), PairAt(aHex, 4), aHex.size() == 8 ? PairAt(aHex, 6) : 1.0f};
    return {DoubledAt(aHex, 0), DoubledAt(aHex, 1), DoubledAt(aHex, 2), aHex.size() == 4 ? DoubledAt(aHex, 3) : 1.0f};
}

std::string StringExtension::Nicify(std::string_view aStr)
{
    if (aStr.empty())
        return {};
    std::string& builder = NicifyBuilder();
    builder.clear();
    builder.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(aStr[0]))));
    for (size_t i = 1; i < aStr.size(); ++i) {
        const char character = aStr[i];
        const char previous = aStr[i - 1];
        if (character == ' ' || character == '_') {
            builder.push_back(' ');
            continue;
        }
        const bool isUpper = std::isupper(static_cast<unsigned char>(character)) != 0;
        const bool isDigit = std::isdigit(static_cast<unsigned char>(character)) != 0;
        const bool previousIsBreak = previous == '_' || previous == ' ';
        const bool previousIsDigit = std::isdigit(static_cast<unsigned char>(previous)) != 0;
        // A capital starts a word unless a break precedes it, and a digit does so only at the
        // start of a run: "item12B" becomes "Item 12 B", while "HPBar" becomes "H P Bar".
        if ((isUpper && !previousIsBreak) || (isDigit && !previousIsBreak && !previousIsDigit))
            builder.push_back(' ');
        builder.push_back(character);
    }
    std::string result = builder;
    builder.clear();
    return result;
}

float StringExtension::ToFloat(std::string_view aStr, float aDefaultValue) noexcept
{
    if (aStr.empty())
        return aDefaultValue;
    int points = 0;
    int digits = 0;
    // This scan is stricter than from_chars, which would also accept a leading minus, "inf" and
    // "nan".
    for (const char character : aStr) {
        if (character == '.')
            ++points;
        else if (character >= '0' && character <= '9')
            ++digits;
        else
            return 0.0f;
    }
    if (points > 1 || digits == 0)
        return 0.0f;
    float value = 0.0f;
    const auto result = std::from_chars(aStr.data(), aStr.data() + aStr.size(), value, std::chars_format::fixed);
    // Also catches numbers outside the range of float, such as forty nines in a row, which give 0.
    if (result.ec != std::errc() || result.ptr != aStr.data() + aStr.size())
        return 0.0f;
    return value;
}

std::string StringExtension::Parent(std::string_view aDir)
{
    if (aDir.size() <= 1)
        return std::string(aDir);
    // One separator serves the whole text: a single "/" anywhere makes each backslash an ordinary
    // character.
    const char separator = aDir.find('/') != std::string_view::npos ? '/' : '\\';
    size_t index = aDir.rfind(separator);
    if (index == std::string_view::npos)
        return std::string(aDir);
    if (index == aDir.size() - 1) {
        if (index == 0)
            return std::string(aDir);
        // A trailing separator is kept in the result: for "a/b/" the index is 3, the search from 2
        // finds 1, and "a/" is returned.
        index = aDir.rfind(separator, index - 1);
        if (index == std::string_view::npos)
            return std::string(aDir);
        return std::string(aDir.substr(0, index + 1));
    }
    return std::string(aDir.substr(0, index));
}

int StringExtension::LastIndexOfAnySlash(std::string_view aStr) noexcept
{
    size_t index = aStr.rfind('/');
    if (index == std::string_view::npos)
        index = aStr.rfind('\\');
    return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

std::string StringExtension::FileOrDirectoryName(std::string_view aPath)
{
    if (aPath.size() < 2)
        return std::string(aPath);
    int slash = LastIndexOfAnySlash(aPath);
    const size_t dot = aPath.rfind('.');
    // Only a dot after the last slash begins an extension, so "a.b/c" keeps its dot. The cut
    // leaves slash valid because it lies before the dot.
    if (dot != std::string_view::npos && static_cast<int>(dot) > slash)
        aPath = aPath.substr(0, dot);
    // Nothing follows the slash: "a/b/" is cut to "a/b", the previous slash is found at 1, and the
    // name is "b".
    if (slash >= 0 && aPath.size() == static_cast<size_t>(slash) + 1) {
        aPath = aPath.substr(0, static_cast<size_t>(slash));
        slash = LastIndexOfAnySlash(aPath);
    }
    if (slash < 0)
        return std::string(aPath);
    return std::string(aPath.substr(static_cast<size_t>(slash) + 1));
}

bool StringExtension::EvalValue(std::string_view aStr, const Engine::Object* aObj, Engine::DataValue& aValue,
                                std::string& aError)
{
    const std::vector<std::string_view> names = SplitPath(aStr);
    if (std::any_of(names.begin(), names.end(), [](std::string_view aName) { return aName.empty(); })) {
        aError = "the path " + Quoted(aStr) + " has an empty name";
        return false;
    }
    if (aObj != nullptr)
        return EvalOnObject(names, *aObj, aValue, aError);
    // Two names guarantee a type part before the last dot, which the length arithmetic in
    // EvalStatic needs.
    if (names.size() < 2) {
        aError = "without an object the path must be Type.member, found " + Quoted(aStr);
        return false;
    }
    return EvalStatic(aStr, names.back(), aValue, aError);
}

void StringExtension::ReportEvalError(std::string_view aStr, std::string_view aError, bool aLogErrors)
{
    if (!aLogErrors)
        return;
    A::Error("EvalAsProperty error (" + std::string(aError) + ")\nwhile evaluating " + Quoted(aStr), "StringExtension");
}

void StringExtension::RegisterStaticMember(std::string aTypeName, std::string aName, StaticGetter aGetter)
{
    auto& members = StaticMembers();
    // Replacing in place keeps one entry per type and name, so the first match in EvalStatic is
    // the only one.
    for (StaticMember& member : members) {
        if (member.typeName == aTypeName && member.name == aName) {
            member.getter = std::move(aGetter);
            return;
        }
    }
    members.push_back({std::move(aTypeName), std::move(aName), std::move(aGetter)});
}

// Once a type loses its last entry, EvalStatic reports it as unknown unless the type registry has
// it.
void StringExtension::UnregisterStaticMember(std::string_view aTypeName, std::string_view aName)
{
    auto& members = StaticMembers();
    std::erase_if(members,
                  [&](const StaticMember& aMember) { return aMember.typeName == aTypeName && aMember.name == aName; });
}

} // namespace Kiln::Extensions
