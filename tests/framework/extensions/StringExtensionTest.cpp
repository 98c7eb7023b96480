/*
 * Tables of inputs and expected results pin down the text helpers: the empty check, hex colours,
 * word splitting, number parsing and path cutting. Each loop streams its input into the failure
 * message, so a failing row can be recognised. Many rows are edge cases, such as empty text,
 * trailing slashes and malformed numbers, whose results callers may depend on.
 */
#include "framework/extensions/StringExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Kiln::Extensions::StringExtension;

TEST(StringExtensionTest, IsNullOrEmptyTrimsOnlyWhenAsked)
{
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" \t"));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(" \t", true));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" a ", true));
}

struct HexCase {
    const char* text;
    float r, g, b, a;
};

TEST(StringExtensionTest, HexToColorReadsShortAndLongForms)
{
    // In the short form each digit is doubled, so 8 becomes 0x88, which is 136 / 255 or about
    // 0.533. Without alpha digits alpha is 1. The seven-digit row has only half an alpha pair, and
    // its alpha is 1 too.
    const HexCase cases[] = {
        {"#F80", 1, 0x88 / 255.0f, 0, 1},
        {"F80C", 1, 0x88 / 255.0f, 0, 0xCC / 255.0f},
        {"#ff8000", 1, 128 / 255.0f, 0, 1},
        {"#FF800040", 1, 128 / 255.0f, 0, 64 / 255.0f},
        {"FF80004", 1, 128 / 255.0f, 0, 1},
    };
    for (const HexCase& c : cases) {
        const Engine::Color color = StringExtension::HexToColor(c.text);
        EXPECT_FLOAT_EQ(color.r, c.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.b) << c.text;
        EXPECT_FLOAT_EQ(color.a, c.a) << c.text;
    }
    EXPECT_NEAR(StringExtension::HexToColor("#F80").g, 0.533f, 1e-3f);
    // A character that is not a hex digit and a text with too few digits both throw; no fallback
    // colour is returned.
    EXPECT_THROW((void)StringExtension::HexToColor("#FZ0"), std::invalid_argument);
    EXPECT_THROW((void)StringExtension::HexToColor("#F"), std::invalid_argument);
    EXPECT_EQ(StringExtension::HexToInt('b'), 11);
    EXPECT_EQ(StringExtension::HexToInt('F'), 15);
}

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(StringExtensionTest, NicifySplitsWords)
{
    // Each capital starts a word, a run of digits stays together, and an inner underscore becomes
    // a space. A leading underscore leaves the text as it is.
    const TextCase cases[] = {
        {"myValue_2x", "My Value 2x"}, {"", ""},           {"a", "A"},
        {"HTTPServer", "H T T P Server"}, {"level10Name", "Level 10 Name"}, {"_private", "_private"},
        {"snake_case name", "Snake case name"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(StringExtension::Nicify(c.input), c.expected) << c.input;
}

struct FloatCase {
    const char* text;
    float expected;
};

TEST(StringExtensionTest, ToFloatAcceptsOnlyDigitsAndOnePoint)
{
    // The second argument, 7, is returned only for empty text; malformed text gives 0. A sign, an
    // exponent or a space makes the text malformed, so "-1.5" gives 0.
    const FloatCase cases[] = {{"-1.5", 0}, {"", 7}, {"2.5", 2.5f}, {"12", 12}, {".5", 0.5f}, {"1.2.3", 0},
                               {"1e3", 0},  {" 1", 0}, {".", 0},     {"3.", 3}};
    for (const FloatCase& c : cases)
        EXPECT_FLOAT_EQ(StringExtension::ToFloat(c.text, 7), c.expected) << c.text;
}

TEST(StringExtensionTest, ParentDropsTheLastPart)
{
    // A trailing slash changes the result: `a/b/c` loses its last slash, but `a/b/c/` becomes
    // `a/b/` and keeps one. With no earlier slash to cut at, `abc` and `a/` come back whole.
    const TextCase cases[] = {
        {"a/b/c", "a/b"}, {"a/b/c/", "a/b/"}, {"abc", "abc"}, {"/", "/"},      {"a/", "a/"},
        {"a\\b\\c", "a\\b"}, {"a\\b\\", "a\\"}, {"", ""},       {"/a", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(StringExtension::Parent(c.input), c.expected) << c.input;
}

TEST(StringExtensionTest, FileOrDirectoryNameGivesTheLastPartWithoutExtension)
{
    // A trailing slash is skipped, so `a/b/` gives `b`, and the dot in `a.b/c` belongs to the
    // directory and cuts nothing.
    const TextCase cases[] = {
        {"a/b/c.txt", "c"}, {"a/b/", "b"}, {"file.txt", "file"}, {"a.b/c", "c"},
        {"x", "x"},         {"dir\\name.png", "name"}, {"a/b", "b"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(StringExtension::FileOrDirectoryName(c.input), c.expected) << c.input;
    // A forward slash wins over a later backslash: the result is 3, although a backslash stands at
    // index 5. Backslashes count when there is no forward slash, as in the next check.
    EXPECT_EQ(StringExtension::LastIndexOfAnySlash("a\\b/c\\d"), 3);
    EXPECT_EQ(StringExtension::LastIndexOfAnySlash("a\\b\\c"), 3);
    EXPECT_EQ(StringExtension::LastIndexOfAnySlash("abc"), -1);
}

} // namespace
