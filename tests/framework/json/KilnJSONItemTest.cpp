/*
 * Checks the item tree: how objects, arrays and data are edited, looked up, written as text or
 * bytes, and read back. Data items hold their value as text, so typed readers, output quoting and
 * stream tags all follow from that text. Looking up a missing member gives a placeholder that
 * attaches itself to the tree on its first write. Most round trips compare the ToString output of
 * the tree before and after.
 */
#include "framework/json/KilnJSONItem.h"

#include "framework/json/KilnJSON.h"
#include "framework/json/KilnJSONArray.h"
#include "framework/json/KilnJSONBinaryTag.h"
#include "framework/json/KilnJSONData.h"
#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONFactory.h"
#include "framework/json/KilnJSONObject.h"
#include "framework/json/KilnJSONStreamReader.h"
#include "framework/json/KilnJSONStreamWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace Kiln::Json;

std::vector<uint8_t> StreamOf(KilnJSONItem& aItem)
{
    KilnJSONStreamWriter writer;
    aItem.Serialize(writer);
    return writer.TakeBytes();
}

// Reads one item from the start of the bytes; malformed input leaves as a KilnJSONException.
KilnJSONItemPtr ReadStream(const std::vector<uint8_t>& aBytes)
{
    KilnJSONStreamReader reader(aBytes);
    return KilnJSONItem::Deserialize(reader);
}

TEST(KilnJSONItemTest, DataIsWrittenBareOnlyWhenItIsACanonicalInteger)
{
    struct Case {
        const char* value;
        const char* text;
    };
    // 012 and 1.5 are quoted although they look like numbers, since only text that an integer
    // would be written as goes out bare.
    const Case cases[] = {{"12", "12"}, {"-3", "-3"}, {"012", "\"012\""}, {"1.5", "\"1.5\""}, {"a\"b\\c\n", "\"a\\\"b\\\\c\\n\""}};
    for (const Case& entry : cases)
        EXPECT_EQ(std::make_shared<KilnJSONData>(entry.value)->ToString(), entry.text) << entry.value;
    EXPECT_EQ(std::make_shared<KilnJSONItem>()->ToString(), "KilnJSONItem");
}

TEST(KilnJSONItemTest, ExportIndentsThreeSpacesPerLevel)
{
    auto root = std::make_shared<KilnJSONObject>();
    root->Add("k", "1");
    EXPECT_EQ(root->Export(""), "{\n   \"k\": 1\n}");

    auto list = std::make_shared<KilnJSONArray>();
    list->Add(std::make_shared<KilnJSONData>("x"));
    list->Add(std::make_shared<KilnJSONObject>());
    root->Add("list", list);
    // The prefix starts each line after the first, followed by three spaces per level, so the
    // list's elements stand six spaces in. An empty object still takes two lines.
    EXPECT_EQ(root->Export(">"), "{\n>   \"k\": 1, \n>   \"list\": [\n>      \"x\", \n>      {\n>      }\n>   ]\n>}");
}

TEST(KilnJSONItemTest, PlaceholdersCreateTheWholePathOnTheFirstWrite)
{
    auto root = std::make_shared<KilnJSONObject>();
    // Neither Item call changes the tree. SetAsInt creates the value, then the object a around it,
    // and attaches both to root.
    root->Item("a")->Item("b")->SetAsInt(5);
    EXPECT_EQ(root->ToString(), "{ \"a\": { \"b\": 5 } }");
    EXPECT_TRUE(KilnJSONItem::IsNothing(root->Item("missing")));
    EXPECT_FALSE(KilnJSONItem::IsNothing(root->Item("a")));
    EXPECT_EQ(root->NumChildren(), 1) << "looking at a missing member adds nothing";

    // This placeholder is kept in a variable to show what happens to it after the member exists.
    const KilnJSONItemPtr placeholder = root->Item("count");
    EXPECT_EQ(placeholder->AsInt(), 0) << "a typed read stores the default";
    EXPECT_EQ(root->Item("count")->Value(), "0");
    // The read above already used up the placeholder, so this 9 does not reach the stored 0.
    placeholder->SetAsInt(9);
    EXPECT_EQ(root->Item("count")->AsInt(), 0) << "a used placeholder writes nothing more";

    // Indexing a placeholder makes an array. The position 3 is not kept: x becomes the first and
    // only element.
    root->Item("list")->Item(3)->SetValue("x");
    // AsArray on a placeholder creates the array and returns it, whereas on an existing item of
    // another kind it gives null.
    root->Item("made")->AsArray()->Add("", "y");
    EXPECT_EQ(root->Item("list")->ToString(), "[ \"x\" ]");
    EXPECT_EQ(root->Item("made")->ToString(), "[ \"y\" ]");
    // The array has one element, so position 5 gives a placeholder, which prints its own name and
    // exports as nothing.
    EXPECT_EQ(root->Item("made")->Item(5)->ToString(), "KilnJSONFactory");
    EXPECT_EQ(root->Item("made")->Item(5)->Export(""), "");
}

