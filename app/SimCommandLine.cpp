/*
 * Turns the simulator's arguments into options, or into an exit code with text to print. A Parser
 * serves one call: Run takes the command from the first argument, hands the rest to ParseOne, and
 * then fills in the defaults that depend on the command. Options that carry a value go through
 * Value and ApplyValue. All steps write to the shared _result, and the loop stops as soon as it
 * holds an exit code.
 */
#include "app/SimCommandLine.h"

#include "app/ArgumentValues.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using ArgumentValues::Quoted;
using Command = SimCommandLine::Command;

// For a single use: Run moves _result out at the end. The views in _arguments and _command point
// into the caller's text, which must stay alive while the parser runs.
class Parser {
public:
    explicit Parser(std::span<const std::string_view> aArguments) : _arguments(aArguments) {}

    SimCommandLine::Result Run()
    {
        if (_arguments.empty()) {
            Fail("a command is needed: autoplay, frames or sweep (try --help)");
            return std::move(_result);
        }
        // When the first argument is no command, parsing starts at 0 instead of 1, so that --help
        // and --version work on their own.
        size_t first = 0;
        const std::string_view command = _arguments.front();
        if (command == "autoplay" || command == "frames" || command == "sweep") {
            _command = command;
            _result.options.command = command == "autoplay" ? Command::Autoplay
                                      : command == "frames" ? Command::Frames
                                                            : Command::Sweep;
            first = 1;
        }
        // The position is a member because Value moves it past a value taken from the next
        // argument; the loop would otherwise read that value as an option.
        for (_index = first; _index < _arguments.size() && !_result.exitCode; ++_index)
            ParseOne(_arguments[_index]);
        // Reached by a line such as `--seed 5`, where the option itself is accepted but no command
        // was named.
        if (!_result.exitCode && _command.empty())
            Fail("a command is needed: autoplay, frames or sweep (try --help)");
        SimCommandLine::Options& options = _result.options;
        // Zero stands for "not given", which works because ApplyValue refuses `--minutes 0`. A
        // sweep takes the autoplay's default.
        if (options.minutes == 0.0f)
            options.minutes = options.command == Command::Frames ? SimCommandLine::kDefaultFramesMinutes
                                                                 : SimCommandLine::kDefaultAutoplayMinutes;
        if (options.command == Command::Sweep && !_result.exitCode)
            FinishSweep(options);
        return std::move(_result);
    }

private:
    void ParseOne(std::string_view aArgument)
    {
        std::string_view name = aArgument;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, and only after "--": `--seed=7` gives the name `--seed` and
        // the value `7`, while `--out=a=b` gives the value `a=b`. The plain switches below require
        // that there is no inline value, so `--verbose=1` ends as an unknown argument.
        if (const size_t equals = aArgument.find('='); aArgument.starts_with("--") && equals != std::string_view::npos) {
            name = aArgument.substr(0, equals);
            inlineValue = aArgument.substr(equals + 1);
        }
        SimCommandLine::Options& options = _result.options;
        if (name == "--help" || name == "-h") {
            _result.output = SimCommandLine::HelpText();
            _result.exitCode = 0;
        } else if (name == "--version") {
            _result.output = std::string("harvestline-sim ") + HARVESTLINE_VERSION + "\n";
            _result.exitCode = 0;
        } else if (name == "--fresh" && !inlineValue && IsFor(name, Command::Autoplay)) {
            options.isFresh = true;
        } else if (name == "--verbose" && !inlineValue) {
            options.isVerbose = true;
        } else if (name == "--trace" && !inlineValue && IsFor(name, Command::Autoplay)) {
            options.isTraced = true;
        } else if (name == "--everything-unlocked" && !inlineValue && IsFor(name, Command::Frames)) {
            options.isEverythingUnlocked = true;
        } else if (name == "--rerun" && !inlineValue && IsFor(name, Command::Sweep)) {
            options.isRerun = true;
        } else if (name == "--seed" || name == "--minutes" || name == "--store" || name == "--report" || name == "--seeds"
                   || name == "--jobs" || name == "--out" || name == "--assets") {
            if (const std::optional<std::string_view> value = Value(name, inlineValue))
                ApplyValue(name, *value, options);
        } else {
            // Also reached after IsFor has failed in one of the conditions above, since the chain
            // then runs on to here. The more telling first message depends on FailOnce keeping it.
            Fail("unknown argument " + Quoted(aArgument) + " (try --help)");
        }
    }

    /// True when aName belongs to aCommand; otherwise fails naming both.
    bool IsFor(std::string_view aName, Command aCommand)
    {
        // options.command holds some value even when no command was given, so _command is checked
        // as well. Without that, a switch could pass by matching the default.
        if (_result.options.command == aCommand && !_command.empty())
            return true;
        Fail(std::string(aName) + " belongs to the " + std::string(NameOf(aCommand)) + " command");
        return false;
    }

