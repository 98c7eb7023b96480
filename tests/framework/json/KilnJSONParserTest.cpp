/*
 * Checks what the text parser accepts, what tree it builds and how it reports faults. Accepted
 * text is compared through item values or the compact ToString form, and blank text gives null
 * instead of a tree. Refused text raises a KilnJSONException with a message, line and column.
 * Nesting is bounded by KilnJSONItem::MaxDepth, which the item tree shares.
 */
#include "framework/json/KilnJSONParser.h"

#include "framework/json/KilnJSONArray.h"
#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Kiln::Json;

TEST(KilnJSONParserTest, QuotedValuesAndArraysReadIntoTheTreeAndWriteBackCompact)
{
    const KilnJSONItemPtr root = KilnJSONParser::Parse(R"({"a": "1", "b": ["x", "y"]})");
    ASSERT_NE(root->AsObject(), nullptr);
    EXPECT_EQ(root->Item("a")->Value(), "1");
    ASSERT_NE(root->Item("b")->AsArray(), nullptr);
    EXPECT_EQ(root->Item("b")->NumChildren(), 2);
    EXPECT_EQ(root->Item("b")->Item(1)->Value(), "y");
    // The quoted 1 comes back bare: the tree does not remember quotes, and the writer leaves them
    // off canonical integers.
    EXPECT_EQ(root->ToString(), R"({ "a": 1, "b": [ "x", "y" ] })");
}

TEST(KilnJSONParserTest, ValuesOutsideQuotesKeepTheirWholeText)
{
    const KilnJSONItemPtr root = KilnJSONParser::Parse(R"([-12, 1.5, 2e3, +4, 007, true, false, null])");
    // Numbers keep their spelling, even 007 and +4, while the words are normalised: true becomes
    // True and null becomes empty text.
    const std::vector<std::string> expected = {"-12", "1.5", "2e3", "+4", "007", "True", "False", ""};
    ASSERT_EQ(root->NumChildren(), static_cast<int>(expected.size()));
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(root->Item(static_cast<int>(index))->Value(), expected[index]) << index;
    EXPECT_EQ(root->Item(0)->AsInt(), -12);
    EXPECT_TRUE(root->Item(5)->AsBool());
}

TEST(KilnJSONParserTest, StringsUnescapeAndDropLineBreaks)
{
    const KilnJSONItemPtr root =
        KilnJSONParser::Parse("[\"a\\\"b\\\\c\\/d\", \"\\b\\f\\n\\r\\t\", \"\\u00e9\\u2603\\ud83d\\ude00\", \"line\nbreak\", \"\\q\", \"\\ud800x\"]");
    EXPECT_EQ(root->Item(0)->Value(), "a\"b\\c/d");
    EXPECT_EQ(root->Item(1)->Value(), "\b\f\n\r\t");
    // The escapes come out as UTF-8 of two, three and four bytes; the surrogate pair d83d de00
    // joins into the one code point U+1F600.
    EXPECT_EQ(root->Item(2)->Value(), "\xC3\xA9\xE2\x98\x83\xF0\x9F\x98\x80");
    EXPECT_EQ(root->Item(3)->Value(), "linebreak");
    // An unknown escape loses its backslash and keeps the letter.
    EXPECT_EQ(root->Item(4)->Value(), "q");
    EXPECT_EQ(root->Item(5)->Value(), "\xEF\xBF\xBDx") << "a lone surrogate reads as the replacement character";
}

