// The whole stage played by the autoplay in harvestline-sim, as separate processes the way
// a person runs the tool: a fresh game to the last purchase, a saved game continued by a
// second process from exactly the state the first one saved, and two runs of one seed
// ending in the same state.

#include "app/ProgramRun.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

/// The stage promises its last purchase within this window of capable play.
constexpr double kEarliestCompletionMinutes = 45.0;
constexpr double kLatestCompletionMinutes = 75.0;

class WholeStageTest : public testing::Test {
protected:
    /// Runs `harvestline-sim autoplay` with aArguments and returns its JSON report.
    json Autoplay(const std::string& aArguments, const std::string& aReportName)
    {
        const std::filesystem::path report = home / aReportName;
        const TestSupport::ProgramRun run =
            TestSupport::RunProgram(home, HARVESTLINE_SIM_EXECUTABLE, "autoplay " + aArguments + " --report " + report.string());
        EXPECT_EQ(run.exitCode, 0) << run.error;
        EXPECT_NE(run.output.find("autoplay: "), std::string::npos) << run.output;
        EXPECT_EQ(run.error.find("rror"), std::string::npos) << run.error;
        const std::string text = TestSupport::ReadText(report);
        return text.empty() ? json::object() : json::parse(text);
    }

    static void ExpectComplete(const json& aReport)
    {
        ASSERT_TRUE(aReport.contains("stage_complete")) << aReport.dump();
        EXPECT_TRUE(aReport["stage_complete"].get<bool>()) << "bought " << aReport["areas_bought"] << " of " << aReport["areas_total"];
        EXPECT_EQ(aReport["areas_bought"], aReport["areas_total"]);
        double last = 0.0;
        for (const json& unlock : aReport["unlocks"]) {
            EXPECT_GE(unlock["time"].get<double>(), last) << unlock.dump();
            EXPECT_GT(unlock["price"].get<int>(), 0) << unlock.dump();
            last = unlock["time"].get<double>();
        }
    }

    TestSupport::TempDir home;
};

TEST_F(WholeStageTest, TheAutoplayBuysTheWholeStageFromAFreshGame)
{
    const json report = Autoplay("--seed 1 --minutes 100", "seed1.json");
    ExpectComplete(report);
    EXPECT_EQ(report["unlocks"].size(), report["areas_total"].get<size_t>()) << "every purchase is logged";
    const double minutes = report["simulated_seconds"].get<double>() / 60.0;
    EXPECT_GE(minutes, kEarliestCompletionMinutes);
    EXPECT_LE(minutes, kLatestCompletionMinutes);
}

TEST_F(WholeStageTest, ASecondProcessContinuesTheSavedGameAndFinishesTheStage)
{
    const std::string store = (home / "game.sqlite").string();
    const json first = Autoplay("--seed 2 --minutes 20 --store " + store, "first.json");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(first["stage_complete"].get<bool>()) << "twenty minutes do not finish the stage";
    EXPECT_GT(first["areas_bought"].get<int>(), 0);

    const json second = Autoplay("--seed 2 --minutes 80 --store " + store, "second.json");
    ASSERT_FALSE(second.empty());
    // The money, areas, lines, pickup points, assistants, doors and props restored are
    // exactly what the first process saved on its way out.
    EXPECT_EQ(second["start_state"], first["end_state"]);
    EXPECT_EQ(second["unlocks"].size() + first["areas_bought"].get<size_t>(), second["areas_total"].get<size_t>());
    ExpectComplete(second);
}

TEST_F(WholeStageTest, TwoRunsOfOneSeedEndInTheSameState)
{
    const json first = Autoplay("--seed 7 --minutes 8", "first.json");
    const json second = Autoplay("--seed 7 --minutes 8", "second.json");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_GT(first["areas_bought"].get<int>(), 0);
    EXPECT_EQ(first["state_hash"], second["state_hash"]);
    EXPECT_EQ(first["money"], second["money"]);
    EXPECT_EQ(first["frames"], second["frames"]);
}

} // namespace