    static std::string_view NameOf(Command aCommand)
    {
        switch (aCommand) {
        case Command::Autoplay: return "autoplay";
        case Command::Frames: return "frames";
        case Command::Sweep: return "sweep";
        }
        return "autoplay";
    }

    /// A sweep needs its seeds and its folder; its jobs default to the cores.
    void FinishSweep(SimCommandLine::Options& aOptions)
    {
        if (aOptions.lastSeed == 0 && aOptions.firstSeed == 0)
            return Fail("sweep needs --seeds A-B");
        if (aOptions.out.empty())
            return Fail("sweep needs --out DIR");
        // Zero means --jobs was not given, as ApplyValue refuses it. hardware_concurrency may
        // return 0 when the number of cores is unknown, hence the minimum of one job.
        if (aOptions.jobs == 0)
            aOptions.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }

    /// "A-B" (A <= B) or a single seed "A".
    void ApplySeeds(std::string_view aValue, SimCommandLine::Options& aOptions)
    {
        // `10-20` gives first `10` and last `20`. Without a dash, substr takes the whole text and
        // last repeats it, so `7` becomes the range 7 to 7. Only the first dash splits: `1-2-3`
        // leaves `2-3` as the last seed for ParseWhole to judge.
        const size_t dash = aValue.find('-');
        const std::string_view first = aValue.substr(0, dash);
        const std::string_view last = dash == std::string_view::npos ? first : aValue.substr(dash + 1);
        uint64_t from = 0;
        uint64_t to = 0;
        if (!ArgumentValues::ParseWhole(first, from) || !ArgumentValues::ParseWhole(last, to) || to < from)
            return Fail("--seeds needs a range A-B of whole numbers with A <= B, got " + Quoted(aValue));
        // Both ends count, so the difference is one less than the number of seeds. With a limit of
        // 100000, `1-100000` gives 99999 and passes, while `1-100001` gives 100000 and fails.
        // Adding one first could wrap to 0 for the full 64-bit range; the subtraction can't wrap
        // because to < from was refused above.
        if (to - from >= SimCommandLine::kMaxSweepSeeds)
            return Fail("--seeds covers at most 100000 seeds, got " + Quoted(aValue));
        // Stored only after every check, so a refused range leaves the options as they were.
        aOptions.firstSeed = from;
        aOptions.lastSeed = to;
    }

    std::optional<std::string_view> Value(std::string_view aName, std::optional<std::string_view> aInlineValue)
    {
        // An inline value counts even when empty, as in `--store=`; ApplyValue judges it.
        // Otherwise the next argument is taken whatever it looks like, so `--store --fresh` makes
        // `--fresh` the path.
        if (aInlineValue)
            return aInlineValue;
        if (_index + 1 < _arguments.size())
            return _arguments[++_index];
        Fail(std::string(aName) + " needs a value");
        return std::nullopt;
    }

    // Checks a value and stores it. aName is one of the names listed in ParseOne; a name added
    // there needs a branch here too, or its value is dropped without a message.
    void ApplyValue(std::string_view aName, std::string_view aValue, SimCommandLine::Options& aOptions)
    {
        if (aName == "--seed") {
            if (!ArgumentValues::ParseWhole(aValue, aOptions.seed))
                Fail("--seed needs a whole number from 0 to 18446744073709551615, got " + Quoted(aValue));
        } else if (aName == "--minutes") {
            // Parsed into a local, so that a refused number never reaches the options.
            float minutes = 0.0f;
            if (!ArgumentValues::ParseNumber(aValue, minutes) || minutes <= 0.0f || minutes > SimCommandLine::kMaxMinutes)
                return Fail("--minutes needs a number above 0 and at most 10000, got " + Quoted(aValue));
            aOptions.minutes = minutes;
        } else if (aName == "--seeds") {
            if (IsFor(aName, Command::Sweep))
                ApplySeeds(aValue, aOptions);
        } else if (aName == "--jobs") {
            int jobs = 0;
            // The command is checked before the number, so `frames --jobs x` is told about the
            // command. IsFor has already reported the failure, so returning is enough.
            if (!IsFor(aName, Command::Sweep))
                return;
            if (!ArgumentValues::ParseWhole(aValue, jobs) || jobs < 1 || jobs > SimCommandLine::kMaxJobs)
                return Fail("--jobs needs a whole number from 1 to 256, got " + Quoted(aValue));
            aOptions.jobs = jobs;
        } else if (aName == "--out" || aName == "--assets") {
            // An empty folder must be refused here, because FinishSweep reads an empty out as "not
            // given".
            if (aValue.empty())
                return Fail(std::string(aName) + " needs a folder path, got \"\"");
            if (!IsFor(aName, Command::Sweep))
                return;
            // A repeated --out replaces the folder, while each --assets adds another variant.
            if (aName == "--out")
                aOptions.out = std::filesystem::path(aValue);
            else
                aOptions.variants.emplace_back(aValue);
        } else if (aName == "--store" || aName == "--report") {
            if (aValue.empty())
                return Fail(std::string(aName) + " needs a file path, got \"\"");
            // A frame report may measure a saved game too (a complete stage left running).
            const bool isFrames = aOptions.command == Command::Frames && !_command.empty();
            // isFrames has to be tested first: IsFor records a failure when the command differs,
            // so asking it during a frames run would reject a valid option. When IsFor does fail
            // for --store, the next branch can't match either and nothing is stored.
            if (aName == "--store" && (isFrames || IsFor(aName, Command::Autoplay)))
                aOptions.store = std::filesystem::path(aValue);
            else if (aName == "--report" && IsFor(aName, Command::Autoplay))
                aOptions.report = std::filesystem::path(aValue);
        }
    }