TEST(KilnJSONParserTest, LenientFormsAreTaken)
{
    struct Case {
        const char* text;
        const char* compact;
    };
    // Covers trailing commas, a leading byte order mark, a repeated key where the later value
    // wins, an empty key kept as it is, and a bare string as the whole document. An empty object
    // prints with two spaces between its brackets.
    const Case cases[] = {
        {"[1, 2, ]", "[ 1, 2 ]"},
        {"{\"a\": 1, }", "{ \"a\": 1 }"},
        {"\xEF\xBB\xBF{\"a\": 1}", "{ \"a\": 1 }"},
        {"{\"a\": 1, \"a\": 2}", "{ \"a\": 2 }"},
        {"{\"\": 1}", "{ \"\": 1 }"},
        {"\"text\"", "\"text\""},
        {"{}", "{  }"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(KilnJSONParser::Parse(entry.text)->ToString(), entry.compact) << entry.text;
}

TEST(KilnJSONParserTest, EmptyOrWhiteTextGivesNothing)
{
    // Null stands for no document, so callers must check before using the result.
    EXPECT_EQ(KilnJSONParser::Parse(""), nullptr);
    EXPECT_EQ(KilnJSONParser::Parse(" \r\n\t "), nullptr);
}

TEST(KilnJSONParserTest, FaultsNameTheirMessageLineAndColumn)
{
    struct Case {
        const char* text;
        const char* message;
        size_t line;
        size_t column;
    };
    const Case cases[] = {
        {"{\"a\": \"b}", "KilnJSON Parse: Quotation marks seems to be missed up.", 1, 7},
        {"}", "KilnJSON Parse: To many closing brackets.", 1, 1},
        {"[1]\n]", "KilnJSON Parse: To many closing brackets.", 2, 1},
        {"{\"a\": [1,\n 2", "KilnJSON Parse: The text ends before every bracket is closed.", 2, 3},
        {"{\"a\": [1}", "KilnJSON Parse: '}' does not close the open array.", 1, 9},
        {"{\"a\" 1}", "KilnJSON Parse: Unexpected character `1`, ':' expected after the key.", 1, 6},
        {"{a: 1}", "KilnJSON Parse: Unexpected character `a`, a key in quotes expected.", 1, 2},
        {"[1 2]", "KilnJSON Parse: Unexpected character `2`, ',' or a closing bracket expected.", 1, 4},
        {"{\"a\": }", "KilnJSON Parse: A value expected before the closing bracket.", 1, 7},
        {"[nope]", "KilnJSON Parse: Unknown word `nope`, a value expected.", 1, 2},
        {"[1.2.3]", "KilnJSON Parse: `1.2.3` is no number.", 1, 2},
        {"[\"\\u12x4\"]", "KilnJSON Parse: Bad \\u escape, four hexadecimal digits expected.", 1, 3},
        {"{} x", "KilnJSON Parse: Unexpected character `x` after the end of the document.", 1, 4},
        {"[\x01]", "KilnJSON Parse: Unexpected character byte 0x01, a value expected.", 1, 2},
    };
    for (const Case& entry : cases) {
        try {
            (void)KilnJSONParser::Parse(entry.text);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "read: " << entry.text;
        } catch (const KilnJSONException& error) {
            EXPECT_EQ(error.Message(), entry.message) << entry.text;
            EXPECT_EQ(error.Line(), entry.line) << entry.text;
            EXPECT_EQ(error.Column(), entry.column) << entry.text;
            // what() carries the place as well, while Message() is the bare text compared above.
            EXPECT_NE(std::string(error.what()).find("(line "), std::string::npos);
        }
    }
}

TEST(KilnJSONParserTest, NestingIsLimitedWithoutRecursion)
{
    const int limit = KilnJSONItem::MaxDepth;
    // Exactly as many nested arrays as are allowed, so this must still parse.
    const std::string atLimit = std::string(limit, '[') + std::string(limit, ']');
    KilnJSONItemPtr root = KilnJSONParser::Parse(atLimit);
    int depth = 0;
    for (KilnJSONItemPtr item = root; item->HasChildren(); item = item->Item(0))
        ++depth;
    // The innermost array is empty and ends the walk, so it is not counted: three nested arrays
    // would give 2.
    EXPECT_EQ(depth, limit - 1);

    // One level more than the limit is already refused.
    const std::string overLimit = std::string(limit + 1, '[') + std::string(limit + 1, ']');
    EXPECT_THROW((void)KilnJSONParser::Parse(overLimit), KilnJSONException);
    // Far deeper than any stack would take if the reader recursed.
    EXPECT_THROW((void)KilnJSONParser::Parse(std::string(1000000, '[')), KilnJSONException);
}

} // namespace
