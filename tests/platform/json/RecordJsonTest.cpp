/*
 * Checks how plain structs are written as JSON and read back, using member lists given by
 * HARVESTLINE_RECORD or a RecordFields overload. FromJson is lenient and leaves a member alone
 * when it is missing or of the wrong kind; FromStoredJson refuses the whole text and names the
 * member at fault. A refused text leaves the record as it was. Other tests hold the writer's bytes
 * to those of nlohmann::json, reuse one RecordWriter without allocating, and let RecordExtras
 * carry undeclared members from a read into a later write.
 */
#include "platform/json/RecordJson.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace RecordJsonTestRecords {

struct LineData {
    int ID = 0;
    bool IsUnlocked = false;
    bool operator==(const LineData&) const = default;
};
// The member names given here are the names used in the JSON text, so renaming a member changes
// the stored form.
HARVESTLINE_RECORD(LineData, ID, IsUnlocked)

struct LineDataRepository {
    // The member has the same name as its type. The type is therefore written qualified: an
    // unqualified LineData would change its meaning within the struct, which compilers may reject.
    std::vector<RecordJsonTestRecords::LineData> LineData;
};
HARVESTLINE_RECORD(LineDataRepository, LineData)

enum class Stage : uint8_t { Seed, Sprout, Ripe };

// The defaults differ from an empty string and zero, so a test can tell a member that kept its
// default from one that was cleared.
struct Inner {
    std::string Name = "inner";
    float Scale = 1.0f;
    bool operator==(const Inner&) const = default;
};
HARVESTLINE_RECORD(Inner, Name, Scale)

struct Everything {
    // Count and Title also start with telling values, so a reader that reset a member it could not
    // read would be noticed.
    int Count = 7;
    int64_t Big = 0;
    uint32_t Unsigned = 0;
    // int8_t is normally a character type, so the writer must treat it as a number: -128 has to
    // come out as digits, not as one byte of text.
    int8_t Small = 0;
    bool IsReady = false;
    float Speed = 0.0f;
    double Precise = 0.0;
    std::string Title = "default";
    Stage Growth = Stage::Seed;
    Inner Child;
    std::vector<int> Numbers;
    std::vector<std::string> Words;
    // std::vector<bool> hands out proxy objects instead of bool references, so code that fills or
    // visits elements by reference does not work on it as it does on the other vectors.
    std::vector<bool> Flags;
    std::vector<Inner> Children;
    std::vector<std::vector<int>> Grid;
    bool operator==(const Everything&) const = default;
};
HARVESTLINE_RECORD(Everything, Count, Big, Unsigned, Small, IsReady, Speed, Precise, Title, Growth, Child, Numbers,
                   Words, Flags, Children, Grid)

struct Renamed {
    int Value = 0;
};
/// Written by hand, as a record does when its text name differs from the member's.
constexpr auto RecordFields(const Renamed*) noexcept
{
    // The pointer parameter is unnamed and unused; its type alone selects this overload for
    // Renamed. The text name is given apart from the member pointer, which is what lets the two
    // differ.
    return std::make_tuple(Engine::RecordField{"value", &Renamed::Value});
}

struct Empty {};
HARVESTLINE_RECORD(Empty)

struct FloatHolder {
    float Value = 0.0f;
};
HARVESTLINE_RECORD(FloatHolder, Value)

struct DoubleHolder {
    double Value = 0.0;
};
HARVESTLINE_RECORD(DoubleHolder, Value)

struct StringHolder {
    std::string Value;
};
HARVESTLINE_RECORD(StringHolder, Value)

} // namespace RecordJsonTestRecords

