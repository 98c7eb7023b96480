/*
 * Exercises the analytics log by writing to a temporary folder and reading the files back. The log
 * is static state shared by all the tests, so each one that opens it closes it again before
 * looking at the files. The last test covers only the choice of the default path and opens no log.
 */
#include "platform/sdk/AnalyticsLog.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

using Engine::AnalyticsLog;
using Engine::AnalyticsParameter;

// A file that cannot be opened yields no lines and counts as 0. A last line without a line break
// still counts.
int CountLines(const std::filesystem::path& aPath)
{
    std::ifstream file(aPath);
    int count = 0;
    for (std::string line; std::getline(file, line);)
        ++count;
    return count;
}

TEST(AnalyticsLogTest, WritesOneJsonObjectPerLineWithTimeServiceEventAndParameters)
{
    TestSupport::TempDir folder;
    // The folder "deep" does not exist yet, so opening the log has to create it.
    const std::filesystem::path path = folder / "deep" / "analytics.jsonl";
    ASSERT_TRUE(AnalyticsLog::Open(path));
    // The third member marks a value as a number: 250 is written bare, while "7" stays a quoted
    // string.
    const AnalyticsParameter parameters[] = {{"level", "7"}, {"value", "250", true}};
    AnalyticsLog::Record("firebase", "LevelCompleted", parameters);
    AnalyticsLog::Close();

    std::ifstream file(path);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    // The ordered variant keeps keys in file order, so the dump below can be compared as text.
    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(record["service"], "firebase");
    EXPECT_EQ(record["event"], "LevelCompleted");
    EXPECT_EQ(record["parameters"].dump(), R"({"level":"7","value":250})");
    // The clock varies, so only the length of the time stamp is compared: 24 characters, including
    // milliseconds and the closing Z.
    EXPECT_EQ(record["time"].get<std::string>().size(), std::string("2026-01-01T00:00:00.000Z").size());
    EXPECT_FALSE(std::getline(file, line));
}

TEST(AnalyticsLogTest, RotatesPastItsSizeKeepingThePreviousFileOnce)
{
    TestSupport::TempDir folder;
    const std::filesystem::path path = folder / "analytics.jsonl";
    ASSERT_TRUE(AnalyticsLog::Open(path));
    AnalyticsLog::SetRotateBytes(1000);
    // The time stamps alone come to 100 * 24 = 2400 bytes, more than the 2100 allowed below for
    // both files together, so some lines must be dropped.
    for (int i = 0; i < 100; ++i)
        AnalyticsLog::Record("appmetrica", "Event" + std::to_string(i), {});
    AnalyticsLog::Close();
    // The limit is static and would otherwise carry over into later tests.
    AnalyticsLog::SetRotateBytes(0);

    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.jsonl.1"));
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.2"));
    EXPECT_LE(std::filesystem::file_size(path), 1000u);
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), 1100u);
    EXPECT_LT(CountLines(path) + CountLines(folder / "analytics.jsonl.1"), 100) << "older lines are dropped";
}

TEST(AnalyticsLogTest, ClosedLogDeliversNothing)
{
    TestSupport::TempDir folder;
    // Makes the test independent of whatever ran before it. Closing, recording and flushing must
    // all be tolerated while no log is open.
    AnalyticsLog::Close();
    AnalyticsLog::Record("firebase", "GameStarted", {});
    AnalyticsLog::Flush();
    EXPECT_FALSE(AnalyticsLog::IsOpen());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(AnalyticsLogTest, DefaultPathFollowsTheStateFolderThenHome)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    const Case cases[] = {
        {{{"XDG_STATE_HOME", "/state"}, {"HOME", "/home/a"}}, "/state/harvestline/analytics.jsonl"},
        {{{"XDG_STATE_HOME", "relative"}, {"HOME", "/home/a"}}, "/home/a/.local/state/harvestline/analytics.jsonl"},
        {{{"XDG_STATE_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.local/state/harvestline/analytics.jsonl"},
        {{}, ""},
    };
    for (const Case& testCase : cases) {
        // Stands in for the process environment, so the test neither reads nor changes real
        // variables. An absent variable gives nullopt, which keeps unset distinct from set.
        const auto lookup = [&](std::string_view aName) -> std::optional<std::string> {
            const auto found = testCase.environment.find(std::string(aName));
            if (found == testCase.environment.end())
                return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(AnalyticsLog::DefaultPath(lookup).string(), testCase.expected);
    }
}

} // namespace
