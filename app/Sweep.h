#pragma once

#include "app/SimCommandLine.h"

#include <filesystem>
#include <functional>

/// The balance sweep: the autoplay for every seed of a range, each seed one process of its
/// own (this executable's `autoplay` command with a report), a few at a time, per variant of
/// the stage's data (HARVESTLINE_ASSETS set to the variant's folder). Reports go to
/// `<out>/<variant>/seed-<S>.json` (the run's output beside it as `.log`); a seed whose
/// report is already there is not run again unless asked, so the seeds of one sweep can be
/// run by separate jobs into one folder and summarised by a last sweep over all of them.
/// Then `<out>/summary.json`, `<out>/summary.csv` and `<out>/balance.svg` are written.
class Sweep {
public:
    /// Runs the sweep of aOptions with aExecutable as the runs' program, printing a progress
    /// line to stderr as runs end. aShouldStop is asked between runs: once it says so, running
    /// runs are told to stop (SIGTERM) and no more start. Returns the exit code: 0 when every
    /// seed has a report and the summary was written, 1 otherwise (named on stderr).
    [[nodiscard]] static int Run(const SimCommandLine::Options& aOptions, const std::filesystem::path& aExecutable,
                                 const std::function<bool()>& aShouldStop);

    /// The folder name of each variant's reports: the variant folder's own name, made unique
    /// with "-2", "-3"... ; "default" for the game's own assets.
    [[nodiscard]] static std::vector<std::string> VariantNames(const std::vector<std::filesystem::path>& aVariants);
};
