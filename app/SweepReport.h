#pragma once

#include "app/AutoplayReport.h"
#include "platform/json/RecordJson.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The reports of one variant of the stage's data.
struct SweepVariant {
    std::string name;                  ///< the folder name of the variant's reports
    std::filesystem::path assets;      ///< empty: the game's own assets
    std::vector<AutoplayReport> runs; ///< in seed order; seeds whose run failed are missing
    std::vector<uint64_t> failedSeeds;
};

/// One seed's line of the summary.
struct SweepSeedSummary {
    std::string variant;
    uint64_t seed = 0;
    bool isComplete = false;
    double completionSeconds = -1.0; ///< simulated seconds to the last purchase of a complete stage; -1 when incomplete
    int purchases = 0;
    int areasTotal = 0;
    int peakMoney = 0;
    double meanMoney = 0.0; ///< over the per-minute samples
    int finalMoney = 0;
    double wallSeconds = 0.0;
};
HARVESTLINE_RECORD(SweepSeedSummary, variant, seed, isComplete, completionSeconds, purchases, areasTotal, peakMoney,
                   meanMoney, finalMoney, wallSeconds)

/// A purchase that keeps players waiting: the time since the purchase before it.
struct SweepStep {
    std::string variant;
    std::string name;
    int seeds = 0;                  ///< seeds that made this purchase
    double medianWaitSeconds = 0.0; ///< median over those seeds
    double worstWaitSeconds = 0.0;
    double medianTimeSeconds = 0.0; ///< when it is made, median over those seeds
};
HARVESTLINE_RECORD(SweepStep, variant, name, seeds, medianWaitSeconds, worstWaitSeconds, medianTimeSeconds)

/// One variant's figures over its seeds.
struct SweepVariantSummary {
    std::string name;
    std::string assets;
    int seeds = 0;
    int completed = 0;
    std::vector<uint64_t> failedSeeds;
    double medianCompletionSeconds = -1.0; ///< over the completed seeds; -1 when none
    double completionP10Seconds = -1.0;
    double completionP90Seconds = -1.0;
    double medianPeakMoney = 0.0;
};
HARVESTLINE_RECORD(SweepVariantSummary, name, assets, seeds, completed, failedSeeds, medianCompletionSeconds,
                   completionP10Seconds, completionP90Seconds, medianPeakMoney)

/// The sweep's summary: summary.json is this record, summary.csv its seed lines.
struct SweepSummary {
    std::vector<SweepVariantSummary> variants;
    std::vector<SweepSeedSummary> seeds;
    std::vector<SweepStep> slowestSteps; ///< per variant, the slowest first
    /// How many of each variant's slowest purchases are listed.
    static constexpr size_t kSlowestSteps = 8;

    [[nodiscard]] static SweepSummary Of(const std::vector<SweepVariant>& aVariants);
    [[nodiscard]] std::string Csv() const;
};
HARVESTLINE_RECORD(SweepSummary, variants, seeds, slowestSteps)

namespace SweepMath {
/// The aShare quantile (0..1) of aValues by linear interpolation; 0 when empty.
[[nodiscard]] double Quantile(std::vector<double> aValues, double aShare);
} // namespace SweepMath
