/*
 * Turns the program's arguments into a Result holding options, or an exit code with output or an
 * error. Parser walks the arguments once from left to right; ParseOne splits each, tries it as a
 * flag and then as an option with a value, and ParseValueOption may move _index on to take the
 * next argument. Values are checked before they are stored, and SetMode refuses conflicting modes.
 * The walk stops once an exit code is set, so the order on the line matters: --help before a bad
 * argument shows the help, after it the error stands.
 */
#include "app/CommandLine.h"

#include "platform/sdk/AdNetworkMode.h"

#include "app/ArgumentValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

using Mode = CommandLine::Mode;

using ArgumentValues::ParseWhole;
using ArgumentValues::Quoted;

// from_chars also reads nan, which would pass both range tests in ApplyValue; ParseNumber refuses
// it as not finite.
bool ParseScale(std::string_view aText, float& aValue) { return ArgumentValues::ParseNumber(aText, aValue); }

bool ParseSize(std::string_view aText, int& aWidth, int& aHeight)
{
    // Splits at the first x: 720x1280 gives 720 and 1280, while 720x and 1x2x3 fail because the
    // rest is not a whole number. aWidth may be written even when the height then fails.
    const size_t separator = aText.find_first_of("xX");
    return separator != std::string_view::npos && ParseWhole(aText.substr(0, separator), aWidth) &&
           ParseWhole(aText.substr(separator + 1), aHeight);
}

// Names the flag behind a mode for SetMode's message. Windowed stands for two flags, told apart by
// aIsFullscreen.
std::string_view ModeFlag(Mode aMode, bool aIsFullscreen)
{
    switch (aMode) {
    case Mode::Windowed: return aIsFullscreen ? "--fullscreen" : "--windowed";
    case Mode::Headless: return "--headless";
    case Mode::Screenshot: return "--screenshot";
    case Mode::Automatic: break;
    }
    return "";
}

class Parser {
public:
    explicit Parser(std::span<const std::string_view> aArguments) : _arguments(aArguments) {}

    CommandLine::Result Run()
    {
        // _index is a member because an option can take the following argument as its value; the
        // loop then goes on after it.
        for (_index = 0; _index < _arguments.size() && !_result.exitCode; ++_index)
            ParseOne(_arguments[_index]);
        // Checked after the whole line is read, so --dev may come after --booster.
        if (!_result.exitCode && _result.options.isBoosterAllowed && !_result.options.isDeveloper)
            Fail("--booster is a developer switch; it needs --dev");
        // Moves the result out, so a Parser serves for one Run.
        return std::move(_result);
    }

private:
    void ParseOne(std::string_view aArgument)
    {
        std::string_view name = aArgument;
        std::optional<std::string_view> inlineValue;
        // Only the first = splits, so --store=a=b has the value a=b. Without the leading -- the
        // argument stays whole.
        if (const size_t equals = aArgument.find('='); aArgument.starts_with("--") && equals != std::string_view::npos) {
            name = aArgument.substr(0, equals);
            inlineValue = aArgument.substr(equals + 1);
        }
        CommandLine::Options& options = _result.options;
        // A flag with an inline value is passed over here, so --dev=1 ends in the message that it
        // takes no value.
        if (!inlineValue && ParseFlag(name, options))
            return;
        if (ParseValueOption(name, inlineValue, options))
            return;
        if (inlineValue && IsFlag(name))
            Fail(Quoted(name) + " takes no value, got " + Quoted(aArgument));
        else
            Fail("unknown argument " + Quoted(aArgument) + " (try --help)");
    }

    // Must list the long flags of ParseFlag; one left out would be reported as unknown when given
    // a value. -h is absent because only arguments starting with -- are split.
    static bool IsFlag(std::string_view aName)
    {
        for (const std::string_view flag : {"--help", "--version", "--windowed", "--fullscreen", "--headless",
                                            "--booster", "--reset", "--dev", "--verbose", "--no-analytics"})
            if (aName == flag)
                return true;
        return false;
    }

