/*
 * Checks the conversions between values and the text that JSON items store. Reading does not throw
 * on bad text but falls back to a default: zero, false, the identity rotation or the clear colour.
 * Numbers that are written must read back exactly, which the item tree relies on when it keeps
 * values as text.
 */
#include "framework/json/KilnJSONText.h"

#include <gtest/gtest.h>

namespace {

using Kiln::Json::KilnJSONText;

TEST(KilnJSONTextTest, IntegersReadWithWhiteSpaceAndSignAndGiveZeroOtherwise)
{
    struct Case {
        const char* text;
        int value;
    };
    // 2147483648 is one past the largest int and gives 0 instead of being clamped. One sign is
    // allowed, so +-3 and --3 fail.
    const Case cases[] = {{"12", 12},   {" -7 ", -7}, {"+3", 3},   {"2147483647", 2147483647}, {"2147483648", 0},
                          {"1.5", 0},   {"abc", 0},   {"", 0},     {"+-3", 0},                 {"--3", 0}};
    for (const Case& entry : cases)
        EXPECT_EQ(KilnJSONText::ParseInt(entry.text), entry.value) << entry.text;
}

TEST(KilnJSONTextTest, FloatsReadCommasAsPointsAndTakeSignAndCurrency)
{
    struct Case {
        const char* text;
        double value;
    };
    // The comma counts as a decimal point, so 1,5 is 1.5. The word inf is refused although common
    // number readers accept it.
    const Case cases[] = {{"1.5", 1.5}, {"1,5", 1.5},   {" -2.25 ", -2.25}, {"$3", 3.0}, {"-$3", -3.0},
                          {"1e3", 1000}, {"abc", 0.0}, {"inf", 0.0},       {"", 0.0},  {"1.2.3", 0.0}};
    for (const Case& entry : cases) {
        EXPECT_DOUBLE_EQ(KilnJSONText::ParseDouble(entry.text), entry.value) << entry.text;
        EXPECT_FLOAT_EQ(KilnJSONText::ParseFloat(entry.text), static_cast<float>(entry.value)) << entry.text;
    }
}

TEST(KilnJSONTextTest, WrittenNumbersReadBackExactly)
{
    // Compared with exact equality on purpose: the writer must give enough digits to restore the
    // same bits.
    for (const float value : {0.1f, 3.0f, -2.5e-7f, 1e20f, 123456.789f})
        EXPECT_EQ(KilnJSONText::ParseFloat(KilnJSONText::FromFloat(value)), value);
    for (const double value : {0.1, 1e300, -4.0 / 3.0})
        EXPECT_EQ(KilnJSONText::ParseDouble(KilnJSONText::FromDouble(value)), value);
    EXPECT_EQ(KilnJSONText::FromFloat(3.0f), "3");
}

TEST(KilnJSONTextTest, BooleansAreWrittenCapitalisedAndReadInAnyCase)
{
    EXPECT_EQ(KilnJSONText::FromBool(true), "True");
    EXPECT_EQ(KilnJSONText::FromBool(false), "False");
    EXPECT_TRUE(KilnJSONText::ParseBool("tRuE"));
    EXPECT_FALSE(KilnJSONText::ParseBool("yes"));
    EXPECT_FALSE(KilnJSONText::ParseBool("1"));
}

TEST(KilnJSONTextTest, VectorsAreSpaceSeparatedAndFewerPartsGiveTheDefault)
{
    EXPECT_EQ(KilnJSONText::FromVector3({1.5f, -2.0f, 0.0f}), "1.5 -2 0");
    const Engine::Vector3 read = KilnJSONText::ParseVector3("1.5 -2 0");
    EXPECT_EQ(read.x, 1.5f);
    EXPECT_EQ(read.y, -2.0f);
    // One part of two is not used partly: x is 0, not 4.
    const Engine::Vector2 missing = KilnJSONText::ParseVector2("4");
    EXPECT_EQ(missing.x, 0.0f);
    EXPECT_EQ(missing.y, 0.0f);
    // Three parts of four give the identity, whose w is 1, not an all-zero rotation.
    const Engine::Quaternion identity = KilnJSONText::ParseQuaternion("1 2 3");
    EXPECT_EQ(identity.w, 1.0f);
    EXPECT_EQ(identity.x, 0.0f);
    EXPECT_EQ(KilnJSONText::FromQuaternion({0.0f, 0.5f, 0.0f, 0.5f}), "0 0.5 0 0.5");
}

TEST(KilnJSONTextTest, ColoursAreWrittenAsHexAndReadBack)
{
    // Channels scale by 255: 0.2 gives 51, which is 33 in hex, and 0.6 gives 153, which is 99.
    const Engine::Color color(1.0f, 0.0f, 0.2f, 0.6f);
    const std::string text = KilnJSONText::FromColor(color);
    EXPECT_EQ(text, "FF003399");
    const Engine::Color read = KilnJSONText::ParseColor(text);
    EXPECT_FLOAT_EQ(read.r, 1.0f);
    EXPECT_FLOAT_EQ(read.b, 0.2f);
    EXPECT_FLOAT_EQ(read.a, 0.6f);
    EXPECT_EQ(KilnJSONText::ParseColor("not a colour"), Engine::Color::clear());
    EXPECT_EQ(KilnJSONText::ParseColor("#12"), Engine::Color::clear());
}

TEST(KilnJSONTextTest, CanonicalIntegersAreExactlyWhatTheWriterMakes)
{
    // Includes both ends of the int range.
    for (const char* text : {"0", "12", "-5", "2147483647", "-2147483648"})
        EXPECT_TRUE(KilnJSONText::IsCanonicalInt(text)) << text;
    // These either fail to read as an int or would be written differently, as 012 would become 12
    // and -0 would become 0.
    for (const char* text : {"", "-", "-0", "012", "+1", "1.0", "2147483648", " 1", "abc"})
        EXPECT_FALSE(KilnJSONText::IsCanonicalInt(text)) << text;
}

} // namespace
