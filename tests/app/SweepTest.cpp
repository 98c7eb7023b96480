// The balance sweep as a designer runs it: a few seeds of two variants of the stage's data
// as separate processes, a summary that agrees with the per-seed reports, a chart that is
// well-formed XML with one line per seed, reports reused by a later sweep, and a variant
// whose runs fail named in the summary.

#include "app/Sweep.h"
#include "app/SweepReport.h"
#include "app/ProgramRun.h"
#include "support/TempDir.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace {

using TestSupport::ReadText;
using TestSupport::RunProgram;
using TestSupport::TempDir;

/// What the chart holds, read by a real XML parser.
struct ChartElements {
    bool isWellFormed = false;
    // Stays empty when the parse succeeds.
    std::string error;
    // Seeds keep document order and those of all variants share one list, so two variants of seeds
    // 1 to 3 give 1, 2, 3, 1, 2, 3 under one class.
    std::map<std::string, std::vector<std::string>> seedsByClass; ///< class -> data-seed of each polyline
    std::vector<std::string> variants;                            ///< data-variant of each group
};

// Runs expat over the whole text in one call; the start-element handler fills the chart as the
// tags go by. When the text is malformed, the elements met before the error are still in the
// result.
ChartElements ReadChart(const std::string& aSvg)
{
    ChartElements chart;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &chart);
    // Expat takes a plain function pointer, so the lambda cannot capture; the chart reaches it
    // through the user data set above.
    XML_SetStartElementHandler(parser, [](void* aData, const XML_Char* aName, const XML_Char** aAttributes) {
        auto& elements = *static_cast<ChartElements*>(aData);
        std::map<std::string, std::string> attributes;
        // Expat passes names and values alternately and ends the array with a null, hence the step
        // of two.
        for (int i = 0; aAttributes[i] != nullptr; i += 2)
            attributes[aAttributes[i]] = aAttributes[i + 1];
        // Polylines without a data-seed are left out, so other lines in the chart do not disturb
        // the counts.
        if (std::string(aName) == "polyline" && attributes.contains("data-seed"))
            elements.seedsByClass[attributes["class"]].push_back(attributes["data-seed"]);
        if (std::string(aName) == "g" && attributes["class"] == "variant")
            elements.variants.push_back(attributes["data-variant"]);
    });
    // The final 1 marks this as the last piece of input, so a chart that is cut off counts as an
    // error rather than as waiting for more.
    chart.isWellFormed = XML_Parse(parser, aSvg.data(), static_cast<int>(aSvg.size()), 1) == XML_STATUS_OK;
    // The error code belongs to the parser and has to be read before it is freed.
    if (!chart.isWellFormed)
        chart.error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return chart;
}

// Uses EXPECT because ASSERT needs a void function. After a failed read the caller goes on with
// whatever the summary holds, and its own size checks stop the test.
SweepSummary ReadSummary(const std::filesystem::path& aPath)
{
    SweepSummary summary;
    std::string error;
    EXPECT_TRUE(Engine::RecordJson::FromJson(ReadText(aPath), summary, &error)) << error;
    return summary;
}

