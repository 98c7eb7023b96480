#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The game's command line. Parsing touches nothing: the caller prints the text and
/// applies the options.
class CommandLine {
public:
#ifdef HARVESTLINE_DEVELOPER_BUILD
    static constexpr bool kIsDeveloperBuild = true;
#else
    static constexpr bool kIsDeveloperBuild = false;
#endif

    enum class Mode { Automatic, Windowed, Headless, Screenshot };

    struct Options {
        Mode mode = Mode::Automatic;
        int frames = 600;             ///< frames of 1/60 s for screenshot runs, and headless ones when given
        bool hasFrames = false;       ///< --frames was given (a headless run otherwise plays kHeadlessFrames)
        bool isFullscreen = false;
        bool isBoosterAllowed = false; ///< --booster (a developer switch: only with --dev)
        /// --dev: the developer switches and the developer console (backquote) in the window;
        /// on from the start in a build configured with -DHARVESTLINE_DEVELOPER_BUILD=ON.
        bool isDeveloper = kIsDeveloperBuild;
        bool isVerbose = false;        ///< --verbose: every log line, not only warnings and errors
        bool hasStore = false;         ///< --store was given
        bool isResetRequested = false;
        std::optional<uint64_t> seed; ///< nothing: the generator's built-in state
        float uiScale = 1.0f;
        int width = 0;                ///< 0: the window's default size (and its remembered placement)
        int height = 0;
        std::filesystem::path screenshot;
        bool isAnalyticsOff = false;      ///< --no-analytics: nothing is delivered
        std::optional<std::string> adNetwork; ///< --ad-network: the stand-in ad network's mode
    };

    struct Result {
        Options options;
        /// Set when the program should end at once with this code: 0 after --help or
        /// --version, 2 after a bad argument.
        std::optional<int> exitCode;
        std::string output; ///< for stdout (help, version)
        std::string error;  ///< one line for stderr naming the bad argument
    };

    static constexpr int kMaxFrames = 10'000'000;
    /// A headless run without --frames: three simulated minutes of autoplay.
    static constexpr int kHeadlessFrames = 3 * 60 * 60;
    static constexpr float kMinUiScale = 0.25f;
    static constexpr float kMaxUiScale = 4.0f;
    static constexpr int kMinWindowSide = 64;
    static constexpr int kMaxWindowSide = 16384;

    /// aArguments are the arguments after the program name. Options that take a value
    /// accept it as the next argument or after '=' (`--frames 60`, `--frames=60`).
    [[nodiscard]] static Result Parse(std::span<const std::string_view> aArguments);
    [[nodiscard]] static Result Parse(int aArgc, const char* const* aArgv);
    /// The player's help: options and keys. aIsDeveloper adds the developer switches.
    [[nodiscard]] static std::string HelpText(bool aIsDeveloper = false);
};
