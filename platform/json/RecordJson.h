#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The engine's plain-record conversion: a record type declares its members once, beside
// them, and converts to and from compact JSON text.
//
//     struct LineData { int ID = 0; bool IsUnlocked = false; };
//     HARVESTLINE_RECORD(LineData, ID, IsUnlocked)
//     struct LineDataRepository { std::vector<::LineData> LineData; };
//     HARVESTLINE_RECORD(LineDataRepository, LineData)
//
//     std::string text = Engine::RecordJson::ToJson(repository);
//     // {"LineData":[{"ID":4,"IsUnlocked":true},{"ID":9,"IsUnlocked":false}]}
//
//     Engine::RecordWriter writer; // kept, for texts written again and again (a save)
//     std::string_view same = Engine::RecordJson::ToJson(repository, writer);
//
// (A member named like its element type, as above, must spell the type qualified:
// `std::vector<::LineData> LineData;`, or C++ rejects the changed meaning of the name.)
//
// Text form, byte for byte:
// - compact: no spaces or line breaks; members in declaration order; every declared member
//   is written;
// - integers (and enumerations, as their underlying integer) in decimal; booleans as
//   true/false; strings UTF-8 with `"`, `\` and control characters escaped (\n, \t, \u001f...),
//   other characters as they are; invalid UTF-8 becomes U+FFFD;
// - a float in the shortest digits that read back as the same float, always with a
//   fraction or an exponent: 0.1f -> 0.1, 2.0f -> 2.0, 1e20f -> 1e+20, 1e-7f -> 1e-07;
//   NaN and infinities have no JSON form and are written as null. Doubles likewise with
//   double precision;
// - nested records as objects; std::vector of any supported type as arrays.
//
// Reading applies the text over the record's current values: members missing from the
// text keep them, members the record does not declare are ignored, and a member whose
// value has the wrong kind (a string for an int, a fraction or an out-of-range number for
// an integer, a non-array for a vector...) keeps its value. An array element of the wrong
// kind becomes a default element, so positions are kept. Text that does not parse, or
// whose top level is not an object, changes nothing and reports why.

