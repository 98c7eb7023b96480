#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Languages the game can tell apart. Chinese comes in three forms: the bare language
/// ("zh"), and its simplified and traditional scripts.
enum class SystemLanguage : uint8_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

/// Facts about the running program and requests to it. All state is process-wide and
/// read on the main thread.
class Application {
public:
    /// Returns the value of an environment variable, or nothing when it is unset.
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view aName)>;

    Application() = delete;

    /// Frames per second the window loop aims for; -1 (the default) means the display's
    /// own pace. Headless runs step a fixed frame time and ignore it.
    [[nodiscard]] static int targetFrameRate() noexcept;
    /// Values of 0 or below mean -1.
    static void SetTargetFrameRate(int aFramesPerSecond) noexcept;

    /// The build's version text ("1.0.0"), fixed at compile time.
    [[nodiscard]] static std::string_view version() noexcept;

    /// The user's language from the locale environment (LC_ALL, then LC_MESSAGES, then
    /// LANG; the first that is set and not empty), read once. "C", "POSIX" and languages
    /// not listed give Unknown.
    [[nodiscard]] static SystemLanguage systemLanguage();
    /// The language's name as written in the enumeration ("English", "ChineseSimplified").
    [[nodiscard]] static std::string_view systemLanguageName() { return LanguageName(systemLanguage()); }
    /// The two-letter code of the language ("en", "zh"); empty for Unknown.
    [[nodiscard]] static std::string_view systemLanguageCode() { return LanguageCode(systemLanguage()); }
    /// Replaces the language read from the environment (command-line flags, tests).
    static void SetSystemLanguage(SystemLanguage aLanguage) noexcept;

    /// The language of a locale name: "ru_RU.UTF-8", "pt-BR", "zh_TW", "zh-Hans", "de".
    [[nodiscard]] static SystemLanguage ParseLocale(std::string_view aLocale) noexcept;
    /// The locale environment's language, looked up through aEnvironment.
    [[nodiscard]] static SystemLanguage LanguageFromEnvironment(const EnvironmentLookup& aEnvironment);
    [[nodiscard]] static std::string_view LanguageName(SystemLanguage aLanguage) noexcept;
    [[nodiscard]] static std::string_view LanguageCode(SystemLanguage aLanguage) noexcept;

    /// True when the program runs without a window (tests, simulations, no display).
    [[nodiscard]] static bool isHeadless() noexcept;
    static void SetHeadless(bool aIsHeadless) noexcept;

    /// Asks the program to end after the current frame; the main loop reads the request.
    static void Quit(int aExitCode = 0) noexcept;
    [[nodiscard]] static bool isQuitRequested() noexcept;
    /// The exit code given to the first Quit call; 0 before.
    [[nodiscard]] static int quitExitCode() noexcept;

    /// Asks the game to pause or resume (the window's Esc key and a gamepad's Start);
    /// the game takes the request once with ConsumePauseRequest.
    static void RequestPause() noexcept;
    /// True once per request made since the last call.
    [[nodiscard]] static bool ConsumePauseRequest() noexcept;

    /// Folder for the user's saved data: `$XDG_DATA_HOME/harvestline`, where an unset,
    /// empty or relative XDG_DATA_HOME means `$HOME/.local/share`. Empty when neither
    /// variable gives a place. Resolved once; the folder is not created here.
    [[nodiscard]] static const std::filesystem::path& persistentDataPath();
    /// Replaces the resolved folder (command-line flags, tests).
    static void SetPersistentDataPath(std::filesystem::path aPath);
    [[nodiscard]] static std::filesystem::path ResolvePersistentDataPath(const EnvironmentLookup& aEnvironment);
    /// Reads the process environment.
    [[nodiscard]] static std::optional<std::string> SystemEnvironment(std::string_view aName);

    /// The application went to the background (the window minimised) or came back.
    using PauseListener = std::function<void(bool aIsPaused)>;
    /// Returns an id for RemovePauseListener (never 0).
    static int AddPauseListener(PauseListener aListener);
    static void RemovePauseListener(int aId);
    /// Tells the listeners, in the order they were added, when the state changes.
    static void SetPaused(bool aIsPaused);
    [[nodiscard]] static bool isPaused() noexcept;

    /// Back to the state of a new process (tests).
    static void Reset();
};

} // namespace Engine