namespace {

using namespace RecordJsonTestRecords;
using Engine::RecordJson::FromJson;
using Engine::RecordJson::ToJson;

// Gives every member a value other than its default, so a member that was skipped in writing or
// reading shows up in a comparison. The integers sit at the ends of their ranges, the title needs
// escapes, and the lists include an empty string and an empty inner list.
Everything FilledEverything()
{
    Everything record;
    record.Count = -42;
    record.Big = std::numeric_limits<int64_t>::min();
    record.Unsigned = std::numeric_limits<uint32_t>::max();
    record.Small = -128;
    record.IsReady = true;
    // 0.1f and 0.1 are different numbers, yet each must be written as 0.1, the shortest text that
    // reads back to the same value in its own type.
    record.Speed = 0.1f;
    record.Precise = 0.1;
    record.Title = "Wheat \"field\"\n";
    record.Growth = Stage::Ripe;
    record.Child = {"child", 2.5f};
    record.Numbers = {1, -2, 3};
    record.Words = {"a", "", "c d"};
    record.Flags = {true, false, true};
    record.Children = {{"x", 0.25f}, {"y", -3.0f}};
    record.Grid = {{1, 2}, {}, {3}};
    return record;
}

TEST(RecordJson, WritesATwoLevelRecordCompactlyInDeclarationOrder)
{
    const LineDataRepository repository{{{4, true}, {9, false}}};
    EXPECT_EQ(ToJson(repository), R"({"LineData":[{"ID":4,"IsUnlocked":true},{"ID":9,"IsUnlocked":false}]})");
}

TEST(RecordJson, WritesEveryMemberKindInItsTextForm)
{
    // Enums are written as their number, so Ripe gives 2, and a whole float keeps its fraction, so
    // -3.0f gives -3.0.
    EXPECT_EQ(ToJson(FilledEverything()),
              R"({"Count":-42,"Big":-9223372036854775808,"Unsigned":4294967295,"Small":-128,"IsReady":true,)"
              R"("Speed":0.1,"Precise":0.1,"Title":"Wheat \"field\"\n","Growth":2,"Child":{"Name":"child","Scale":2.5},)"
              R"("Numbers":[1,-2,3],"Words":["a","","c d"],"Flags":[true,false,true],)"
              R"("Children":[{"Name":"x","Scale":0.25},{"Name":"y","Scale":-3.0}],"Grid":[[1,2],[],[3]]})");
    EXPECT_EQ(ToJson(Empty{}), "{}");
    EXPECT_EQ(ToJson(LineDataRepository{}), R"({"LineData":[]})");
}

TEST(RecordJson, ReadsBackWhatItWrote)
{
    const Everything original = FilledEverything();
    const std::string text = ToJson(original);
    Everything read;
    ASSERT_TRUE(FromJson(text, read));
    EXPECT_EQ(read, original);
    // Comparing the texts as well catches differences that == hides, such as 0.0 against -0.0.
    EXPECT_EQ(ToJson(read), text);

    LineDataRepository repository;
    ASSERT_TRUE(FromJson(R"({"LineData":[{"ID":4,"IsUnlocked":true},{"ID":9,"IsUnlocked":false}]})", repository));
    EXPECT_EQ(repository.LineData, (std::vector<LineData>{{4, true}, {9, false}}));
}

TEST(RecordJson, UsesTheNamesOfAHandWrittenMemberList)
{
    EXPECT_EQ(ToJson(Renamed{5}), R"({"value":5})");
    Renamed read;
    // Names match by exact case: "Value" is an undeclared member here and is ignored, so 6 is read
    // and not 1.
    ASSERT_TRUE(FromJson(R"({"Value":1,"value":6})", read));
    EXPECT_EQ(read.Value, 6);
}

TEST(RecordJson, KeepsMembersMissingFromTheTextAndIgnoresUndeclaredOnes)
{
    Everything read;
    read.Title = "kept";
    // A nested record is filled in place: Scale becomes 4 while the Name that the text leaves out
    // stays "inner".
    ASSERT_TRUE(FromJson(R"({"Count":3,"Unknown":{"deep":[1,2]},"Child":{"Scale":4}})", read));
    EXPECT_EQ(read.Count, 3);
    EXPECT_EQ(read.Title, "kept");
    EXPECT_EQ(read.Child.Name, "inner");
    EXPECT_EQ(read.Child.Scale, 4.0f);
    EXPECT_TRUE(read.Numbers.empty());
}

