/*
 * Turns log calls into rich-text lines, filters them by level and hands them to the engine's log
 * console. The entry points differ only in the fixed importance, channel, verbose and force values
 * they pass to Emit, which lets ComposeLine filter and build the line in one shared buffer, then
 * writes and empties it. CompileMessage uses the same composition but returns the text instead of
 * writing it. Assert skips the level filter and builds its own shorter line in the same buffer.
 * Composition appends, so the buffer has to be empty before each line starts, and nothing here
 * locks it or the shared settings.
 */
#include "framework/A.h"

#include "platform/core/Object.h"
#include "platform/log/LogConsole.h"

#include <charconv>
#include <utility>

namespace {

struct LoggerState {
    Verbosity verbosity = Verbosity::Normal;
    Verbosity editorVerbosity = Verbosity::Normal;
    bool enabled = true;
    bool stripHtmlTags = false;
    A::BreakDelegate breakHandler;
};

// The settings are created on first use, so logging from another file's static initialiser already
// finds them with their defaults.
LoggerState& State()
{
    static LoggerState state;
    return state;
}

constexpr std::string_view kEditorPrefix = "[Editor] ";
constexpr std::string_view kVerboseColor = "<color=#666666>";
constexpr std::string_view kSenderColor = "<color=#6b854a>";
constexpr std::string_view kSenderColorImportant = "<color=#785814>";
constexpr std::string_view kVerboseSenderColor = "<color=#6b854a>";

// Opens and closes its own tags, so the text after it starts with no markup left open.
constexpr std::string_view kImportanceMark = "<b><color=#f4c560><size=14>\u2605 </size></color></b>";
constexpr std::string_view kBoldOpen = "<b>";
constexpr std::string_view kBoldClose = "</b>";
constexpr std::string_view kLargeOpen = "<size=14><b>";
// Closes in the reverse order of kLargeOpen; change the two together.
constexpr std::string_view kLargeClose = "</b></size>";
constexpr std::string_view kColorOpen = "<color=";
constexpr std::string_view kColorClose = "</color>";
// Starts by closing the sender's colour, so it may only follow one of the sender colours.
// kAssertSeparator closes nothing, because Assert puts its sender in bold tags that it closes
// itself.
constexpr std::string_view kSenderSeparator = "</color> \u25BA ";
constexpr std::string_view kAssertSeparator = " \u25BA ";

/// The one buffer every line is composed in; its capacity survives between lines, so
/// composing allocates only the final text.
std::string& StringBuilder()
{
    // The initialiser runs once. A line longer than 256 bytes grows the buffer, and later lines
    // keep the larger capacity.
    static std::string buffer = [] {
        std::string reserved;
        reserved.reserve(256);
        return reserved;
    }();
    return buffer;
}

/// Takes the composed text out of the shared buffer and empties it.
std::string TakeBuffer()
{
    std::string& buffer = StringBuilder();
    // The text is copied, not moved: moving would give the buffer's storage away and the next line
    // would have to allocate it again.
    std::string text = State().stripHtmlTags ? A::StripTags(buffer) : std::string(buffer);
    buffer.clear();
    return text;
}

void Write(LogKind aKind, std::string_view aText)
{
    switch (aKind) {
    case LogKind::Normal:
        Engine::LogConsole::Log(aText);
        return;
    case LogKind::Warning:
        Engine::LogConsole::LogWarning(aText);
        return;
    case LogKind::Error:
        Engine::LogConsole::LogError(aText);
        return;
    }
}

void Emit(int aImportance, bool aIsEditor, LogKind aKind, const LogText& aSender, const LogText& aMessage,
          bool aIsVerbose, std::string_view aHexColor, bool aForce)
{
    // Written straight from the shared buffer: a line costs no allocation of its own.
    if (!A::ComposeLine(aImportance, aIsEditor, aKind, aSender, aMessage, aIsVerbose, aHexColor, aForce))
        return;
    std::string& buffer = StringBuilder();
    // The stripped text is a temporary string that lives until Write returns, long enough for the
    // view passed to it. The buffer itself keeps its tags.
    if (State().stripHtmlTags)
        Write(aKind, A::StripTags(buffer));
    else
        Write(aKind, buffer);
    // Must come after Write, which is given a view into this buffer. Without it the next line
    // would be appended to this one.
    buffer.clear();
}

} // namespace