TEST(KilnJSONItemTest, ObjectAddReplacesByKeyAndGivesAnEmptyKeyAGuid)
{
    auto root = std::make_shared<KilnJSONObject>();
    root->Add("a", "1");
    root->Add("b", "2");
    root->Add("a", "3");
    EXPECT_EQ(root->ToString(), "{ \"a\": 3, \"b\": 2 }");
    // Added without a key, so the object makes one up, and the item and the key list must agree on
    // it.
    root->Add(std::make_shared<KilnJSONData>("x"));
    ASSERT_EQ(root->NumChildren(), 3);
    EXPECT_TRUE(std::regex_match(root->Keys()[2], std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_EQ(root->Children()[2]->Key(), root->Keys()[2]);

    // Replacing by position keeps the key: the new item takes over a.
    root->SetItem(0, std::make_shared<KilnJSONData>("new"));
    EXPECT_EQ(root->Item("a")->Value(), "new");
    EXPECT_EQ(root->Item("a")->Key(), "a");
    // Position 7 is past the three members. An object ignores it, while an array would append.
    root->SetItem(7, std::make_shared<KilnJSONData>("ignored"));
    EXPECT_EQ(root->NumChildren(), 3);
    EXPECT_EQ(root->Remove("b")->Value(), "2");
    EXPECT_EQ(root->Remove("b"), nullptr);
    EXPECT_FALSE(root->ContainsKey("b"));
}

TEST(KilnJSONItemTest, LargeObjectsFindEveryKeyAcrossAddsAndRemovals)
{
    auto root = std::make_shared<KilnJSONObject>();
    for (int index = 0; index < 100; ++index)
        root->Add("k" + std::to_string(index), std::to_string(index));
    // Removing every other key shifts the positions of the ones that stay, so a lookup by key must
    // follow those moves.
    for (int index = 0; index < 100; index += 2)
        ASSERT_NE(root->Remove("k" + std::to_string(index)), nullptr);
    // k51 is still present, so this replaces its value and the count stays at 50.
    root->Add("k51", "replaced");
    ASSERT_EQ(root->NumChildren(), 50);
    for (int index = 1; index < 100; index += 2)
        EXPECT_EQ(root->Item("k" + std::to_string(index))->Value(), index == 51 ? "replaced" : std::to_string(index));
    EXPECT_FALSE(root->ContainsKey("k50"));
    // k0 was removed, so the order now starts at k1.
    EXPECT_EQ(root->Keys()[0], "k1");
}

TEST(KilnJSONItemTest, ArrayIgnoresKeysAndRemovesByKeyIndexOrItem)
{
    auto list = std::make_shared<KilnJSONArray>();
    // The key is dropped; an array is ordered by position alone.
    list->Add("first", "a");
    list->SetItem("second", std::make_shared<KilnJSONData>("b"));
    // Position 9 is past the end of two elements, so c is appended as the third, without a gap.
    list->SetItem(9, std::make_shared<KilnJSONData>("c"));
    list->SetItem(0, std::make_shared<KilnJSONData>("A"));
    EXPECT_EQ(list->ToString(), "[ \"A\", \"b\", \"c\" ]");
    // Item takes a key here, and b is a value, so nothing is found.
    EXPECT_TRUE(KilnJSONItem::IsNothing(list->Item("b")));

    // The key is set on the item itself, which is what Remove compares with.
    auto keyed = std::make_shared<KilnJSONData>("k");
    keyed->SetKey("named");
    list->Add(keyed);
    EXPECT_EQ(list->Remove("named"), keyed);
    // Holding the pointer keeps the item alive while it is removed by address.
    const KilnJSONItemPtr second = list->Item(1);
    EXPECT_EQ(list->Remove(second.get()), second);
    EXPECT_EQ(list->Remove(5), nullptr);
    EXPECT_EQ(list->Remove(0)->Value(), "A");
    EXPECT_EQ(list->ToString(), "[ \"c\" ]");
}

TEST(KilnJSONItemTest, QueryWalksKeysAndPositions)
{
    // The member 7 sits at position 1, so a lookup by key and one by position give different
    // results.
    const KilnJSONItemPtr root = KilnJSON::Parse(R"({"list": [{"name": "first"}, {"name": "second"}], "7": "seven"})");
    ASSERT_NE(root->Query("list.1.name"), nullptr);
    EXPECT_EQ(root->Query("list.1.name")->Value(), "second");
    EXPECT_TRUE(root->QueryCheck("list.0"));
    EXPECT_FALSE(root->QueryCheck("list.2.name"));
    // name is plain data, so the walk ends there and the query fails.
    EXPECT_FALSE(root->QueryCheck("list.1.name.deeper"));
    EXPECT_FALSE(root->QueryCheck("7")) << "a number part indexes by position";
    EXPECT_EQ(root->NumChildren(), 2) << "a failed query adds nothing";
}

TEST(KilnJSONItemTest, StreamFormTagsEachValueByTheFirstFormItMatches)
{
    struct Case {
        const char* value;
        KilnJSONBinaryTag tag;
    };
    // A compact form is used only if it gives back the same text. 0.30000000000000004 needs a
    // double, 1.50 would return as 1.5 and true as True, so the last two stay plain text.
    const Case cases[] = {{"12", KilnJSONBinaryTag::IntValue},   {"True", KilnJSONBinaryTag::BoolValue},
                          {"abc", KilnJSONBinaryTag::Value},     {"0.1", KilnJSONBinaryTag::FloatValue},
                          {"0.3", KilnJSONBinaryTag::FloatValue}, {"0.30000000000000004", KilnJSONBinaryTag::DoubleValue},
                          {"1.50", KilnJSONBinaryTag::Value},    {"true", KilnJSONBinaryTag::Value},
                          {"", KilnJSONBinaryTag::Value}};
    for (const Case& entry : cases) {
        auto data = std::make_shared<KilnJSONData>(entry.value);
        const std::vector<uint8_t> bytes = StreamOf(*data);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], static_cast<uint8_t>(entry.tag)) << entry.value;
        EXPECT_EQ(ReadStream(bytes)->Value(), entry.value);
    }
    const std::vector<uint8_t> twelve = StreamOf(*std::make_shared<KilnJSONData>("12"));
    // One tag byte, then the integer as four bytes with the lowest first.
    EXPECT_EQ(twelve, (std::vector<uint8_t>{4, 12, 0, 0, 0}));
}