TEST(RecordJson, KeepsTheValueOfAMemberGivenTheWrongKind)
{
    struct Case {
        const char* text;
        const char* member;
    };
    // Each text is valid JSON, so reading succeeds and only the member is passed over. The range
    // cases go just past what the type can hold in kind: 200 is above 127 for int8_t, and
    // 3000000000 is above 2147483647 for int.
    const Case cases[] = {
        {R"({"Count":"12"})", "string for an int"},
        {R"({"Count":1.5})", "fraction for an int"},
        {R"({"Count":3000000000})", "int beyond int32"},
        {R"({"Small":200})", "int beyond int8"},
        {R"({"Unsigned":-1})", "negative for an unsigned"},
        {R"({"IsReady":1})", "number for a bool"},
        {R"({"Speed":"fast"})", "string for a float"},
        {R"({"Speed":null})", "null for a float"},
        {R"({"Title":5})", "number for a string"},
        {R"({"Child":[1]})", "array for a record"},
        {R"({"Numbers":{"a":1}})", "object for a vector"},
        {R"({"Growth":true})", "bool for an enum"},
    };
    const Everything defaults;
    for (const Case& c : cases) {
        Everything read;
        ASSERT_TRUE(FromJson(c.text, read)) << c.member;
        // The whole record is compared, so a value that landed in some other member would fail
        // too.
        EXPECT_EQ(read, defaults) << c.member;
    }
}

TEST(RecordJson, ReadsWholeFloatsIntoIntegersAndIntegersIntoFloats)
{
    Everything read;
    // A number with a fraction part is accepted for an integer when it is whole: 4.0 reads as 4,
    // while 1.5 is passed over.
    ASSERT_TRUE(FromJson(R"({"Count":4.0,"Speed":3,"Precise":-2})", read));
    EXPECT_EQ(read.Count, 4);
    EXPECT_EQ(read.Speed, 3.0f);
    EXPECT_EQ(read.Precise, -2.0);
}