// --- LogText ---------------------------------------------------------------------------

LogText::LogText(char aCharacter) noexcept : _isPresent(true)
{
    // The character is stored in the object because the view needs storage that outlives the
    // constructor's parameter.
    _digits[0] = aCharacter;
    _view = std::string_view(_digits.data(), 1);
}

LogText::LogText(const Engine::Object* aObject)
{
    // A null object leaves the defaults: not present, with empty text. As a sender it therefore
    // adds no markup.
    if (aObject == nullptr)
        return;
    _isPresent = true;
    _view = aObject->DisplayName();
}

LogText::LogText(const Engine::Object& aObject) : _isPresent(true), _view(aObject.DisplayName()) {}

void LogText::FormatNumber(long long aValue) noexcept
{
    // to_chars writes no terminator, so the view's length comes from the returned end pointer. The
    // error code needs no check: the longest value, -9223372036854775808, takes 20 of the 32
    // characters.
    const auto result = std::to_chars(_digits.data(), _digits.data() + _digits.size(), aValue);
    _isPresent = true;
    _view = std::string_view(_digits.data(), static_cast<size_t>(result.ptr - _digits.data()));
}

void LogText::FormatNumber(unsigned long long aValue) noexcept
{
    const auto result = std::to_chars(_digits.data(), _digits.data() + _digits.size(), aValue);
    _isPresent = true;
    _view = std::string_view(_digits.data(), static_cast<size_t>(result.ptr - _digits.data()));
}

void LogText::FormatNumber(double aValue) noexcept
{
    // Gives the shortest text that reads back as the same double, so 0.5 becomes "0.5" and 1.0
    // becomes "1". Even the longest such text, 24 characters, fits the array.
    const auto result = std::to_chars(_digits.data(), _digits.data() + _digits.size(), aValue);
    _isPresent = true;
    _view = std::string_view(_digits.data(), static_cast<size_t>(result.ptr - _digits.data()));
}

// Kept apart from the double version because shortest form depends on the type: 0.1f gives "0.1"
// here, but converted to double first it would give "0.10000000149011612".
void LogText::FormatNumber(float aValue) noexcept
{
    const auto result = std::to_chars(_digits.data(), _digits.data() + _digits.size(), aValue);
    _isPresent = true;
    _view = std::string_view(_digits.data(), static_cast<size_t>(result.ptr - _digits.data()));
}

// --- Global state ----------------------------------------------------------------------

Verbosity A::verbosity() noexcept { return State().verbosity; }
void A::SetVerbosity(Verbosity aVerbosity) noexcept { State().verbosity = aVerbosity; }
Verbosity A::editorVerbosity() noexcept { return State().editorVerbosity; }
void A::SetEditorVerbosity(Verbosity aVerbosity) noexcept { State().editorVerbosity = aVerbosity; }
bool A::enabled() noexcept { return State().enabled; }
void A::SetEnabled(bool aEnabled) noexcept { State().enabled = aEnabled; }
bool A::stripHtmlTags() noexcept { return State().stripHtmlTags; }
void A::SetStripHtmlTags(bool aStrip) noexcept { State().stripHtmlTags = aStrip; }

A::BreakDelegate A::SetBreakHandler(BreakDelegate aHandler)
{
    // The old handler is returned to the caller, who can pass it back later to restore it. An
    // empty function turns breaks off.
    return std::exchange(State().breakHandler, std::move(aHandler));
}

// --- Entry points ----------------------------------------------------------------------

void A::Log(const LogText& aMessage, const LogText& aSender, const Engine::Object*, std::string_view aHexColor)
{
    // An importance of -1 means no star and no bold or large text; ComposeLine highlights from 0
    // upwards.
    Emit(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false);
}