    bool ParseFlag(std::string_view aName, CommandLine::Options& aOptions)
    {
        if (aName == "--help" || aName == "-h") {
            // Ends at once, like --version; --dev anywhere on the line adds the developer switches.
            const bool isDeveloper = std::find(_arguments.begin(), _arguments.end(), "--dev") != _arguments.end();
            _result.output = CommandLine::HelpText(isDeveloper);
            _result.exitCode = 0;
        } else if (aName == "--version") {
            _result.output = std::string("harvestline ") + HARVESTLINE_VERSION + "\n";
            _result.exitCode = 0;
        } else if (aName == "--windowed" || aName == "--fullscreen") {
            SetMode(Mode::Windowed, aName);
            // Both flags choose Windowed and may appear together; once asked for, fullscreen stays
            // on in either order.
            aOptions.isFullscreen = aOptions.isFullscreen || aName == "--fullscreen";
        } else if (aName == "--headless") {
            SetMode(Mode::Headless, aName);
        } else if (aName == "--booster") {
            aOptions.isBoosterAllowed = true;
        } else if (aName == "--reset") {
            aOptions.isResetRequested = true;
        } else if (aName == "--dev") {
            aOptions.isDeveloper = true;
        } else if (aName == "--verbose") {
            aOptions.isVerbose = true;
        } else if (aName == "--no-analytics") {
            aOptions.isAnalyticsOff = true;
        } else {
            return false;
        }
        return true;
    }

    bool ParseValueOption(std::string_view aName, std::optional<std::string_view> aInlineValue,
                          CommandLine::Options& aOptions)
    {
        // Each name here needs its branch in ApplyValue. An unknown name returns before _index
        // moves, so no following argument is lost.
        static constexpr std::string_view kValueOptions[] = {"--screenshot", "--frames", "--store",
                                                             "--seed",       "--ui-scale", "--size", "--ad-network"};
        bool isKnown = false;
        for (const std::string_view option : kValueOptions)
            isKnown = isKnown || aName == option;
        if (!isKnown)
            return false;
        std::string_view value;
        if (aInlineValue) {
            value = *aInlineValue;
        } else if (_index + 1 < _arguments.size()) {
            // The next argument is taken whatever it looks like: --frames --dev fails with --dev
            // as the bad value.
            value = _arguments[++_index];
        } else {
            Fail(std::string(aName) + " needs a value");
            // True means the argument was dealt with, here by failing; false would send ParseOne
            // on to call it unknown.
            return true;
        }
        ApplyValue(aName, value, aOptions);
        return true;
    }

    // A bad value leaves its option as it was, and a repeated option takes the last value:
    // --frames 5 --frames 9 gives 9.
    void ApplyValue(std::string_view aName, std::string_view aValue, CommandLine::Options& aOptions)
    {
        if (aName == "--screenshot") {
            if (aValue.empty())
                return Fail("--screenshot needs a file path, got \"\"");
            SetMode(Mode::Screenshot, aName);
            aOptions.screenshot = std::filesystem::path(aValue);
        } else if (aName == "--store") {
            // The path itself is read by the store's path resolution.
            if (aValue.empty())
                return Fail("--store needs a file path, got \"\"");
            aOptions.hasStore = true;
        } else if (aName == "--ad-network") {
            // Parsed only to check the word; the text itself is kept in the options.
            if (!Engine::ParseAdNetworkMode(aValue))
                return Fail("--ad-network needs fill, fail, timeout or nofill, got " + Quoted(aValue));
            aOptions.adNetwork = std::string(aValue);
        } else if (aName == "--frames") {
            int frames = 0;
            // ParseWhole also fails on a number too large for int, so the range test sees only
            // real values.
            if (!ParseWhole(aValue, frames) || frames < 1 || frames > CommandLine::kMaxFrames)
                return Fail("--frames needs a whole number from 1 to 10000000, got " + Quoted(aValue));
            aOptions.frames = frames;
            // Tells a given count from the default, which differs between --headless and
            // --screenshot.
            aOptions.hasFrames = true;
        } else if (aName == "--seed") {
            uint64_t seed = 0;
            // A sign or a value above the 64-bit maximum fails in ParseWhole, so -1 does not wrap
            // round.
            if (!ParseWhole(aValue, seed))
                return Fail("--seed needs a whole number from 0 to 18446744073709551615, got " + Quoted(aValue));
            aOptions.seed = seed;
        } else if (aName == "--ui-scale") {
            float scale = 0.0f;
            if (!ParseScale(aValue, scale) || scale < CommandLine::kMinUiScale || scale > CommandLine::kMaxUiScale)
                return Fail("--ui-scale needs a number from 0.25 to 4, got " + Quoted(aValue));
            aOptions.uiScale = scale;
        } else if (aName == "--size") {
            // Local copies, since ParseSize can fill in the width before it rejects the height.
            // Both limits are allowed: 64x16384 passes, 63x800 does not.
            int width = 0;
            int height = 0;
            if (!ParseSize(aValue, width, height) || width < CommandLine::kMinWindowSide ||
                height < CommandLine::kMinWindowSide || width > CommandLine::kMaxWindowSide ||
                height > CommandLine::kMaxWindowSide)
                return Fail("--size needs WIDTHxHEIGHT with sides from 64 to 16384, got " + Quoted(aValue));
            aOptions.width = width;
            aOptions.height = height;
        }
    }