TEST(KilnJSONItemTest, StreamFormKeepsTheTreeAndItsOrder)
{
    // The 300 characters make a string whose length does not fit in one byte, and the empty key
    // must survive without being replaced by a GUID.
    const KilnJSONItemPtr root = KilnJSON::Parse(R"({"z": [1, "two", 3.5, true, {}], "a": {"": "empty key"}, "long": ")" +
                                                 std::string(300, 'x') + "\"}");
    const std::vector<uint8_t> bytes = StreamOf(*root);
    EXPECT_EQ(bytes[0], static_cast<uint8_t>(KilnJSONBinaryTag::Object));
    EXPECT_EQ(ReadStream(bytes)->ToString(), root->ToString());
    EXPECT_EQ(KilnJSONItem::LoadFromBase64(root->SaveToBase64())->ToString(), root->ToString());
    std::stringstream stream;
    root->SaveToStream(stream);
    EXPECT_EQ(KilnJSONItem::LoadFromStream(stream)->ToString(), root->ToString());
}

TEST(KilnJSONItemTest, BadStreamsAreRefusedWithTheirByte)
{
    struct Case {
        std::vector<uint8_t> bytes;
        const char* message;
        size_t offset;
    };
    // Offsets name the byte where reading failed. The count of -1 is reported at byte 1, where the
    // count begins. The count 2147483647 is legal in itself and fails at byte 5, where the first
    // element is missing. The string length 200, 1 carries seven bits per byte: 72 + 128 = 200,
    // but one character follows.
    const Case cases[] = {
        {{9}, "KilnJSON Deserialize: Unknown tag 9", 0},
        {{}, "KilnJSON Deserialize: Unexpected end of stream.", 0},
        {{1, 2, 0, 0, 0, 4, 1, 0, 0, 0}, "KilnJSON Deserialize: Unexpected end of stream.", 10},
        {{1, 255, 255, 255, 255}, "KilnJSON Deserialize: Negative count -1.", 1},
        {{1, 255, 255, 255, 127}, "KilnJSON Deserialize: Unexpected end of stream.", 5},
        {{3, 200, 1, 'a'}, "KilnJSON Deserialize: Unexpected end of stream.", 3},
        {{3, 255, 255, 255, 255, 255, 1}, "KilnJSON Deserialize: Bad string length.", 1},
    };
    for (const Case& entry : cases) {
        try {
            (void)ReadStream(entry.bytes);
            ADD_FAILURE() << entry.message;
        } catch (const KilnJSONException& error) {
            EXPECT_EQ(error.Message(), entry.message);
            EXPECT_EQ(error.Offset(), entry.offset) << entry.message;
        }
    }
    std::vector<uint8_t> deep;
    // Each round adds an array tag and a count of one, giving MaxDepth + 1 nested arrays.
    for (int level = 0; level <= KilnJSONItem::MaxDepth; ++level)
        deep.insert(deep.end(), {1, 1, 0, 0, 0});
    EXPECT_THROW((void)ReadStream(deep), KilnJSONException);
    EXPECT_THROW((void)KilnJSONItem::LoadFromBase64("not base64!"), KilnJSONException);
}