TEST(RecordJson, TurnsArrayElementsOfTheWrongKindIntoDefaultElements)
{
    Everything read;
    // A bad element becomes a default one instead of being dropped, so the elements after it keep
    // their index: 3 stays at index 2. The 7 becomes an Inner with its own defaults, "inner" and
    // 1.0.
    ASSERT_TRUE(FromJson(R"({"Numbers":[1,"x",3],"Children":[{"Name":"a"},7]})", read));
    EXPECT_EQ(read.Numbers, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(read.Children, (std::vector<Inner>{{"a", 1.0f}, {}}));
}

TEST(RecordJson, RejectsTextThatIsNotAJsonObjectAndLeavesTheRecordUntouched)
{
    struct Case {
        const char* text;
        const char* expectedFragment;
    };
    // Columns count from 1 and point at the character where parsing stopped. After the eleven
    // characters of {"Count":1} and a space, "trailing" begins like the literal true, so the error
    // falls on its third letter, column 15. An unfinished tru fails on the newline that follows
    // it. The last two texts parse, but are no object, so their message has no position.
    const Case cases[] = {
        {"", "line 1, column 1"},
        {R"({"Count":})", "line 1, column 10"},
        {"{\n  \"Count\": 1,\n  \"Title\": tru\n}", "line 3, column 15"},
        {R"({"Count":1})"
         " trailing",
         "line 1, column 15"},
        {"[1,2]", "not a JSON object"},
        {"12", "not a JSON object"},
    };
    for (const Case& c : cases) {
        Everything record = FilledEverything();
        std::string error;
        EXPECT_FALSE(FromJson(c.text, record, &error)) << c.text;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.text << " gave: " << error;
        // Every member was set beforehand, so any partial read would show here.
        EXPECT_EQ(record, FilledEverything()) << c.text;
    }
}

TEST(RecordJson, WritesFloatsInTheShortestFormThatReadsBackTheSameFloat)
{
    struct Case {
        float value;
        const char* text;
    };
    // Each text has just enough digits to pick out one float: 0.33333334 is needed for a third,
    // while 1e-45 suffices for the smallest subnormal, whose value is nearer 1.4e-45. Whole values
    // keep a ".0", and exponents carry a sign and at least two digits.
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {2.0f, "2.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-1.5f, "-1.5"},
        {3.14159265f, "3.1415927"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {123456.79f, "123456.79"},
        {1e20f, "1e+20"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        const std::string text = ToJson(FloatHolder{c.value});
        EXPECT_EQ(text, std::string(R"({"Value":)") + c.text + "}") << c.text;
        // Starts from a value not in the table, so a member that was never read cannot pass.
        FloatHolder read{12345.0f};
        ASSERT_TRUE(FromJson(text, read));
        // The sign is checked apart because -0.0 == 0.0 holds.
        EXPECT_EQ(std::signbit(read.Value), std::signbit(c.value)) << c.text;
        EXPECT_EQ(read.Value, c.value) << c.text;
    }
}

TEST(RecordJson, WritesNonFiniteFloatsAsNullAndKeepsTheDefaultWhenReadingNull)
{
    // JSON has no text for NaN or infinity. Null stands in for them, so they do not survive a
    // round trip: reading null keeps whatever the member held before, here 5.
    EXPECT_EQ(ToJson(FloatHolder{std::numeric_limits<float>::quiet_NaN()}), R"({"Value":null})");
    EXPECT_EQ(ToJson(FloatHolder{-std::numeric_limits<float>::infinity()}), R"({"Value":null})");
    FloatHolder read{5.0f};
    ASSERT_TRUE(FromJson(R"({"Value":null})", read));
    EXPECT_EQ(read.Value, 5.0f);
}

TEST(RecordJson, EscapesStringsAndReadsThemBack)
{
    struct Case {
        std::string value;
        const char* text;
    };
    // Values with control bytes are built with an explicit length, because construction from a
    // plain literal would stop at the zero byte. The table also shows what is left alone: a slash
    // is not escaped, and valid UTF-8 passes through as bytes.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\rreturn", R"("line\nbreak\ttab\rreturn")"},
        {"\b\f", R"("\b\f")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
        {"a/b", R"("a/b")"},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
    };
    for (const Case& c : cases) {
        const std::string text = ToJson(StringHolder{c.value});
        EXPECT_EQ(text, std::string(R"({"Value":)") + c.text + "}") << c.text;
        StringHolder read;
        ASSERT_TRUE(FromJson(text, read));
        EXPECT_EQ(read.Value, c.value) << c.text;
    }
    // A byte that is not valid UTF-8 is replaced by U+FFFD, three bytes in UTF-8, so the output
    // stays valid text but the original byte is lost.
    EXPECT_EQ(ToJson(StringHolder{"bad\xff"}), "{\"Value\":\"bad\xef\xbf\xbd\"}");
}

TEST(RecordJson, ReadsEscapesWrittenByOthers)
{
    StringHolder read;
    ASSERT_TRUE(FromJson(R"({"Value":"\u00e9\/\ud83c\udf3e"})", read));
    EXPECT_EQ(read.Value, "\xc3\xa9/\xf0\x9f\x8c\xbe");
}

TEST(RecordJson, WritesTheBytesTheJsonLibraryWritesForStringsAndNumbers)
{
    // Stored texts were written by the JSON library; the writer must match it byte for byte,
    // broken UTF-8 and the rarest number forms included.
    using Json = nlohmann::ordered_json;
    // Indent -1 gives compact output, false leaves non-ASCII text unescaped, and the replace
    // handler substitutes broken UTF-8 where the library's default would throw.
    const auto libraryText = [](const Json& aValue) { return aValue.dump(-1, ' ', false, Json::error_handler_t::replace); };
    const std::string strings[] = {
        "\x80",         "\xbf\x80",      "\xc0\xaf",     "\xc1\xbf",     "\xc2",         "\xc2\x41",
        "\xe0\x80\x80", "\xe0\xa0",      "\xe0\xa0\x41", "\xed\xa0\x80", "\xed\x9f\xbf", "\xef\xbf\xbf",
        "\xf0\x8f\xbf", "\xf0\x90\x80",  "\xf4\x90\x80", "\xf4\x8f\xbf\xbf", "\xf5\x80",  "\xfe\xff",
        "a\xe2\x82z\"", "\x7f\x1b\xc3",  "\xe2\x82\xac\xe2\x82",
    };
    for (const std::string& value : strings) {
        StringHolder holder{value};
        EXPECT_EQ(ToJson(holder), libraryText(Json{{"Value", value}})) << testing::PrintToString(value);
    }

    // Floats went to the library as the doubles of their shortest digits.
    const auto libraryFloat = [](float aValue) {
        // to_chars writes no terminator, but strtod needs one: the zero-filled array with its last
        // byte held back supplies it. Going through digits matters because 0.1f widened straight
        // to double would print as 0.10000000149011612, while strtod of "0.1" prints as 0.1.
        char digits[32] = {};
        std::to_chars(digits, digits + sizeof digits - 1, aValue);
        return Json(std::strtod(digits, nullptr));
    };
    // A fixed seed makes every run test the same values, so a failure can be repeated.
    std::mt19937 random(17);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random values, reach all exponents, subnormals, infinities and NaN
        // alike.
        const auto single = std::bit_cast<float>(static_cast<uint32_t>(random()));
        const auto precise = std::bit_cast<double>((static_cast<uint64_t>(random()) << 32) | random());
        // Only the float needs this test, since a non-finite one would otherwise go through text.
        // The library itself writes a non-finite double as null.
        const Json expectedSingle = std::isfinite(single) ? libraryFloat(single) : Json(nullptr);
        EXPECT_EQ(ToJson(FloatHolder{single}), libraryText(Json{{"Value", expectedSingle}})) << single;
        EXPECT_EQ(ToJson(DoubleHolder{precise}), libraryText(Json{{"Value", precise}})) << precise;
    }
}

TEST(RecordJson, AReusedWriterAllocatesNothingForTextsNoLongerThanBefore)
{
    Everything record = FilledEverything();
    Engine::RecordWriter writer;
    // Copied into a string because the text lives in the writer's buffer, which the next write
    // with this writer reuses.
    const std::string first(ToJson(record, writer));
    EXPECT_EQ(first, ToJson(record));
    (void)ToJson(record, writer);

    record.Count = -4242; // two digits longer: fits the room kept beyond the last text
    record.Children[1].Name = "z";
    TestSupport::AllocationCounter counter;
    const std::string_view text = ToJson(record, writer);
    // The count is read before the comparison below, whose std::string copies may allocate
    // themselves.
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(std::string(text), ToJson(record));
    EXPECT_EQ(ToJson(LineDataRepository{{{4, true}}}, writer), R"({"LineData":[{"ID":4,"IsUnlocked":true}]})")
        << "each text starts afresh";
}

} // namespace

namespace {

using RecordJsonTestRecords::LineDataRepository;

TEST(RecordJson, AStoredTextMustHoldEveryMemberOfItsKindAndSaysWhereItFails)
{
    struct Case {
        const char* text;
        const char* expectedFragment; ///< null: the text reads
    };
    // Messages give the path to the member, with list indexes from 0, and the value found. Where
    // FromJson would keep a default, each of these is a refusal: a missing member, a fraction, a
    // number out of range, a null element. 1e400 is beyond a double, so the parser itself stops
    // there.
    const Case cases[] = {
        {R"({"LineData":[{"ID":4,"IsUnlocked":true}]})", nullptr},
        {R"({"LineData":[]})", nullptr},
        {R"({"LineData":5})", "\"LineData\" should be an array, but is 5"},
        {R"([1,"x",null])", "the text should be an object, but is an array"},
        {R"({})", "\"LineData\" is missing"},
        {R"({"LineData":[{"ID":"five","IsUnlocked":true}]})", "\"LineData[0].ID\" should be a whole number from -2147483648"},
        {R"({"LineData":[{"ID":4,"IsUnlocked":true},{"ID":4.5,"IsUnlocked":true}]})", "\"LineData[1].ID\" should be a whole number"},
        {R"({"LineData":[{"ID":4,"IsUnlocked":true},{"ID":3000000000,"IsUnlocked":true}]})", "but is 3000000000"},
        {R"({"LineData":[{"ID":4,"IsUnlocked":1}]})", "\"LineData[0].IsUnlocked\" should be true or false"},
        {R"({"LineData":[{"ID":4}]})", "\"LineData[0].IsUnlocked\" is missing"},
        {R"({"LineData":[null]})", "\"LineData[0]\" should be an object, but is null"},
        {R"({"LineData":[{"ID":1e400,"IsUnlocked":true}]})", "number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        LineDataRepository repository;
        // One known element is put in first, so a refused text that had already cleared or filled
        // the list would be caught.
        repository.LineData.push_back({7, true});
        std::string error;
        const bool isRead = Engine::RecordJson::FromStoredJson(c.text, repository, error);
        EXPECT_EQ(isRead, c.expectedFragment == nullptr) << c.text << " gave: " << error;
        if (c.expectedFragment == nullptr)
            continue;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.text << " gave: " << error;
        ASSERT_EQ(repository.LineData.size(), 1u) << "untouched";
        EXPECT_EQ(repository.LineData[0].ID, 7);
    }
}

TEST(RecordJson, MembersARecordDoesNotDeclareAreWrittenBackWhereTheyWere)
{
    LineDataRepository repository;
    Engine::RecordExtras extras;
    std::string error;
    // Undeclared members sit at three places: Version in the outer object, Colour inside the first
    // element and Tags inside the second.
    ASSERT_TRUE(Engine::RecordJson::FromStoredJson(
        R"({"Version":2,"LineData":[{"ID":4,"Colour":"red","IsUnlocked":true},{"ID":9,"IsUnlocked":false,"Tags":[1,{"a":null}]}]})",
        repository, error, &extras))
        << error;
    repository.LineData[0].IsUnlocked = false;
    repository.LineData.push_back({11, true});
    std::string buffer;
    // Extras return to the object they came from, but after its declared members: Colour moves
    // behind IsUnlocked, and Version behind LineData. List elements are matched by index, so the
    // added third one gets none, and the changed IsUnlocked comes from the new text.
    EXPECT_EQ(extras.Merge(Engine::RecordJson::ToJson(repository), buffer),
              R"({"LineData":[{"ID":4,"IsUnlocked":false,"Colour":"red"},{"ID":9,"IsUnlocked":false,"Tags":[1,{"a":null}]},)"
              R"({"ID":11,"IsUnlocked":true}],"Version":2})");
    // A list that shrank drops the members of the records that went.
    repository.LineData.resize(1);
    EXPECT_EQ(extras.Merge(Engine::RecordJson::ToJson(repository), buffer),
              R"({"LineData":[{"ID":4,"IsUnlocked":false,"Colour":"red"}],"Version":2})");
}

TEST(RecordJson, TextNestedDeeperThanTheLimitIsRefusedBeforeParsing)
{
    const auto nested = [](size_t aDepth) { return std::string(aDepth, '[') + std::string(aDepth, ']'); };
    // npos means the text is within the limit. Otherwise the result is the offset of the first
    // bracket too many, which in a run of brackets equals kMaxJsonDepth, since offsets count from
    // 0.
    EXPECT_EQ(Engine::FindTooDeepNesting(nested(Engine::kMaxJsonDepth)), std::string_view::npos);
    EXPECT_EQ(Engine::FindTooDeepNesting(nested(Engine::kMaxJsonDepth + 1)), Engine::kMaxJsonDepth);
    EXPECT_EQ(Engine::FindTooDeepNesting("\"" + std::string(1000, '[') + "\""), std::string_view::npos) << "brackets in a string";
    // With a limit of 2, a scan that took the escaped quote for the end of the string would count
    // the four brackets after it and report a depth problem.
    EXPECT_EQ(Engine::FindTooDeepNesting(R"(["\"[[[[)", 2), std::string_view::npos) << "an escaped quote stays in the string";

    Engine::RecordDocument document;
    std::string error;
    EXPECT_FALSE(document.Parse("{\"a\":" + nested(30000) + "}", error));
    // The object is level 1, so 255 brackets still fit and the 256th is too deep. Five characters
    // come before the first bracket, which puts that one at column 5 + 256 = 261.
    EXPECT_NE(error.find("line 1, column 261: nested deeper than 256 levels"), std::string::npos) << error;
}

} // namespace
