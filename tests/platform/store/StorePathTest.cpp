/*
 * Checks the order in which StorePath looks for the store file: the --store flag,
 * HARVESTLINE_STORE, XDG_DATA_HOME, then HOME, with an empty path if none is set. The environment
 * comes in as a lookup function, so the tests pass a map and leave the real process variables
 * alone. Unusable input is logged and the search goes on to the next source.
 */
#include "platform/store/StorePath.h"

#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace {

StorePath::EnvironmentLookup Environment(std::map<std::string, std::string, std::less<>> aVariables)
{
    // The lambda owns the map, so the lookup outlives this call. A variable set to nothing returns
    // an empty string and an absent one nullopt, and the cases below need both.
    return [variables = std::move(aVariables)](std::string_view aName) -> std::optional<std::string> {
        const auto found = variables.find(aName);
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

TEST(StorePath, PrefersTheFlagThenTheVariableThenTheDataFolder)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        std::map<std::string, std::string, std::less<>> environment;
        const char* expected;
    };
    // Sets each source at once, so the expected path shows which one won.
    const std::map<std::string, std::string, std::less<>> everything{
        {"HARVESTLINE_STORE", "/env/store.sqlite"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};
    const Case cases[] = {
        {"flag wins", {"--headless", "--store", "/flag/s.sqlite"}, everything, "/flag/s.sqlite"},
        {"flag with equals", {"--store=rel/s.sqlite"}, everything, "rel/s.sqlite"},
        {"last flag wins", {"--store", "/a", "--store", "/b"}, everything, "/b"},
        {"variable", {"--other"}, everything, "/env/store.sqlite"},
        {"empty variable ignored", {}, {{"HARVESTLINE_STORE", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/harvestline/store.sqlite"},
        {"xdg set", {}, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/harvestline/store.sqlite"},
        {"xdg empty", {}, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/harvestline/store.sqlite"},
        {"xdg unset", {}, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/harvestline/store.sqlite"},
        {"nothing at all", {}, {}, ""},
    };
    for (const Case& c : cases) {
        ScopedLogCapture capture;
        EXPECT_EQ(StorePath::Resolve(c.arguments, Environment(c.environment)), std::filesystem::path(c.expected)) << c.name;
    }
}

TEST(StorePath, IgnoresARelativeDataFolderWithAWarning)
{
    ScopedLogCapture capture;
    // The relative "data" is skipped and HOME decides, as if XDG_DATA_HOME were not set.
    const auto path = StorePath::Resolve({}, Environment({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}}));
    EXPECT_EQ(path, "/home/ann/.local/share/harvestline/store.sqlite");
    EXPECT_TRUE(capture.Contains(LogChannel::Warning, "XDG_DATA_HOME 'data'"));
}

TEST(StorePath, ReportsAFlagWithoutAPathAndFallsBack)
{
    ScopedLogCapture capture;
    // The flag is the last argument, so no path follows it.
    const std::vector<std::string_view> arguments{"--store"};
    EXPECT_EQ(StorePath::Resolve(arguments, Environment({{"HARVESTLINE_STORE", "/env"}})), "/env");
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "--store needs a file path"));
}

TEST(StorePath, SkipsTheProgramNameOfACommandLine)
{
    // The program name is itself "--store". If it were read as a flag, it would take the second
    // "--store" as its path.
    const char* argv[] = {"--store", "--store", "/from/argv"};
    EXPECT_EQ(StorePath::Resolve(3, argv, Environment({})), "/from/argv");
    const char* onlyProgram[] = {"--store"};
    EXPECT_EQ(StorePath::Resolve(1, onlyProgram, Environment({{"HARVESTLINE_STORE", "/env"}})), "/env");
}

} // namespace
