#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
class Object;
}

/// Global filtering level of the logger; higher levels let fewer lines through.
enum class Verbosity { None = 0, Verbose = 1, Normal = 2, ErrorsAndWarnings = 3, Errors = 4 };

/// Which engine channel a line is meant for.
enum class LogKind { Normal = 0, Warning = 1, Error = 2 };

/// Result of composing one line: success is false when the line was filtered out.
struct LogResult {
    bool success = false;
    std::string message;
};

/// The text form of a message or sender, or nothing. Built implicitly from strings,
/// characters, booleans, numbers, engine objects (their display name) and any type with a
/// `ToString()` member. Borrows string arguments: valid only for the call it is passed to.
class LogText {
public:
    /// Nothing: a missing sender adds no sender markup.
    LogText(std::nullptr_t) noexcept {}
    /// A null pointer reads as nothing.
    LogText(const char* aText) noexcept : _isPresent(aText != nullptr), _view(aText != nullptr ? aText : "") {}
    LogText(std::string_view aText) noexcept : _isPresent(true), _view(aText) {}
    LogText(const std::string& aText) noexcept : _isPresent(true), _view(aText) {}
    LogText(char aCharacter) noexcept;
    LogText(bool aValue) noexcept : _isPresent(true), _view(aValue ? "true" : "false") {}
    /// Integers in decimal; floating-point values in their shortest round-trip form.
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    LogText(T aValue) noexcept
    {
        FormatNumber(aValue);
    }
    /// The object's display name; a null pointer reads as nothing.
    LogText(const Engine::Object* aObject);
    LogText(const Engine::Object& aObject);
    /// Any value that can describe itself.
    template <typename T>
        requires requires(const T& aValue) {
            { aValue.ToString() } -> std::convertible_to<std::string>;
        } && (!std::derived_from<T, Engine::Object>)
    LogText(const T& aValue) : _isPresent(true), _owned(aValue.ToString()), _view(_owned)
    {
    }

    // The view may point into this object's own storage, so it is never copied.
    LogText(const LogText&) = delete;
    LogText& operator=(const LogText&) = delete;

    [[nodiscard]] bool IsPresent() const noexcept { return _isPresent; }
    /// Empty when nothing.
    [[nodiscard]] std::string_view Text() const noexcept { return _view; }

private:
    void FormatNumber(long long aValue) noexcept;
    void FormatNumber(unsigned long long aValue) noexcept;
    void FormatNumber(double aValue) noexcept;
    void FormatNumber(float aValue) noexcept;
    template <typename T>
    void FormatNumber(T aValue) noexcept
    {
        if constexpr (std::is_floating_point_v<T>)
            FormatNumber(static_cast<double>(aValue));
        else if constexpr (std::is_signed_v<T>)
            FormatNumber(static_cast<long long>(aValue));
        else
            FormatNumber(static_cast<unsigned long long>(aValue));
    }

    bool _isPresent = false;
    std::array<char, 32> _digits{};
    std::string _owned;
    std::string_view _view;
};

/// The program's one logging facade. Every entry point composes one rich-text line, filters
/// it by the global verbosity and writes it to the engine's information, warning or error
/// channel. Main thread only: all entry points share one text buffer.
///
/// The context object is accepted for every line but not written: the engine console has no
/// slot for it and the composed line reaches the console exactly as composed.
class A {
public:
    /// Called when an assertion asks to pause. Empty by default: outside an editor there is
    /// nothing to pause, so a break has no effect.
    using BreakDelegate = std::function<void()>;

    /// Level for every line that is not an editor line. Starts at Normal.
    [[nodiscard]] static Verbosity verbosity() noexcept;
    static void SetVerbosity(Verbosity aVerbosity) noexcept;
    /// Level for editor lines only. Starts at Normal.
    [[nodiscard]] static Verbosity editorVerbosity() noexcept;
    static void SetEditorVerbosity(Verbosity aVerbosity) noexcept;
    /// When false nothing is written, assertions included. Starts true.
    [[nodiscard]] static bool enabled() noexcept;
    static void SetEnabled(bool aEnabled) noexcept;
    /// When true every markup tag is removed from composed lines. Starts false.
    [[nodiscard]] static bool stripHtmlTags() noexcept;
    static void SetStripHtmlTags(bool aStrip) noexcept;
    /// Replaces the break handler; returns the previous one.
    static BreakDelegate SetBreakHandler(BreakDelegate aHandler);

    static void Log(const LogText& aMessage, const LogText& aSender = nullptr,
                    const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
    /// Like Log, but passes every level's filter (not a disabled logger).
    static void LogForce(const LogText& aMessage, const LogText& aSender = nullptr,
                         const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
    /// A grey line shown only at level Verbose.
    static void Verbose(const LogText& aMessage, const LogText& aSender = nullptr,
                        const Engine::Object* aContext = nullptr);
    static void Warning(const LogText& aMessage, const LogText& aSender = nullptr,
                        const Engine::Object* aContext = nullptr);
    static void Error(const LogText& aMessage, const LogText& aSender = nullptr,
                      const Engine::Object* aContext = nullptr);

    /// aCondition states the failure: when it holds, writes "<b>sender</b> ► message" to the
    /// error channel whatever the verbosity, and calls the break handler when aBreak is true.
    static void Assert(bool aCondition, const LogText& aMessage, const LogText& aSender = nullptr,
                       const Engine::Object* aContext = nullptr, bool aBreak = false);

    /// Highlighted lines marked with a star.
    struct Important {
        static void Log(const LogText& aMessage, const LogText& aSender = nullptr,
                        const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
        static void LogForce(const LogText& aMessage, const LogText& aSender = nullptr,
                             const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
        /// Larger than Log.
        static void High(const LogText& aMessage, const LogText& aSender = nullptr,
                         const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
        static void HighForce(const LogText& aMessage, const LogText& aSender = nullptr,
                              const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
    };

    /// Lines for editor tools, prefixed "[Editor] " and filtered by editorVerbosity.
    struct Editor {
        static void Log(const LogText& aMessage, const LogText& aSender = nullptr,
                        const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
        static void LogForce(const LogText& aMessage, const LogText& aSender = nullptr,
                             const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
        /// Verbose lines are always grey: aHexColor is not shown.
        static void Verbose(const LogText& aMessage, const LogText& aSender = nullptr,
                            const Engine::Object* aContext = nullptr, std::string_view aHexColor = {});
        static void Warning(const LogText& aMessage, const LogText& aSender = nullptr,
                            const Engine::Object* aContext = nullptr);
        static void Error(const LogText& aMessage, const LogText& aSender = nullptr,
                          const Engine::Object* aContext = nullptr);
    };

    /// Filters and composes one line. aImportance: negative for a plain line, 1 for a
    /// highlighted bold one, any other value for a highlighted large one. Every entry point
    /// goes through it; a filtered line comes back with success false and no text.
    [[nodiscard]] static LogResult CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind,
                                                  const LogText& aSender, const LogText& aMessage,
                                                  bool aIsVerbose, std::string_view aHexColor, bool aForce);

    /// aText with every "<...>" tag removed.
    [[nodiscard]] static std::string StripTags(std::string_view aText);

    /// CompileMessage's work, into the shared line buffer; false when the line is filtered out.
    [[nodiscard]] static bool ComposeLine(int aImportance, bool aIsEditor, LogKind aLogKind, const LogText& aSender,
                                          const LogText& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce);

private:
    [[nodiscard]] static bool IsAccepted(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce) noexcept;
};
