#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The command line of harvestline-sim, the headless simulator. Parsing touches nothing:
/// the caller prints the text and runs the command.
class SimCommandLine {
public:
    enum class Command { Autoplay, Frames, Sweep };

    struct Options {
        Command command = Command::Autoplay;
        uint64_t seed = 1;
        float minutes = 0.0f;              ///< simulated minutes; 0 until parsed, then the command's default
        std::filesystem::path store;       ///< empty: a temporary store
        bool isFresh = false;              ///< a new game even when the store holds one
        std::filesystem::path report;      ///< empty: no JSON report
        bool isEverythingUnlocked = false; ///< frames: every area bought before measuring
        bool isTraced = false;             ///< autoplay: a line per task the autoplay starts
        bool isVerbose = false;            ///< the game's information lines too, not only its warnings and errors
        uint64_t firstSeed = 0;            ///< sweep: the seeds firstSeed..lastSeed, both included
        uint64_t lastSeed = 0;
        int jobs = 0;                      ///< sweep: runs at a time; 0 until parsed, then the cores
        std::filesystem::path out;         ///< sweep: the folder of reports, summary and charts
        std::vector<std::filesystem::path> variants; ///< sweep: one assets folder per variant; empty: the game's own
        bool isRerun = false;              ///< sweep: run seeds again even when their report exists
    };

    struct Result {
        Options options;
        std::optional<int> exitCode; ///< 0 after --help or --version, 2 after a bad argument
        std::string output;          ///< for stdout
        std::string error;           ///< for stderr: one line naming the bad argument
    };

    static constexpr float kDefaultAutoplayMinutes = 90.0f;
    static constexpr float kDefaultFramesMinutes = 3.0f;
    static constexpr float kMaxMinutes = 10000.0f;
    static constexpr int kMaxJobs = 256;
    static constexpr uint64_t kMaxSweepSeeds = 100000;

    [[nodiscard]] static Result Parse(std::span<const std::string_view> aArguments);
    [[nodiscard]] static Result Parse(int aArgc, const char* const* aArgv);
    [[nodiscard]] static std::string HelpText();
};