TEST(SweepTest, ASweepOfTwoVariantsSummarisesEverySeedsReportAndChartsOneLinePerSeed)
{
    TempDir home;
    const auto cheap = home / "cheap";
    // An unchanged copy is enough: the variants differ by folder name, which is what the summary,
    // the report paths and the chart show.
    std::filesystem::copy(HARVESTLINE_ASSETS_DIR, cheap, std::filesystem::copy_options::recursive);
    const auto out = home / "sweep";
    // The seed range includes both ends, so three seeds times two variants make the six runs
    // expected below.
    const std::string arguments = "sweep --seeds 1-3 --jobs 3 --minutes 2 --assets " + std::string(HARVESTLINE_ASSETS_DIR)
                                  + " --assets " + cheap.string() + " --out " + out.string();
    const TestSupport::ProgramRun run = RunProgram(home, HARVESTLINE_SIM_EXECUTABLE, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;
    EXPECT_NE(run.error.find("sweep: 6 of 6 seeds done, 0 running"), std::string::npos) << run.error;

    const SweepSummary summary = ReadSummary(out / "summary.json");
    ASSERT_EQ(summary.variants.size(), 2u);
    EXPECT_EQ(summary.variants[0].name, "assets");
    EXPECT_EQ(summary.variants[1].name, "cheap");
    ASSERT_EQ(summary.seeds.size(), 6u);
    for (const SweepSeedSummary& line : summary.seeds) {
        std::string error;
        // Each report lies under its variant's folder, for example sweep/cheap/seed-2.json.
        const auto report = AutoplayReport::Read(out / line.variant / ("seed-" + std::to_string(line.seed) + ".json"), error);
        ASSERT_TRUE(report) << error;
        EXPECT_EQ(report->seed, line.seed);
        EXPECT_EQ(line.purchases, static_cast<int>(report->unlocks.size()));
        EXPECT_GT(line.purchases, 0) << "two minutes buy the first areas";
        EXPECT_EQ(line.finalMoney, report->money);
        EXPECT_EQ(line.areasTotal, report->areasTotal);
        EXPECT_FALSE(line.isComplete);
        // -1 stands for a run that did not complete, which two simulated minutes never do here.
        EXPECT_EQ(line.completionSeconds, -1.0);
        ASSERT_EQ(report->moneyCurve.size(), 2u) << "one sample per simulated minute";
        // The peak also counts the money at the end, not just the samples. With samples 40 and 90
        // and a final 120, it is 120.
        EXPECT_EQ(line.peakMoney, std::max({report->moneyCurve[0], report->moneyCurve[1], report->money}));
    }
    const std::string csv = ReadText(out / "summary.csv");
    // Seven line ends: one heading row and six seed rows, the last one ended too.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7) << csv;
    // The leading line break ties the match to the start of a row: variant cheap, seed 2, not
    // complete.
    EXPECT_NE(csv.find("\ncheap,2,false,"), std::string::npos) << csv;
    EXPECT_FALSE(summary.slowestSteps.empty());

    ChartElements chart = ReadChart(ReadText(out / "balance.svg"));
    ASSERT_TRUE(chart.isWellFormed) << chart.error;
    EXPECT_EQ(chart.variants, (std::vector<std::string>{"assets", "cheap"}));
    // Grouped by variant in the order of the arguments, with seeds rising inside each group.
    EXPECT_EQ(chart.seedsByClass["seed"], (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(chart.seedsByClass["money-seed"].size(), 6u);

    // A later sweep over the same folder (the last step after a batch of separate jobs) only summarises.
    const TestSupport::ProgramRun again = RunProgram(home, HARVESTLINE_SIM_EXECUTABLE, arguments);
    // The same arguments and output folder as before, so all six reports are found and no
    // simulation starts.
    ASSERT_EQ(again.exitCode, 0) << again.error;
    EXPECT_NE(again.output.find("0 runs to make (6 reported already)"), std::string::npos) << again.output;
}

TEST(SweepTest, SeedsWhoseRunsFailAreNamedAndTheRestIsStillSummarised)
{
    TempDir home;
    // An empty folder is a variant without any data, so both of its runs fail while those of the
    // other variant succeed.
    std::filesystem::create_directories(home / "broken");
    const auto out = home / "sweep";
    const TestSupport::ProgramRun run =
        RunProgram(home, HARVESTLINE_SIM_EXECUTABLE,
                   "sweep --seeds 4-5 --jobs 2 --minutes 1 --assets " + std::string(HARVESTLINE_ASSETS_DIR) + " --assets "
                       + (home / "broken").string() + " --out " + out.string());
    // Failed seeds turn the exit code to 1, yet the summary and the chart are still written, as
    // the checks below need.
    EXPECT_EQ(run.exitCode, 1) << run.output << run.error;
    EXPECT_NE(run.error.find("seed 4 failed"), std::string::npos) << run.error;
    EXPECT_NE(run.error.find("seed 5 of broken has no report"), std::string::npos) << run.error;
    const SweepSummary summary = ReadSummary(out / "summary.json");
    ASSERT_EQ(summary.variants.size(), 2u);
    EXPECT_EQ(summary.variants[0].failedSeeds, std::vector<uint64_t>{});
    EXPECT_EQ(summary.variants[1].failedSeeds, (std::vector<uint64_t>{4, 5}));
    // Only seeds with a report get a line: 4 and 5 of the good variant. The broken variant's seeds
    // appear only in its failedSeeds.
    EXPECT_EQ(summary.seeds.size(), 2u);
    EXPECT_TRUE(ReadChart(ReadText(out / "balance.svg")).isWellFormed);
}

TEST(SweepTest, VariantFoldersNameTheirReportsUniquely)
{
    // With no folder given there is still one variant to name.
    EXPECT_EQ(Sweep::VariantNames({}), std::vector<std::string>{"default"});
    // The last part of the path is the name, a trailing slash aside. The second "a" becomes "a-2"
    // so that the two do not write into one folder, and "." has no usable name, so it falls back
    // to "variant".
    EXPECT_EQ(Sweep::VariantNames({"tuning/a", "other/a/", "b", "."}),
              (std::vector<std::string>{"a", "a-2", "b", "variant"}));
}

} // namespace