    void SetMode(Mode aMode, std::string_view aFlag)
    {
        CommandLine::Options& options = _result.options;
        // Repeating a mode is fine, a second different one is not: --headless after --fullscreen
        // fails and names --fullscreen.
        if (options.mode != Mode::Automatic && options.mode != aMode)
            return Fail(std::string(aFlag) + " cannot be combined with " +
                        std::string(ModeFlag(options.mode, options.isFullscreen)));
        options.mode = aMode;
    }

    // Ends the parse with exit code 2; a failure after the first changes nothing.
    void Fail(std::string aMessage) { ArgumentValues::FailOnce(_result, "harvestline", std::move(aMessage)); }

    std::span<const std::string_view> _arguments;
    size_t _index = 0;
    CommandLine::Result _result;
};

} // namespace

CommandLine::Result CommandLine::Parse(std::span<const std::string_view> aArguments) { return Parser(aArguments).Run(); }

CommandLine::Result CommandLine::Parse(int aArgc, const char* const* aArgv)
{
    return Parse(ArgumentValues::AfterProgramName(aArgc, aArgv));
}

// Limits and defaults are written out as text here and in ApplyValue's messages, so a change to a
// constant such as kMaxUiScale must be made there too.
std::string CommandLine::HelpText(bool aIsDeveloper)
{
    std::string text =
        "usage: harvestline [options]\n"
        "  --windowed          play in a window (the default when a display is available)\n"
        "  --fullscreen        play in a desktop-sized window (F11 toggles it)\n"
        "  --size WxH          open the window at W by H (for example 720x1280); the\n"
        "                      remembered window placement is then left alone\n"
        "  --ui-scale X        make the interface X times larger (0.25 to 4, default 1)\n"
        "  --headless          let the autoplay play without a window for --frames frames\n"
        "                      (default 10800, three minutes), then report\n"
        "  --screenshot PATH   draw --frames frames offscreen and write the last as PNG\n"
        "                      (at the --size given, else 540x1170)\n"
        "  --frames N          frames of 1/60 s for --headless and --screenshot (600 for --screenshot)\n"
        "  --seed N            seed the game's random generator, for repeatable runs\n"
        "  --store PATH        the saved-game file (default: $HARVESTLINE_STORE, else\n"
        "                      $XDG_DATA_HOME/harvestline/store.sqlite)\n"
        "  --reset             start a new game; the old saved game is kept beside it as\n"
        "                      <file>.reset-<UTC time>\n"
        "  --no-analytics      deliver no analytics events (the game plays the same)\n"
        "  --ad-network MODE   how the stand-in ad network answers: fill (default), fail,\n"
        "                      timeout or nofill (also $HARVESTLINE_AD_NETWORK)\n"
        "  --verbose           show every log line (by default only warnings and errors)\n"
        "  --help              show this text\n"
        "  --version           show the version\n";
    // The switches go between the options and the keys, and only when asked for; Run refuses
    // --booster without --dev.
    if (aIsDeveloper)
        text += "developer switches (with --dev):\n"
                "  --dev               allow the developer switches below, and the developer\n"
                "                      console in the window (the backquote key; type help there)\n"
                "  --booster           let the stage's developer booster act; without --store\n"
                "                      it plays on a temporary saved game\n";
    text += "Keys (remembered with the window settings in $XDG_CONFIG_HOME/harvestline/window.json):\n"
            "  W A S D, arrows     walk (or drag with the mouse; gamepad: left stick or d-pad)\n"
            "  Space               drop what you carry (gamepad: X)\n"
            "  Esc, P              pause and resume (gamepad: Start)\n"
            "  M                   sound off and on\n"
            "  F11                 fullscreen on and off\n"
            "Saved games: a headless or screenshot run plays on a temporary saved game,\n"
            "deleted at its end, unless --store or $HARVESTLINE_STORE names one. When the\n"
            "saved game cannot be opened for writing (another copy of the game is playing\n"
            "it, or the file is read-only) the game says so in the window and offers a\n"
            "separate saved game, whose path it shows; without a window it ends with exit\n"
            "code 3 and a line naming the file.\n"
            "Without a display the game runs headless and says so. The assets are read from\n"
            "$HARVESTLINE_ASSETS when set, else from the installed share/harvestline/assets\n"
            "beside the program, else from the source tree it was built from.\n";
    return text;
}
