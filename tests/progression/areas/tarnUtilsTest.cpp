/*
 * Checks the key lookup in a cost table and the parsing of vectors from text, both with plain
 * calls that need no world.
 */
#include "contracts/CostConfig.h"
#include "progression/areas/tarnUtils.h"

#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(tarnUtilsTest, FindStructValuesByKeyTakesTheFirstExactMatchOrMinusOne)
{
    CostConfig table;
    // "mill" stands twice, with 40 and 90, and the first must win; "Mill" is a key of its own.
    table.Struct = {{"mill", 40}, {"Mill", 70}, {"mill", 90}, {"", 5}};
    struct Case {
        const char* key;
        int expected;
    };
    for (const Case& test : {Case{"mill", 40}, Case{"Mill", 70}, Case{"MILL", -1}, Case{"mil", -1}, Case{"", 5}})
        EXPECT_EQ(tarnUtils::FindStructValuesByKey(table, test.key), test.expected) << test.key;
    EXPECT_EQ(tarnUtils::FindStructValuesByKey(CostConfig(), "mill"), -1);
}

TEST(tarnUtilsTest, StringToVector3ReadsThreeNumbersWithOrWithoutParentheses)
{
    struct Case {
        const char* text;
        Vector3 expected;
    };
    // Numbers after the third are dropped, so "(0.5, 0, 4, 9)" gives 0.5, 0, 4.
    for (const Case& test : {Case{"(1, 2.5, -3)", {1.0f, 2.5f, -3.0f}}, Case{"1,2,3", {1.0f, 2.0f, 3.0f}},
                             Case{"(0.5, 0, 4, 9)", {0.5f, 0.0f, 4.0f}}}) {
        const Vector3 result = tarnUtils::StringToVector3(test.text);
        EXPECT_FLOAT_EQ(result.x, test.expected.x) << test.text;
        EXPECT_FLOAT_EQ(result.y, test.expected.y) << test.text;
        EXPECT_FLOAT_EQ(result.z, test.expected.z) << test.text;
    }
}

TEST(tarnUtilsTest, StringToVector3WarnsAndGivesZeroForTextThatIsNoVector)
{
    // Parentheses may be left out, but one that is opened must be closed. No part of a bad text is
    // kept: "(1, 2)" gives 0, 0, 0 and not 1, 2, 0.
    for (const char* text : {"(1, 2)", "1, two, 3", "(1, 2, 3", ""}) {
        // A fresh capture for each text, so one warning can't stand in for another.
        ScopedLogCapture log;
        const Vector3 result = tarnUtils::StringToVector3(text);
        EXPECT_EQ(result.x, 0.0f) << text;
        EXPECT_EQ(result.y, 0.0f) << text;
        EXPECT_EQ(result.z, 0.0f) << text;
        EXPECT_TRUE(log.Contains(LogChannel::Warning, "is not a vector of three numbers")) << text;
    }
}