namespace Engine {

/// One declared member of record type T: its JSON name and its pointer to member.
template <typename T, typename M>
struct RecordField {
    std::string_view name;
    M T::*member;
};
template <typename T, typename M>
RecordField(const char*, M T::*) -> RecordField<T, M>;

/// A type whose members are declared: `RecordFields(const T*)`, found by argument-dependent
/// lookup, returns a std::tuple of RecordField (HARVESTLINE_RECORD writes it; it may also be
/// written by hand to give a member another JSON name).
template <typename T>
concept Record = requires(const T* aRecord) { RecordFields(aRecord); };

// Declares the members of a record, in text order. Put it at namespace scope in the
// record's own namespace, right after the type. Supports up to 256 members.
#define HARVESTLINE_RECORD(Type, ...)                                                                  \
    [[maybe_unused]] inline constexpr auto RecordFields(const Type*) noexcept                          \
    {                                                                                                  \
        return std::make_tuple(HARVESTLINE_RECORD_FIELDS_(Type, __VA_ARGS__));                         \
    }

// Implementation of HARVESTLINE_RECORD: one RecordField per member, by repeated rescans.
#define HARVESTLINE_RECORD_FIELDS_(Type, ...)                                                          \
    __VA_OPT__(HARVESTLINE_RECORD_EXPAND4_(HARVESTLINE_RECORD_FIELD_(Type, __VA_ARGS__)))
#define HARVESTLINE_RECORD_FIELD_(Type, aMember, ...)                                                  \
    ::Engine::RecordField{#aMember, &Type::aMember} __VA_OPT__(                                        \
        , HARVESTLINE_RECORD_FIELD_AGAIN_ HARVESTLINE_RECORD_PARENS_(Type, __VA_ARGS__))
#define HARVESTLINE_RECORD_FIELD_AGAIN_() HARVESTLINE_RECORD_FIELD_
#define HARVESTLINE_RECORD_PARENS_ ()
#define HARVESTLINE_RECORD_EXPAND4_(...)                                                               \
    HARVESTLINE_RECORD_EXPAND3_(HARVESTLINE_RECORD_EXPAND3_(HARVESTLINE_RECORD_EXPAND3_(HARVESTLINE_RECORD_EXPAND3_(__VA_ARGS__))))
#define HARVESTLINE_RECORD_EXPAND3_(...)                                                               \
    HARVESTLINE_RECORD_EXPAND2_(HARVESTLINE_RECORD_EXPAND2_(HARVESTLINE_RECORD_EXPAND2_(HARVESTLINE_RECORD_EXPAND2_(__VA_ARGS__))))
#define HARVESTLINE_RECORD_EXPAND2_(...)                                                               \
    HARVESTLINE_RECORD_EXPAND1_(HARVESTLINE_RECORD_EXPAND1_(HARVESTLINE_RECORD_EXPAND1_(HARVESTLINE_RECORD_EXPAND1_(__VA_ARGS__))))
#define HARVESTLINE_RECORD_EXPAND1_(...) __VA_ARGS__

/// Builds one compact JSON text from a stream of calls, straight into a buffer the writer
/// keeps: `Clear` starts the next text in the same buffer, so a writer reused for texts no
/// longer than the ones before allocates nothing. Calls must nest properly: inside an object
/// every value follows a `Key`; keys are written as given (an object's keys must differ).
class RecordWriter {
public:
    RecordWriter() = default;
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    /// Forgets the text written so far and keeps the buffer, with room for a text a quarter
    /// longer than the last one (so a text that grows by a few digits fits next time).
    void Clear();
    void BeginObject();
    void EndObject();
    /// Names the next value of the current object.
    void Key(std::string_view aName);
    void BeginArray();
    void EndArray();
    void Integer(int64_t aValue);
    void Unsigned(uint64_t aValue);
    void Bool(bool aValue);
    /// Shortest digits that read back as the same float; null for NaN and infinities.
    void Float(float aValue);
    void Double(double aValue);
    void String(std::string_view aValue);
    /// The compact text written since the last `Clear`; valid until the writer's next call.
    [[nodiscard]] std::string_view Text() const noexcept { return _text; }
    /// A copy of `Text()`.
    [[nodiscard]] std::string Finish() const { return _text; }

private:
    /// Writes the comma or nothing that comes before a value.
    void BeginValue();
    /// Marks a value or key inside the innermost open object or array, after a comma when it
    /// is not the first.
    void Separate();
    void AppendEscaped(std::string_view aValue);

    std::string _text;
    /// One entry per open object or array, innermost last: 1 once it holds something.
    std::vector<uint8_t> _hasContent;
    bool _isAfterKey = false;
};

/// A read-only view of one value of a parsed RecordDocument; valid while the document lives.
/// A missing value (an absent member, an index past the end) answers false to everything.
class RecordValue {
public:
    RecordValue() = default;