void A::LogForce(const LogText& aMessage, const LogText& aSender, const Engine::Object*, std::string_view aHexColor)
{
    Emit(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true);
}

void A::Verbose(const LogText& aMessage, const LogText& aSender, const Engine::Object*)
{
    Emit(-1, false, LogKind::Normal, aSender, aMessage, true, {}, false);
}

void A::Warning(const LogText& aMessage, const LogText& aSender, const Engine::Object*)
{
    // Not forced, so a warning is dropped at the levels None and Errors. Error below is dropped
    // only at None.
    Emit(-1, false, LogKind::Warning, aSender, aMessage, false, {}, false);
}

void A::Error(const LogText& aMessage, const LogText& aSender, const Engine::Object*)
{
    Emit(-1, false, LogKind::Error, aSender, aMessage, false, {}, false);
}

void A::Important::Log(const LogText& aMessage, const LogText& aSender, const Engine::Object*,
                       std::string_view aHexColor)
{
    Emit(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false);
}

void A::Important::LogForce(const LogText& aMessage, const LogText& aSender, const Engine::Object*,
                            std::string_view aHexColor)
{
    Emit(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true);
}

void A::Important::High(const LogText& aMessage, const LogText& aSender, const Engine::Object*,
                        std::string_view aHexColor)
{
    // 0 selects the large style, while the 1 passed by Important::Log selects bold at normal size.
    Emit(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false);
}

void A::Important::HighForce(const LogText& aMessage, const LogText& aSender, const Engine::Object*,
                             std::string_view aHexColor)
{
    Emit(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true);
}

void A::Editor::Log(const LogText& aMessage, const LogText& aSender, const Engine::Object*,
                    std::string_view aHexColor)
{
    Emit(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, false);
}

void A::Editor::LogForce(const LogText& aMessage, const LogText& aSender, const Engine::Object*,
                         std::string_view aHexColor)
{
    Emit(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, true);
}

void A::Editor::Verbose(const LogText& aMessage, const LogText& aSender, const Engine::Object*,
                        std::string_view aHexColor)
{
    // The colour is passed on, but ComposeLine tests the verbose flag first and uses its grey
    // instead.
    Emit(-1, true, LogKind::Normal, aSender, aMessage, true, aHexColor, false);
}

void A::Editor::Warning(const LogText& aMessage, const LogText& aSender, const Engine::Object*)
{
    // Only the editor level decides here: with the general level at Errors and the editor level at
    // Normal, this warning is still written.
    Emit(-1, true, LogKind::Warning, aSender, aMessage, false, {}, false);
}

void A::Editor::Error(const LogText& aMessage, const LogText& aSender, const Engine::Object*)
{
    Emit(-1, true, LogKind::Error, aSender, aMessage, false, {}, false);
}

void A::Assert(bool aCondition, const LogText& aMessage, const LogText& aSender, const Engine::Object*,
               bool aBreak)
{
    // A disabled logger returns here even when the condition holds, so the break handler is not
    // called either.
    if (!aCondition || !State().enabled)
        return;
    std::string& buffer = StringBuilder();
    if (aSender.IsPresent()) {
        buffer.append(kBoldOpen).append(aSender.Text()).append(kBoldClose).append(kAssertSeparator);
    }
    buffer.append(aMessage.Text());
    // Goes straight to the error channel without IsAccepted, so even level None lets it through.
    // TakeBuffer empties the buffer before the console and the break handler run, so a handler
    // that logs starts a fresh line.
    Engine::LogConsole::LogError(TakeBuffer());
    if (aBreak && State().breakHandler)
        State().breakHandler();
}

// --- Composition -----------------------------------------------------------------------

