/*
 * Writes log messages to stderr, or hands them raw to a replaceable sink. Write is the one path:
 * it tries the sink, then the minimum channel, then sends the text through ToTerminal or
 * StripMarkup, which share the WalkMarkup tokeniser. The sink, the minimum and the colour choice
 * live in one process-wide ConsoleState. ScopedLogCapture installs its own sink and puts the old
 * one back when destroyed, so nested captures must end in reverse order of creation.
 */
#include "platform/log/LogConsole.h"

#include "platform/core/HexDigit.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Engine {
namespace {

struct ConsoleState {
    LogConsole::Sink sink;
    LogChannel minimum = LogChannel::Info;
    int colour = -1; // -1: decide from isatty on first use
};

// A function-local static is built on first call, so static initialisers elsewhere can log before
// this file's own globals would be ready.
ConsoleState& State()
{
    static ConsoleState state;
    return state;
}

bool ColourEnabled()
{
    ConsoleState& state = State();
    // Asks isatty only while the value is still -1; after that the cached 0 or 1 holds until
    // SetColourEnabled replaces it.
    if (state.colour < 0)
        state.colour = isatty(fileno(stderr)) ? 1 : 0;
    return state.colour == 1;
}

/// ANSI 24-bit colour for "#rrggbb" or a few colour names; empty when unknown.
std::string ColourEscape(std::string_view aValue)
{
    // The size test keeps the reads below, up to index 6, inside the view. "#ff8000" gives
    // channels 255, 128 and 0, hence the escape body "38;2;255;128;0".
    if (aValue.size() >= 7 && aValue[0] == '#') {
        int channels[3];
        for (int i = 0; i < 3; ++i) {
            const int high = HexDigitValue(aValue[1 + i * 2]);
            const int low = HexDigitValue(aValue[2 + i * 2]);
            if (high < 0 || low < 0)
                return {};
            channels[i] = high * 16 + low;
        }
        return "\x1b[38;2;" + std::to_string(channels[0]) + ";" + std::to_string(channels[1]) + ";" +
               std::to_string(channels[2]) + "m";
    }
    struct Named {
        std::string_view name;
        std::string_view code;
    };
    // Standard ANSI foreground codes. The basic palette has no orange, so it shares 33 with
    // yellow; 90 is bright black, used for both spellings of grey.
    static constexpr Named kNames[] = {{"red", "31"},    {"green", "32"}, {"yellow", "33"}, {"blue", "34"},
                                       {"magenta", "35"}, {"cyan", "36"},  {"white", "37"},  {"orange", "33"},
                                       {"grey", "90"},    {"gray", "90"},  {"black", "30"}};
    for (const Named& named : kNames)
        if (aValue == named.name)
            return "\x1b[" + std::string(named.code) + "m";
    return {};
}

/// Walks the markup; for each recognised tag calls aOnTag(tag text without brackets),
/// for text aOnText. Unrecognised angle brackets stay text.
template <typename OnText, typename OnTag>
void WalkMarkup(std::string_view aMessage, OnText aOnText, OnTag aOnTag)
{
    // Everything before position has already been handed out. "a<b>c</b>" yields text "a", tag
    // "b", text "c", tag "/b".
    size_t position = 0;
    while (position < aMessage.size()) {
        const size_t open = aMessage.find('<', position);
        if (open == std::string_view::npos) {
            aOnText(aMessage.substr(position));
            return;
        }
        const size_t close = aMessage.find('>', open);
        if (close == std::string_view::npos) {
            aOnText(aMessage.substr(position));
            return;
        }
        const std::string_view tag = aMessage.substr(open + 1, close - open - 1);
        // The slash is dropped only for the name test, so opening and closing forms share one
        // list; aOnTag still receives it and can tell them apart.
        const std::string_view name = tag.substr(tag.starts_with('/') ? 1 : 0);
        const bool known = name == "b" || name == "i" || name == "color" || name.starts_with("color=") ||
                           name == "size" || name.starts_with("size=");
        // Passes the brackets through together with the text before them, so "List<int>" reaches
        // aOnText whole.
        if (!known) {
            aOnText(aMessage.substr(position, close + 1 - position));
            position = close + 1;
            continue;
        }
        aOnText(aMessage.substr(position, open - position));
        aOnTag(tag);
        position = close + 1;
    }
}

} // namespace