    // Records the failure but doesn't leave the calling method, so callers must return or end
    // their branch before they store anything.
    void Fail(std::string aMessage) { ArgumentValues::FailOnce(_result, "harvestline-sim", std::move(aMessage)); }

    std::span<const std::string_view> _arguments;
    size_t _index = 0;
    // Empty until a command is recognised; this, not options.command, tells whether one was given.
    std::string_view _command;
    SimCommandLine::Result _result;
};

} // namespace

SimCommandLine::Result SimCommandLine::Parse(std::span<const std::string_view> aArguments) { return Parser(aArguments).Run(); }

SimCommandLine::Result SimCommandLine::Parse(int aArgc, const char* const* aArgv)
{
    // A temporary returned by AfterProgramName lasts until this statement ends, by which time the
    // Parser that views it is gone.
    return Parse(ArgumentValues::AfterProgramName(aArgc, aArgv));
}

std::string SimCommandLine::HelpText()
{
    // Limits and defaults are written out as plain text here, such as 90 and 3 minutes, and so are
    // the limits in the error messages above. A change to a constant has to be repeated in them by
    // hand.
    return "usage: harvestline-sim autoplay [--seed N] [--minutes M] [--store PATH] [--fresh] [--report PATH] [--trace]\n"
           "       harvestline-sim frames [--minutes M] [--everything-unlocked] [--store PATH] [--seed N]\n"
           "       harvestline-sim sweep --seeds A-B --out DIR [--jobs N] [--minutes M] [--assets DIR]... [--rerun]\n"
           "\n"
           "Runs Harvest Line without a window, as fast as the machine allows.\n"
           "\n"
           "commands:\n"
           "  autoplay   the game played by the autoplay for M simulated minutes (default 90), with a\n"
           "             progress line every simulated minute and a summary; it stops early once the\n"
           "             whole stage is bought\n"
           "  frames     the cost of a headless frame while the autoplay plays M minutes (default 3):\n"
           "             median and 99th percentile microseconds, heap allocations per frame in the\n"
           "             steady state, peak memory, and the start to the first playable frame;\n"
           "             from one minute on, a line per simulated minute with that minute's\n"
           "             median and 99th percentile, the engine objects alive and the resident memory\n"
           "  sweep      the autoplay for every seed from A to B, each seed one process of its own, N at\n"
           "             a time; writes DIR/<variant>/seed-S.json per seed, DIR/summary.json,\n"
           "             DIR/summary.csv and the chart DIR/balance.svg (areas and money against time)\n"
           "\n"
           "options:\n"
           "  --seed N               the random generator's seed (default 1)\n"
           "  --minutes M            simulated minutes to run (a decimal number)\n"
           "  --store PATH           autoplay, frames: play the saved game in PATH (continued if it holds one);\n"
           "                         without it a temporary store is used and removed\n"
           "  --fresh                autoplay: start a new game even when the store holds one\n"
           "                         (the old file is kept aside next to it)\n"
           "  --report PATH          autoplay: write the run as JSON to PATH\n"
           "  --trace                autoplay: print every task the autoplay starts\n"
           "  --everything-unlocked  frames: buy every area of the stage before measuring\n"
           "  --seeds A-B            sweep: the seeds to run, both ends included\n"
           "  --out DIR              sweep: where reports, summary and chart go (made when missing)\n"
           "  --jobs N               sweep: runs at a time (default: the machine's cores)\n"
           "  --assets DIR           sweep: a variant of the stage's data; repeat it to compare variants\n"
           "                         in one chart (default: the game's own assets)\n"
           "  --rerun                sweep: run seeds again even when DIR already holds their report\n"
           "  --verbose              show the game's information lines (warnings and errors always show)\n"
           "  --help, --version\n";
}