    [[nodiscard]] bool IsMissing() const noexcept { return _node == nullptr; }
    [[nodiscard]] bool IsObject() const noexcept;
    [[nodiscard]] bool IsArray() const noexcept;
    /// The member aName of an object; missing when absent or when this is not an object.
    [[nodiscard]] RecordValue Member(std::string_view aName) const;
    /// Number of elements of an array (0 otherwise).
    [[nodiscard]] size_t Size() const noexcept;
    [[nodiscard]] RecordValue At(size_t aIndex) const;
    /// Each getter sets aOut and returns true when the value has that kind; numbers given
    /// as floats count as integers only when whole and in range.
    [[nodiscard]] bool GetInteger(int64_t& aOut) const noexcept;
    [[nodiscard]] bool GetUnsigned(uint64_t& aOut) const noexcept;
    [[nodiscard]] bool GetNumber(double& aOut) const noexcept;
    [[nodiscard]] bool GetBool(bool& aOut) const noexcept;
    [[nodiscard]] bool GetString(std::string& aOut) const;
    /// The names of an object's members in text order (nothing otherwise).
    void MemberNames(std::vector<std::string_view>& aOut) const;
    /// The value's compact JSON text ("" when missing).
    [[nodiscard]] std::string Dump() const;
    /// A short description of the value for an error message: its kind and, for a scalar,
    /// its text (at most a few dozen characters).
    [[nodiscard]] std::string Describe() const;

private:
    friend class RecordDocument;
    explicit RecordValue(const void* aNode) : _node(aNode) {}
    const void* _node = nullptr;
};

/// The members of a stored text that its record type does not declare, each kept with its
/// place (a JSON pointer such as "/LineData/3/Colour") and its compact JSON text, so a text
/// written again from the record keeps what a later version of the program wrote.
class RecordExtras {
public:
    [[nodiscard]] bool IsEmpty() const noexcept { return _members.empty(); }
    void Clear() noexcept { _members.clear(); }
    /// Keeps aJson at aPointer.
    void Add(std::string aPointer, std::string aJson) { _members.push_back({std::move(aPointer), std::move(aJson)}); }
    /// aText (an object's JSON text) with every kept member put back at its place, when the
    /// object that held it is still there; aText itself when nothing is kept. The merged text
    /// is built in aBuffer.
    [[nodiscard]] std::string_view Merge(std::string_view aText, std::string& aBuffer) const;

private:
    struct Member {
        std::string pointer;
        std::string json;
    };
    std::vector<Member> _members;
};

/// Deepest nesting of arrays and objects any reader of this engine accepts. A text nested
/// deeper is refused before it is parsed (a recursive reader would run out of stack).
inline constexpr size_t kMaxJsonDepth = 256;

/// The byte offset of the first bracket that opens a level deeper than aLimit, or npos when
/// the text stays within it. Brackets inside strings do not count.
[[nodiscard]] size_t FindTooDeepNesting(std::string_view aText, size_t aLimit = kMaxJsonDepth) noexcept;

/// "line L, column C" of a byte offset of aText (both 1-based).
[[nodiscard]] std::string TextPosition(std::string_view aText, size_t aOffset);

/// A parsed JSON text.
class RecordDocument {
public:
    RecordDocument();
    ~RecordDocument();
    RecordDocument(const RecordDocument&) = delete;
    RecordDocument& operator=(const RecordDocument&) = delete;