std::string LogConsole::StripMarkup(std::string_view aMessage)
{
    std::string result;
    result.reserve(aMessage.size());
    WalkMarkup(aMessage, [&](std::string_view aText) { result.append(aText); }, [](std::string_view) {});
    return result;
}

std::string LogConsole::ToTerminal(std::string_view aMessage)
{
    std::string result;
    result.reserve(aMessage.size() + 16);
    bool styled = false;
    WalkMarkup(
        aMessage, [&](std::string_view aText) { result.append(aText); },
        [&](std::string_view aTag) {
            if (aTag == "b") {
                result += "\x1b[1m";
            } else if (aTag == "i") {
                result += "\x1b[3m";
            } else if (aTag.starts_with("color=")) {
                // Skips the six characters of "color="; an unknown colour appends nothing.
                result += ColourEscape(aTag.substr(6));
            } else if (aTag.starts_with('/')) {
                result += "\x1b[0m";
                return;
            } else {
                // Size tags end here and vanish, since these escapes have no counterpart for them.
                return;
            }
            styled = true;
        });
    // Keeps a tag left open from colouring whatever the terminal prints next. The flag is not
    // cleared by closing tags, so the reset may appear twice.
    if (styled)
        result += "\x1b[0m";
    return result;
}

void LogConsole::Write(LogChannel aChannel, std::string_view aMessage)
{
    ConsoleState& state = State();
    // Tested before the minimum channel, which is why a sink also gets the lines that stderr would
    // drop.
    if (state.sink) {
        state.sink(aChannel, aMessage);
        return;
    }
    // Relies on the enumerators being declared in rising severity: Info, Warning, Error.
    if (static_cast<int>(aChannel) < static_cast<int>(state.minimum))
        return;
    const bool colour = ColourEnabled();
    const char* prefix = "";
    if (aChannel == LogChannel::Warning)
        prefix = colour ? "\x1b[33mwarning:\x1b[0m " : "warning: ";
    else if (aChannel == LogChannel::Error)
        prefix = colour ? "\x1b[31merror:\x1b[0m " : "error: ";
    const std::string text = colour ? ToTerminal(aMessage) : StripMarkup(aMessage);
    // The message goes in as an argument, not as the format, so a percent sign in it prints as is.
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

void LogConsole::SetMinimumChannel(LogChannel aChannel) { State().minimum = aChannel; }

LogConsole::Sink LogConsole::SetSink(Sink aSink)
{
    // The old sink has to be moved out before the assignment below overwrites it.
    Sink previous = std::move(State().sink);
    State().sink = std::move(aSink);
    return previous;
}

void LogConsole::SetColourEnabled(bool aEnabled) { State().colour = aEnabled ? 1 : 0; }

ScopedLogCapture::ScopedLogCapture()
{
    // The sink holds this, so the object must stay at one address while installed. The text is
    // copied because a view need not outlive the call.
    _previous = LogConsole::SetSink([this](LogChannel aChannel, std::string_view aText) {
        _lines.push_back({aChannel, std::string(aText)});
    });
}

ScopedLogCapture::~ScopedLogCapture() { LogConsole::SetSink(std::move(_previous)); }

// Case-sensitive substring search over one line at a time; a fragment split across two messages is
// not found.
bool ScopedLogCapture::Contains(std::string_view aFragment) const
{
    for (const Line& line : _lines)
        if (line.text.find(aFragment) != std::string::npos)
            return true;
    return false;
}

bool ScopedLogCapture::Contains(LogChannel aChannel, std::string_view aFragment) const
{
    for (const Line& line : _lines)
        if (line.channel == aChannel && line.text.find(aFragment) != std::string::npos)
            return true;
    return false;
}

} // namespace Engine
