#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogChannel { Info, Warning, Error };

/// The engine's log: three channels written to stderr, one line per message.
/// Rich-text tags (<b>, <i>, <color=...>, <size=...>) become terminal colours when
/// stderr is a terminal and are stripped otherwise.
class LogConsole {
public:
    /// Receives every message with its raw markup. Tests capture lines with it.
    using Sink = std::function<void(LogChannel, std::string_view)>;

    static void Log(std::string_view aMessage) { Write(LogChannel::Info, aMessage); }
    static void LogWarning(std::string_view aMessage) { Write(LogChannel::Warning, aMessage); }
    static void LogError(std::string_view aMessage) { Write(LogChannel::Error, aMessage); }
    static void Write(LogChannel aChannel, std::string_view aMessage);

    /// Replaces the stderr writer; an empty sink restores it. Returns the previous sink.
    static Sink SetSink(Sink aSink);
    /// The least channel written to stderr (default Info: everything); a sink still gets every line.
    static void SetMinimumChannel(LogChannel aChannel);
    /// Forces or forbids colour output (default: whether stderr is a terminal).
    static void SetColourEnabled(bool aEnabled);

    /// The message with its markup removed.
    [[nodiscard]] static std::string StripMarkup(std::string_view aMessage);
    /// The message with its markup turned into ANSI escapes.
    [[nodiscard]] static std::string ToTerminal(std::string_view aMessage);
};

/// Collects log lines for the lifetime of the object, restoring the previous sink after.
class ScopedLogCapture {
public:
    struct Line {
        LogChannel channel;
        std::string text;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return _lines; }
    /// True when some captured line contains aFragment.
    [[nodiscard]] bool Contains(std::string_view aFragment) const;
    [[nodiscard]] bool Contains(LogChannel aChannel, std::string_view aFragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    LogConsole::Sink _previous;
};

} // namespace Engine
