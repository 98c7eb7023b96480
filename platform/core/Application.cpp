/*
 * Holds the application's global state in file-level variables behind static methods. The language
 * and the data path are worked out from environment variables on first request, then kept until
 * they are set or Reset. Quit and RequestPause merely raise flags for other code to poll;
 * SetPaused is what changes the pause state and calls the listeners. The parsing and path
 * functions take the environment as a callable, so they can run on values other than the process's
 * own.
 */
#include "platform/core/Application.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#ifndef HARVESTLINE_VERSION
// Used when the build defines no version. A definition must be a string literal, since version()
// returns a view of it.
#define HARVESTLINE_VERSION "0.0.0"
#endif

namespace Engine {
namespace {

// One row per enumerator. The table is indexed by enum value and sized from Unknown, so Unknown
// has to stay the last enumerator and a new language needs its row at the matching position.
struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    std::string_view code;
};

// In enumeration order, so a language's entry is at its own index.
constexpr std::array<LanguageEntry, static_cast<size_t>(SystemLanguage::Unknown) + 1> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
    {SystemLanguage::Croatian, "Croatian", "hr"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Serbian, "Serbian", "sr"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

// Codes that name a listed language besides its own: older or regional codes.
struct CodeAlias {
    std::string_view code;
    SystemLanguage language;
};
// The size is written out, so adding a row means raising it as well.
constexpr std::array<CodeAlias, 4> kAliases{{
    {"iw", SystemLanguage::Hebrew},     // the withdrawn code for Hebrew, still seen in old locales
    {"in", SystemLanguage::Indonesian}, // the same for Indonesian
    {"nb", SystemLanguage::Norwegian},  // Bokmål
    {"nn", SystemLanguage::Norwegian},  // Nynorsk
}};

// Stands for "no target set": SetTargetFrameRate turns 0 and negative rates into it.
constexpr int kDefaultFrameRate = -1;

int gTargetFrameRate = kDefaultFrameRate;
bool gIsHeadless = false;
bool gIsQuitRequested = false;
int gQuitExitCode = 0;
bool gIsPaused = false;
std::vector<std::pair<int, Application::PauseListener>> gPauseListeners;
// Reset does not rewind this, so an id handed out before a Reset cannot remove a listener added
// after it.
int gNextPauseListener = 1;
bool gIsPauseRequested = false;
// Empty means not looked up yet, which differs from holding Unknown: that is a finished answer and
// is not looked up again.
std::optional<SystemLanguage> gLanguage;
std::optional<std::filesystem::path> gPersistentDataPath;

char Lower(char aCharacter) noexcept
{
    // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast for bytes above 127.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(aCharacter)));
}

/// aPrefix is lower case.
bool StartsWithNoCase(std::string_view aText, std::string_view aPrefix) noexcept
{
    if (aText.size() < aPrefix.size())
        return false;
    for (size_t i = 0; i < aPrefix.size(); ++i)
        if (Lower(aText[i]) != aPrefix[i])
            return false;
    return true;
}

// Compares exactly, so aCode must already be lower case. The script-specific Chinese rows are
// passed over because they share "zh" with the general one; ParseLocale sends "zh" to ChineseOf
// instead.
SystemLanguage LanguageOfCode(std::string_view aCode) noexcept
{
    for (const LanguageEntry& entry : kLanguages)
        if (entry.code == aCode && entry.language != SystemLanguage::ChineseSimplified &&
            entry.language != SystemLanguage::ChineseTraditional)
            return entry.language;
    for (const CodeAlias& alias : kAliases)
        if (alias.code == aCode)
            return alias.language;
    return SystemLanguage::Unknown;
}

/// Simplified or traditional script from what follows "zh": a script subtag (Hans, Hant)
/// or a territory (CN and SG write simplified; TW, HK and MO traditional).
SystemLanguage ChineseOf(std::string_view aRest) noexcept
{
    // Just the start of the rest is compared, so a script outranks a territory after it: "Hant-CN"
    // is traditional.
    for (std::string_view simplified : {"hans", "cn", "sg"})
        if (StartsWithNoCase(aRest, simplified))
            return SystemLanguage::ChineseSimplified;
    for (std::string_view traditional : {"hant", "tw", "hk", "mo"})
        if (StartsWithNoCase(aRest, traditional))
            return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

// Treats a variable that is set but empty as unset, so callers move on to their next source.
std::optional<std::string> NonEmpty(const Application::EnvironmentLookup& aEnvironment, std::string_view aName)
{
    std::optional<std::string> value = aEnvironment(aName);
    if (value && value->empty())
        value.reset();
    return value;
}

} // namespace

int Application::targetFrameRate() noexcept { return gTargetFrameRate; }

void Application::SetTargetFrameRate(int aFramesPerSecond) noexcept
{
    gTargetFrameRate = aFramesPerSecond > 0 ? aFramesPerSecond : kDefaultFrameRate;
}

std::string_view Application::version() noexcept { return HARVESTLINE_VERSION; }

SystemLanguage Application::systemLanguage()
{
    // A language set beforehand keeps the environment from being read at all.
    if (!gLanguage)
        gLanguage = LanguageFromEnvironment(SystemEnvironment);
    return *gLanguage;
}

void Application::SetSystemLanguage(SystemLanguage aLanguage) noexcept { gLanguage = aLanguage; }

SystemLanguage Application::ParseLocale(std::string_view aLocale) noexcept
{
    // language[_territory][.codeset][@modifier], or the tag form language[-script][-region].
    const size_t end = aLocale.find_first_of(".@");
    // Without a codeset or modifier, end is npos and the whole text is kept. "pt_BR.UTF-8" becomes
    // "pt_BR", then "pt", which gives Portuguese.
    const std::string_view name = aLocale.substr(0, end);
    const size_t separator = name.find_first_of("_-");
    const std::string_view languagePart = name.substr(0, separator);
    // Keeps the copy within the three-byte buffer and turns away "C" and "POSIX". Three-letter
    // codes pass, but no table row has one, so they end as Unknown too.
    if (languagePart.size() < 2 || languagePart.size() > 3)
        return SystemLanguage::Unknown;
    char lowered[3] = {};
    for (size_t i = 0; i < languagePart.size(); ++i)
        lowered[i] = Lower(languagePart[i]);
    // The length is given because three letters leave no room for a terminator.
    const std::string_view code(lowered, languagePart.size());
    if (code == "zh")
        return ChineseOf(separator == std::string_view::npos ? std::string_view{} : name.substr(separator + 1));
    return LanguageOfCode(code);
}

SystemLanguage Application::LanguageFromEnvironment(const EnvironmentLookup& aEnvironment)
{
    // The first non-empty variable decides even when it names no listed language: LC_ALL=C with
    // LANG=de_DE gives Unknown, not German.
    for (std::string_view variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::optional<std::string> value = NonEmpty(aEnvironment, variable))
            return ParseLocale(*value);
    return SystemLanguage::Unknown;
}

std::string_view Application::LanguageName(SystemLanguage aLanguage) noexcept
{
    const auto index = static_cast<size_t>(aLanguage);
    // A value outside the enumeration falls back to the last row, Unknown.
    return index < kLanguages.size() ? kLanguages[index].name : kLanguages.back().name;
}

// Does not round-trip for Chinese: all three variants give "zh", which ParseLocale reads as the
// general Chinese.
std::string_view Application::LanguageCode(SystemLanguage aLanguage) noexcept
{
    const auto index = static_cast<size_t>(aLanguage);
    return index < kLanguages.size() ? kLanguages[index].code : kLanguages.back().code;
}

bool Application::isHeadless() noexcept { return gIsHeadless; }
void Application::SetHeadless(bool aIsHeadless) noexcept { gIsHeadless = aIsHeadless; }

void Application::Quit(int aExitCode) noexcept
{
    // The first request wins: Quit(1) followed by Quit(0) leaves the exit code at 1.
    if (gIsQuitRequested)
        return;
    gIsQuitRequested = true;
    gQuitExitCode = aExitCode;
}

bool Application::isQuitRequested() noexcept { return gIsQuitRequested; }
int Application::quitExitCode() noexcept { return gQuitExitCode; }

void Application::RequestPause() noexcept { gIsPauseRequested = true; }

// Reads and clears in one go, so several requests made between two calls count as one. The pause
// state itself is not touched here.
bool Application::ConsumePauseRequest() noexcept
{
    const bool isRequested = gIsPauseRequested;
    gIsPauseRequested = false;
    return isRequested;
}

// The reference is to the stored path: SetPersistentDataPath changes what it shows, and Reset ends
// its validity.
const std::filesystem::path& Application::persistentDataPath()
{
    if (!gPersistentDataPath)
        gPersistentDataPath = ResolvePersistentDataPath(SystemEnvironment);
    return *gPersistentDataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path aPath) { gPersistentDataPath = std::move(aPath); }

std::filesystem::path Application::ResolvePersistentDataPath(const EnvironmentLookup& aEnvironment)
{
    // A relative XDG_DATA_HOME is invalid for that variable and is skipped like an unset one.
    if (std::optional<std::string> xdg = NonEmpty(aEnvironment, "XDG_DATA_HOME"))
        if (std::filesystem::path(*xdg).is_absolute())
            return std::filesystem::path(*xdg) / "harvestline";
    if (std::optional<std::string> home = NonEmpty(aEnvironment, "HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / "harvestline";
    // With neither variable usable the result is an empty path, which persistentDataPath() keeps
    // like any other.
    return {};
}

std::optional<std::string> Application::SystemEnvironment(std::string_view aName)
{
    // The temporary string supplies the terminator getenv needs, which a string_view does not
    // promise.
    const char* value = std::getenv(std::string(aName).c_str());
    if (value == nullptr)
        return std::nullopt;
    // Copied at once, since later changes to the environment may overwrite getenv's buffer.
    return std::string(value);
}

int Application::AddPauseListener(PauseListener aListener)
{
    // An empty listener is accepted and gets an id; SetPaused skips it.
    gPauseListeners.emplace_back(gNextPauseListener, std::move(aListener));
    return gNextPauseListener++;
}

void Application::RemovePauseListener(int aId)
{
    std::erase_if(gPauseListeners, [aId](const auto& aEntry) { return aEntry.first == aId; });
}

void Application::SetPaused(bool aIsPaused)
{
    if (aIsPaused == gIsPaused)
        return;
    // Set before the calls, so listeners that ask isPaused() see the new state.
    gIsPaused = aIsPaused;
    // A listener may remove itself while it runs.
    const auto listeners = gPauseListeners;
    // Runs over the copy: a listener removed during the round is still called in it, and one added
    // waits for the next change.
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener(aIsPaused);
}

bool Application::isPaused() noexcept { return gIsPaused; }

void Application::Reset()
{
    gIsPaused = false;
    // Listeners are dropped without being told that a pause has ended.
    gPauseListeners.clear();
    gTargetFrameRate = kDefaultFrameRate;
    gIsHeadless = false;
    gIsQuitRequested = false;
    gQuitExitCode = 0;
    gIsPauseRequested = false;
    gLanguage.reset();
    gPersistentDataPath.reset();
}

} // namespace Engine
