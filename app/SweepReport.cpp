/*
 * Condenses the autoplay reports of a sweep into the figures behind the JSON summary and the CSV
 * table. SweepSummary::Of goes through the variants in the given order, reduces each run with
 * SummaryOf, derives the variant's quantiles from those lines and appends what SlowestSteps finds.
 * Csv later formats the stored seed lines without going back to the reports.
 */
#include "app/SweepReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

SweepSeedSummary SummaryOf(const std::string& aVariant, const AutoplayReport& aRun)
{
    SweepSeedSummary line;
    line.variant = aVariant;
    line.seed = aRun.seed;
    line.isComplete = aRun.isStageComplete;
    line.purchases = static_cast<int>(aRun.unlocks.size());
    line.areasTotal = aRun.areasTotal;
    line.finalMoney = aRun.money;
    line.wallSeconds = aRun.wallSeconds;
    // An incomplete run keeps the default of -1, which leaves 0 for a stage completed without a
    // purchase. Taking the last unlock as the finish relies on unlocks being in time order.
    if (aRun.isStageComplete)
        line.completionSeconds = aRun.unlocks.empty() ? 0.0 : aRun.unlocks.back().time;
    double sum = 0.0;
    for (const int money : aRun.moneyCurve) {
        line.peakMoney = std::max(line.peakMoney, money);
        sum += money;
    }
    // The money at the end counts as well: samples of 10, 50 and 30 with a final 80 give a peak of
    // 80, while the mean stays 30.
    line.peakMoney = std::max(line.peakMoney, aRun.money);
    if (!aRun.moneyCurve.empty())
        line.meanMoney = sum / static_cast<double>(aRun.moneyCurve.size());
    return line;
}

/// Every purchase's wait since the one before it, over the variant's seeds; the slowest first.
std::vector<SweepStep> SlowestSteps(const SweepVariant& aVariant)
{
    struct Waits {
        std::vector<double> waits;
        std::vector<double> times;
    };
    std::map<std::string, Waits> byName;
    for (const AutoplayReport& run : aVariant.runs) {
        // The first purchase waits from time zero: purchases at 30, 75 and 95 s have waits of 30,
        // 45 and 20 s.
        double previous = 0.0;
        for (const AutoplayUnlock& unlock : run.unlocks) {
            Waits& entry = byName[unlock.name];
            entry.waits.push_back(unlock.time - previous);
            entry.times.push_back(unlock.time);
            previous = unlock.time;
        }
    }
    std::vector<SweepStep> steps;
    for (const auto& [name, entry] : byName) {
        SweepStep step;
        step.variant = aVariant.name;
        step.name = name;
        step.seeds = static_cast<int>(entry.waits.size());
        step.medianWaitSeconds = SweepMath::Quantile(entry.waits, 0.5);
        step.worstWaitSeconds = *std::max_element(entry.waits.begin(), entry.waits.end());
        step.medianTimeSeconds = SweepMath::Quantile(entry.times, 0.5);
        steps.push_back(std::move(step));
    }
    // Steps arrive in the map's name order, and the stable sort keeps that order for equal
    // medians, so ties come out the same way on each run.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const SweepStep& a, const SweepStep& b) { return a.medianWaitSeconds > b.medianWaitSeconds; });
    if (steps.size() > SweepSummary::kSlowestSteps)
        steps.resize(SweepSummary::kSlowestSteps);
    return steps;
}

std::string CsvField(const std::string& aText)
{
    if (aText.find_first_of(",\"\n") == std::string::npos)
        return aText;
    // Quotes inside the text are doubled, so a "b", c becomes "a ""b"", c".
    std::string quoted = "\"";
    for (const char c : aText)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

double SweepMath::Quantile(std::vector<double> aValues, double aShare)
{
    if (aValues.empty())
        return 0.0;
    // aValues is a copy, so sorting leaves the caller's order alone.
    std::sort(aValues.begin(), aValues.end());
    // Values 10, 20, 40 and 80 with a share of 0.1 give position 0.3, between 10 and 20, and so
    // 13. With a share of 1 the min below keeps above on the last element.
    const double position = std::clamp(aShare, 0.0, 1.0) * static_cast<double>(aValues.size() - 1);
    const auto below = static_cast<size_t>(position);
    const size_t above = std::min(below + 1, aValues.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return aValues[below] + (aValues[above] - aValues[below]) * fraction;
}

SweepSummary SweepSummary::Of(const std::vector<SweepVariant>& aVariants)
{
    SweepSummary summary;
    for (const SweepVariant& variant : aVariants) {
        SweepVariantSummary figures;
        figures.name = variant.name;
        figures.assets = variant.assets.string();
        figures.seeds = static_cast<int>(variant.runs.size() + variant.failedSeeds.size());
        figures.failedSeeds = variant.failedSeeds;
        std::vector<double> completions;
        std::vector<double> peaks;
        for (const AutoplayReport& run : variant.runs) {
            summary.seeds.push_back(SummaryOf(variant.name, run));
            const SweepSeedSummary& line = summary.seeds.back();
            peaks.push_back(line.peakMoney);
            if (line.isComplete)
                completions.push_back(line.completionSeconds);
        }
        figures.completed = static_cast<int>(completions.size());
        // Quantile returns 0 for an empty list, which would read as an instant finish; skipping it
        // leaves the -1 defaults.
        if (!completions.empty()) {
            figures.medianCompletionSeconds = SweepMath::Quantile(completions, 0.5);
            figures.completionP10Seconds = SweepMath::Quantile(completions, 0.1);
            figures.completionP90Seconds = SweepMath::Quantile(completions, 0.9);
        }
        // Covers incomplete runs too, unlike the completion figures, so the two medians can rest
        // on different seeds.
        figures.medianPeakMoney = SweepMath::Quantile(peaks, 0.5);
        summary.variants.push_back(std::move(figures));
        for (SweepStep& step : SlowestSteps(variant))
            summary.slowestSteps.push_back(std::move(step));
    }
    return summary;
}

std::string SweepSummary::Csv() const
{
    std::string csv = "variant,seed,complete,completion_seconds,purchases,areas_total,peak_money,mean_money,final_money,"
                      "wall_seconds\n";
    char numbers[256];
    for (const SweepSeedSummary& line : seeds) {
        std::snprintf(numbers, sizeof numbers, ",%llu,%s,%.2f,%d,%d,%d,%.1f,%d,%.2f\n",
                      static_cast<unsigned long long>(line.seed), line.isComplete ? "true" : "false",
                      line.completionSeconds, line.purchases, line.areasTotal, line.peakMoney, line.meanMoney,
                      line.finalMoney, line.wallSeconds);
        // The name is joined outside the fixed buffer, since its length has no limit here.
        csv += CsvField(line.variant) + numbers;
    }
    return csv;
}
