/*
 * Checks the process-wide application settings: language, data path, frame rate, quit and pause
 * requests, and version. Language and path lookups take the environment as a function, so tests
 * feed them a small map and never depend on the variables of the machine they run on. The settings
 * are static, so each test ends with a reset that keeps its changes from reaching the next.
 */
#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Engine;

namespace {

class ApplicationTest : public testing::Test {
protected:
    void TearDown() override { Application::Reset(); }
};

// The returned function owns the map, so it stays usable after the argument is gone. A variable
// that is absent gives nullopt, while one set to an empty string gives that empty string; the
// callers' handling of both is tested.
Application::EnvironmentLookup Environment(std::map<std::string, std::string, std::less<>> aVariables)
{
    return [variables = std::move(aVariables)](std::string_view aName) -> std::optional<std::string> {
        // The transparent comparator std::less<> lets the map be searched with a string_view
        // directly, without building a string for the key.
        const auto found = variables.find(aName);
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

} // namespace

TEST_F(ApplicationTest, LocaleNamesGiveTheirLanguage)
{
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* name;
        const char* code;
    };
    // Encoding and modifier suffixes are dropped, "-" works like "_", and letter case does not
    // matter. For Chinese the script or region picks the variant: CN gives simplified, TW and HK
    // traditional, and a script outranks a region, so zh-Hans-HK is simplified. All the variants
    // share the code "zh". Some codes come back changed, with nb giving "no" and iw giving "he".
    // The C and POSIX locales name no language, so they give Unknown with an empty code, as do
    // unknown and empty names.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English, "English", "en"},
        {"ru_RU.UTF-8", SystemLanguage::Russian, "Russian", "ru"},
        {"de", SystemLanguage::German, "German", "de"},
        {"pt_BR.utf8@euro", SystemLanguage::Portuguese, "Portuguese", "pt"},
        {"es-MX", SystemLanguage::Spanish, "Spanish", "es"},
        {"TR_tr", SystemLanguage::Turkish, "Turkish", "tr"},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
        {"zh_TW", SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
        {"zh_HK.Big5", SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
        {"zh", SystemLanguage::Chinese, "Chinese", "zh"},
        {"ja_JP.eucJP", SystemLanguage::Japanese, "Japanese", "ja"},
        {"nb_NO", SystemLanguage::Norwegian, "Norwegian", "no"},
        {"iw_IL", SystemLanguage::Hebrew, "Hebrew", "he"},
        {"C", SystemLanguage::Unknown, "Unknown", ""},
        {"C.UTF-8", SystemLanguage::Unknown, "Unknown", ""},
        {"POSIX", SystemLanguage::Unknown, "Unknown", ""},
        {"xx_YY", SystemLanguage::Unknown, "Unknown", ""},
        {"", SystemLanguage::Unknown, "Unknown", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.locale);
        const SystemLanguage language = Application::ParseLocale(test.locale);
        EXPECT_EQ(language, test.language);
        EXPECT_EQ(Application::LanguageName(language), test.name);
        EXPECT_EQ(Application::LanguageCode(language), test.code);
    }
}

TEST_F(ApplicationTest, LocaleVariablesAreReadInPrecedenceOrder)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> variables;
        SystemLanguage language;
    };
    // Each row takes away the strongest variable of the row before, so the next in line has to
    // decide. An empty LC_ALL counts as unset and must not end the search as Unknown.
    const Case cases[] = {
        {"LC_ALL wins", {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, SystemLanguage::French},
        {"then LC_MESSAGES", {{"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, SystemLanguage::German},
        {"then LANG", {{"LANG", "ko_KR.UTF-8"}}, SystemLanguage::Korean},
        {"empty values are skipped", {{"LC_ALL", ""}, {"LANG", "it_IT"}}, SystemLanguage::Italian},
        {"nothing set", {}, SystemLanguage::Unknown},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Application::LanguageFromEnvironment(Environment(test.variables)), test.language);
    }
}

TEST_F(ApplicationTest, SetSystemLanguageReplacesTheEnvironments)
{
    // The name and the code are derived from the language that was set, so one call changes all
    // three answers.
    Application::SetSystemLanguage(SystemLanguage::Arabic);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Arabic);
    EXPECT_EQ(Application::systemLanguageName(), "Arabic");
    EXPECT_EQ(Application::systemLanguageCode(), "ar");
}

TEST_F(ApplicationTest, PersistentDataPathFollowsTheDataHome)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> variables;
        const char* path;
    };
    // The application's folder is appended to an absolute XDG_DATA_HOME, or to .local/share under
    // HOME. With neither variable the path is empty, so callers must be ready for having no place
    // to write.
    const Case cases[] = {
        {"XDG_DATA_HOME", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}}, "/data/harvestline"},
        {"relative XDG_DATA_HOME is ignored", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/harvestline"},
        {"HOME alone", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/harvestline"},
        {"neither", {}, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Application::ResolvePersistentDataPath(Environment(test.variables)), std::filesystem::path(test.path));
    }
    // A path set explicitly is returned as it is, with no application folder appended.
    Application::SetPersistentDataPath("/tmp/run");
    EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path("/tmp/run"));
}

TEST_F(ApplicationTest, TargetFrameRateBelowOneMeansTheDisplaysPace)
{
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Values below 1 are stored as -1, so readers have one value to test for instead of a range.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST_F(ApplicationTest, QuitIsARequestThatKeepsTheFirstExitCode)
{
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit(3);
    // Quit only records the request and returns, so it can be called again. The second call must
    // not replace the 3 with a success code.
    Application::Quit(0);
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(Application::quitExitCode(), 3);
}

TEST_F(ApplicationTest, APauseRequestIsTakenOnceHoweverOftenItWasMade)
{
    EXPECT_FALSE(Application::ConsumePauseRequest());
    // The request is a flag and not a counter: two requests before a check give one pause, and
    // taking it clears it.
    Application::RequestPause();
    Application::RequestPause();
    EXPECT_TRUE(Application::ConsumePauseRequest());
    EXPECT_FALSE(Application::ConsumePauseRequest());
    Application::RequestPause();
    Application::Reset();
    EXPECT_FALSE(Application::ConsumePauseRequest()) << "a reset forgets a pending request";
}

TEST_F(ApplicationTest, VersionIsTheBuildsVersion)
{
    EXPECT_EQ(Application::version(), HARVESTLINE_VERSION);
    // The comparison above would also hold if the build defined an empty version, so that is ruled
    // out separately.
    EXPECT_FALSE(Application::version().empty());
}