bool A::IsAccepted(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce) noexcept
{
    const LoggerState& state = State();
    // Tested before anything else, so aForce cannot get a line past a disabled logger.
    if (!state.enabled)
        return false;
    const Verbosity level = aIsEditor ? state.editorVerbosity : state.verbosity;
    switch (level) {
    // None is the strictest level although its value is the lowest, so levels must be told apart
    // by case and not compared as numbers.
    case Verbosity::None:
        return aForce;
    case Verbosity::Verbose:
        return true;
    // Force is not consulted, because no entry point sends a line that is both forced and verbose;
    // forced lines pass as ordinary ones.
    case Verbosity::Normal:
        return !aIsVerbose;
    case Verbosity::ErrorsAndWarnings:
        return aLogKind == LogKind::Warning || aLogKind == LogKind::Error || aForce;
    case Verbosity::Errors:
        return aLogKind == LogKind::Error || aForce;
    }
    // Reached only by a value outside the enumeration, for which the line is dropped.
    return false;
}

LogResult A::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const LogText& aSender,
                            const LogText& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce)
{
    if (!ComposeLine(aImportance, aIsEditor, aLogKind, aSender, aMessage, aIsVerbose, aHexColor, aForce))
        return {};
    // Taking the text also empties the buffer, leaving it ready for the next line.
    return {true, TakeBuffer()};
}

bool A::ComposeLine(int aImportance, bool aIsEditor, LogKind aLogKind, const LogText& aSender, const LogText& aMessage,
                    bool aIsVerbose, std::string_view aHexColor, bool aForce)
{
    // Filtering comes before the first append, so a refused line leaves the buffer untouched and
    // callers need not clear it.
    if (!IsAccepted(aIsEditor, aLogKind, aIsVerbose, aForce))
        return false;

    std::string& buffer = StringBuilder();
    // Remembers the tags that end the bold or large style. They are opened before the line colour
    // and so must be closed after it, as the last thing appended.
    std::string_view closing;
    if (aImportance >= 0) {
        buffer.append(kImportanceMark);
        buffer.append(aImportance == 1 ? kBoldOpen : kLargeOpen);
        closing = aImportance == 1 ? kBoldClose : kLargeClose;
    }

    bool isColorOpened = false;
    // Verbose grey takes precedence over a caller's colour. Either way at most one line colour is
    // opened, and the flag ensures it is closed exactly when it was.
    if (aIsVerbose) {
        buffer.append(kVerboseColor);
        isColorOpened = true;
    } else if (!aHexColor.empty()) {
        buffer.append(kColorOpen);
        // The leading # is optional for callers: "ff0000" and "#ff0000" produce the same tag.
        if (aHexColor.front() != '#')
            buffer.push_back('#');
        buffer.append(aHexColor).push_back('>');
        isColorOpened = true;
    }

    if (aIsEditor)
        buffer.append(kEditorPrefix);

    if (aSender.IsPresent()) {
        // The sender's colour is nested inside the line colour. The separator closes only the
        // inner one, so the message continues in the line colour, or in the default when none was
        // opened.
        const std::string_view senderColor =
            aIsVerbose ? kVerboseSenderColor : (aImportance >= 0 ? kSenderColorImportant : kSenderColor);
        buffer.append(senderColor).append(aSender.Text()).append(kSenderSeparator);
    }

    buffer.append(aMessage.Text());
    if (isColorOpened)
        buffer.append(kColorClose);
    buffer.append(closing);
    return true;
}

std::string A::StripTags(std::string_view aText)
{
    // Same matches as the pattern "<[^>]*>": from each '<' to the nearest '>' after it; a '<'
    // with no '>' after it stays text, and so does everything after it.
    std::string result;
    // Removing tags can only shorten the text, so this one reservation is enough.
    result.reserve(aText.size());
    size_t position = 0;
    while (position < aText.size()) {
        const size_t open = aText.find('<', position);
        if (open == std::string_view::npos)
            break;
        // A second opening sign inside a tag is not treated specially; the nearest closing sign
        // ends the tag.
        const size_t close = aText.find('>', open + 1);
        if (close == std::string_view::npos)
            break;
        // Keeps the text before the tag and continues after it. Ordinary text between the two
        // signs goes too: "a < b > c" leaves "a " and " c".
        result.append(aText.substr(position, open - position));
        position = close + 1;
    }
    // Adds what follows the last tag, or the whole text when there was none. When a tag ends the
    // text, position equals the size and the remainder is empty.
    result.append(aText.substr(position));
    return result;
}