    /// Parses aText; on failure returns false with aError naming the line, column and cause.
    /// A text nested deeper than kMaxJsonDepth or holding a number beyond a double's range
    /// fails the same way.
    [[nodiscard]] bool Parse(std::string_view aText, std::string& aError);
    [[nodiscard]] RecordValue Root() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

namespace RecordJson {
namespace Detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
inline constexpr bool kIsUnsupported = !std::is_same_v<T, T>;

template <typename T>
void Write(RecordWriter& aWriter, const T& aValue)
{
    if constexpr (Record<T>) {
        aWriter.BeginObject();
        std::apply([&](const auto&... aFields) { ((aWriter.Key(aFields.name), Write(aWriter, aValue.*aFields.member)), ...); },
                   RecordFields(static_cast<const T*>(nullptr)));
        aWriter.EndObject();
    } else if constexpr (std::is_same_v<T, bool>) {
        aWriter.Bool(aValue);
    } else if constexpr (std::is_enum_v<T>) {
        Write(aWriter, static_cast<std::underlying_type_t<T>>(aValue));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        aWriter.Integer(aValue);
    } else if constexpr (std::is_integral_v<T>) {
        aWriter.Unsigned(aValue);
    } else if constexpr (std::is_same_v<T, float>) {
        aWriter.Float(aValue);
    } else if constexpr (std::is_same_v<T, double>) {
        aWriter.Double(aValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
        aWriter.String(aValue);
    } else if constexpr (IsVector<T>::value) {
        aWriter.BeginArray();
        for (const auto& element : aValue)
            Write(aWriter, static_cast<const typename T::value_type&>(element));
        aWriter.EndArray();
    } else {
        static_assert(kIsUnsupported<T>, "record members must be records, bool, integers, enums, "
                                         "float, double, std::string or std::vector of those");
    }
}

/// Reads aValue into aOut when it has the right kind; returns false (aOut unchanged) when not.
template <typename T>
bool Read(const RecordValue& aValue, T& aOut)
{
    if constexpr (Record<T>) {
        if (!aValue.IsObject())
            return false;
        std::apply(
            [&](const auto&... aFields) {
                ((void)[&] {
                    const RecordValue member = aValue.Member(aFields.name);
                    if (!member.IsMissing())
                        (void)Read(member, aOut.*aFields.member);
                }(), ...);
            },
            RecordFields(static_cast<const T*>(nullptr)));
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return aValue.GetBool(aOut);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> underlying{};
        if (!Read(aValue, underlying))
            return false;
        aOut = static_cast<T>(underlying);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t number = 0;
        if (!aValue.GetInteger(number) || !std::in_range<T>(number))
            return false;
        aOut = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t number = 0;
        if (!aValue.GetUnsigned(number) || !std::in_range<T>(number))
            return false;
        aOut = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0.0;
        if (!aValue.GetNumber(number))
            return false;
        aOut = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return aValue.GetString(aOut);
    } else if constexpr (IsVector<T>::value) {
        if (!aValue.IsArray())
            return false;
        T elements;
        elements.reserve(aValue.Size());
        for (size_t i = 0; i < aValue.Size(); ++i) {
            typename T::value_type element{};
            (void)Read(aValue.At(i), element);
            elements.push_back(std::move(element));
        }
        aOut = std::move(elements);
        return true;
    } else {
        static_assert(kIsUnsupported<T>, "record members must be records, bool, integers, enums, "
                                         "float, double, std::string or std::vector of those");
    }
}

/// The JSON pointer form of one member name ("~" and "/" escaped).
std::string PointerToken(std::string_view aName);

/// Checks that aValue has the shape Read needs to fill every member of aOut: objects hold
/// every declared member, each of its kind and range. False with aError naming the place
/// (aPath, e.g. "LineData[3].ID") and the fault.
template <typename T>
bool Check(const RecordValue& aValue, std::string& aPath, std::string& aError)
{
    const auto fail = [&](std::string_view aExpected) {
        aError = (aPath.empty() ? std::string("the text") : "\"" + aPath + "\"") + " should be " + std::string(aExpected) +
                 ", but is " + aValue.Describe();
        return false;
    };
    if constexpr (Record<T>) {
        if (!aValue.IsObject())
            return fail("an object");
        bool isGood = true;
        std::apply(
            [&](const auto&... aFields) {
                ((void)[&] {
                    if (!isGood)
                        return;
                    const RecordValue member = aValue.Member(aFields.name);
                    const size_t length = aPath.size();
                    if (!aPath.empty())
                        aPath += '.';
                    aPath += aFields.name;
                    if (member.IsMissing()) {
                        aError = "\"" + aPath + "\" is missing";
                        isGood = false;
                    } else {
                        using Member = std::remove_cvref_t<decltype(std::declval<T&>().*aFields.member)>;
                        isGood = Check<Member>(member, aPath, aError);
                    }
                    if (isGood)
                        aPath.resize(length);
                }(), ...);
            },
            RecordFields(static_cast<const T*>(nullptr)));
        return isGood;
    } else if constexpr (std::is_same_v<T, bool>) {
        bool value = false;
        return aValue.GetBool(value) || fail("true or false");
    } else if constexpr (std::is_enum_v<T>) {
        return Check<std::underlying_type_t<T>>(aValue, aPath, aError);
    } else if constexpr (std::is_integral_v<T>) {
        T value{};
        return Read(aValue, value) || fail("a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                           std::to_string(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        double value = 0.0;
        // NaN and infinities are written as null.
        return aValue.GetNumber(value) || aValue.Describe() == "null" || fail("a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string value;
        return aValue.GetString(value) || fail("a text");
    } else if constexpr (IsVector<T>::value) {
        if (!aValue.IsArray())
            return fail("an array");
        for (size_t i = 0; i < aValue.Size(); ++i) {
            const size_t length = aPath.size();
            aPath += '[' + std::to_string(i) + ']';
            if (!Check<typename T::value_type>(aValue.At(i), aPath, aError))
                return false;
            aPath.resize(length);
        }
        return true;
    } else {
        static_assert(kIsUnsupported<T>, "record members must be records, bool, integers, enums, "
                                         "float, double, std::string or std::vector of those");
    }
}

/// Keeps in aExtras the members of aValue (and of the records inside it) that T does not
/// declare; aPointer is the JSON pointer of aValue.
template <typename T>
void CollectExtras(const RecordValue& aValue, const std::string& aPointer, RecordExtras& aExtras)
{
    if constexpr (Record<T>) {
        if (!aValue.IsObject())
            return;
        std::vector<std::string_view> names;
        aValue.MemberNames(names);
        for (const std::string_view name : names) {
            const bool isDeclared = std::apply([&](const auto&... aFields) { return ((aFields.name == name) || ...); },
                                               RecordFields(static_cast<const T*>(nullptr)));
            if (!isDeclared)
                aExtras.Add(aPointer + "/" + PointerToken(name), aValue.Member(name).Dump());
        }
        std::apply(
            [&](const auto&... aFields) {
                ((void)[&] {
                    using Member = std::remove_cvref_t<decltype(std::declval<T&>().*aFields.member)>;
                    CollectExtras<Member>(aValue.Member(aFields.name), aPointer + "/" + PointerToken(aFields.name), aExtras);
                }(), ...);
            },
            RecordFields(static_cast<const T*>(nullptr)));
    } else if constexpr (IsVector<T>::value) {
        for (size_t i = 0; i < aValue.Size(); ++i)
            CollectExtras<typename T::value_type>(aValue.At(i), aPointer + "/" + std::to_string(i), aExtras);
    }
}

} // namespace Detail

/// Reads a stored text strictly: it must parse, be an object and hold every member aRecord
/// declares, each of its kind and range (recursively, list elements included); members it
/// does not declare go to *aExtras when given. False, with aRecord untouched and the reason
/// in aError, otherwise.
template <Record T>
[[nodiscard]] bool FromStoredJson(std::string_view aText, T& aRecord, std::string& aError, RecordExtras* aExtras = nullptr)
{
    RecordDocument document;
    if (!document.Parse(aText, aError))
        return false;
    std::string path;
    if (!Detail::Check<T>(document.Root(), path, aError))
        return false;
    T read{};
    (void)Detail::Read(document.Root(), read);
    aRecord = std::move(read);
    if (aExtras != nullptr) {
        aExtras->Clear();
        Detail::CollectExtras<T>(document.Root(), std::string(), *aExtras);
    }
    return true;
}

/// The compact JSON text of aRecord, written into aWriter (cleared first); valid until the
/// writer's next call. A reused writer keeps its buffer, so this allocates nothing once the
/// buffer has held a text as long.
template <Record T>
[[nodiscard]] std::string_view ToJson(const T& aRecord, RecordWriter& aWriter)
{
    aWriter.Clear();
    Detail::Write(aWriter, aRecord);
    return aWriter.Text();
}

/// The compact JSON text of aRecord.
template <Record T>
[[nodiscard]] std::string ToJson(const T& aRecord)
{
    RecordWriter writer;
    return std::string(ToJson(aRecord, writer));
}

/// Applies aText over aRecord (see the rules above). Returns false, with aRecord untouched
/// and the reason in *aError when given, when aText does not parse or is not an object.
/// Nothing is logged: the caller knows which file or key the text came from.
template <Record T>
[[nodiscard]] bool FromJson(std::string_view aText, T& aRecord, std::string* aError = nullptr)
{
    RecordDocument document;
    std::string error;
    if (!document.Parse(aText, error)) {
        if (aError != nullptr)
            *aError = std::move(error);
        return false;
    }
    if (!document.Root().IsObject()) {
        if (aError != nullptr)
            *aError = "the text is not a JSON object";
        return false;
    }
    (void)Detail::Read(document.Root(), aRecord);
    return true;
}

} // namespace RecordJson
} // namespace Engine