TEST(KilnJSONItemTest, FilesRoundTripAndAMissingFileIsNamed)
{
    TestSupport::TempDir folder;
    const KilnJSONItemPtr root = KilnJSON::Parse(R"({"a": ["x", 2], "b": "line\nbreak"})");
    // The folder deeper does not exist yet, so saving has to create it.
    const std::string textFile = (folder / "deeper" / "tree.json").string();
    ASSERT_TRUE(root->SaveToFileAsText(textFile));
    EXPECT_EQ(KilnJSON::LoadFromFileAsText(textFile)->ToString(), root->ToString());
    const std::string streamFile = (folder / "other" / "tree.bin").string();
    ASSERT_TRUE(root->SaveToFileAsStream(streamFile));
    EXPECT_EQ(KilnJSON::LoadFromFileAsStream(streamFile)->ToString(), root->ToString());

    const std::string missing = (folder / "none.json").string();
    // Caught by hand because the message must contain the path, which EXPECT_THROW cannot check.
    try {
        (void)KilnJSON::LoadFromFileAsText(missing);
        ADD_FAILURE();
    } catch (const KilnJSONException& error) {
        EXPECT_EQ(error.Message(), "KilnJSONItem LoadFromTextFile: File `" + missing + "` not found.");
    }
}

TEST(KilnJSONItemTest, ResourcesAreReadFromTheAssetsFolder)
{
    const KilnJSONItemPtr version = KilnJSON::LoadFromResourcesAsText("Brindle/BuildVersion.json");
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->Query("fields.value")->Value().empty());
    // The path climbs out of the assets folder and is refused with an exception.
    EXPECT_THROW((void)KilnJSON::LoadFromResourcesAsText("../outside.json"), KilnJSONException);
    EXPECT_THROW((void)KilnJSON::LoadFromResourcesAsStream("Brindle/none.bin"), KilnJSONException);
}

TEST(KilnJSONItemTest, TypedSettersAndAsReadersConvertThroughTheText)
{
    auto data = std::make_shared<KilnJSONData>(2.5f);
    EXPECT_EQ(data->Value(), "2.5");
    // Reading goes through the text 2.5, which is no integer, so the result is 0 and not a
    // truncated 2.
    EXPECT_EQ(data->AsInt(), 0);
    data->SetAsBool(true);
    EXPECT_EQ(data->Value(), "True");
    data->SetAsVector2({1.0f, 2.0f});
    EXPECT_EQ(data->AsVector2().y, 2.0f);
    data->SetAsColor(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    // Two hex digits per channel in the order red, green, blue, alpha.
    EXPECT_EQ(data->Value(), "00FF00FF");
    EXPECT_EQ(data->AsColor(), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(data->AsObject(), nullptr);
    auto object = std::make_shared<KilnJSONObject>();
    // Returns the same shared item, not a copy.
    EXPECT_EQ(object->AsObject(), object);
    EXPECT_EQ(object->AsArray(), nullptr);
}

} // namespace
