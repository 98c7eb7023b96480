/*
 * Checks how a record's listed fields are written to a key-value store, read back, and turned into
 * text and parsed again. A record type names its stored fields and their keys in
 * PlayerPrefsFields, which Serialize and Deserialize work from. AllKinds supplies the defaults,
 * Changed a record that differs from them, and ExpectSame the comparison. The reading tests put
 * texts or values of the wrong kind straight into the store, and the parse tests call the static
 * converters without any store.
 */
#include "framework/prefs/KilnPlayerPrefs.h"

#include "framework/A.h"
#include "platform/log/LogConsole.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace PrefsTestTypes {

// The gap before Autumn sets its number apart from its position: 5 can mean Autumn by value but
// not as an index into three entries.
enum class Season { Spring = 0, Summer = 1, Autumn = 5 };

// Supplies the names that are stored for a Season, such as "Summer". Renaming an entry here
// changes the stored text, and texts saved under the old name would no longer match.
constexpr auto KilnEnumEntries(Season)
{
    using Kiln::Utils::EnumEntry;
    return std::array{EnumEntry<Season>{Season::Spring, "Spring"}, EnumEntry<Season>{Season::Summer, "Summer"},
                      EnumEntry<Season>{Season::Autumn, "Autumn"}};
}

/// A field of every kind the prefs store.
struct BaseRecord {
    std::string name = "farm";
    int32_t level = 3;

    // Binds each store key to a member. A member that is not listed here is neither written nor
    // read.
    static void PlayerPrefsFields(Kiln::Prefs::PrefsFieldList<BaseRecord>& aFields)
    {
        using Kiln::Prefs::PlayerPrefsAttribute;
        aFields.Field(PlayerPrefsAttribute("name"), &BaseRecord::name).Field(PlayerPrefsAttribute("level"), &BaseRecord::level);
    }
};

// The defaults of place, turn and big are neither zero nor the identity, so a test can tell a
// field that kept its value from one that took a fallback.
struct AllKinds : BaseRecord {
    float speed = 1.5f;
    // Lies below the 32-bit minimum of -2147483648, so a path that narrows to 32 bits would show.
    int64_t big = -9000000000LL;
    bool isOn = true;
    Engine::Vector2 size{2.5f, -1.0f};
    Engine::Vector3 place{1.0f, 2.25f, -3.5f};
    Engine::Quaternion turn{0.0f, 0.7071068f, 0.0f, 0.7071068f};
    Engine::Color tint{1.0f, 0.5f, 0.0f, 1.0f};
    Season season = Season::Summer;
    std::vector<int32_t> counts{4, -2, 0};
    std::vector<float> weights{0.5f, 12.125f};
    std::vector<std::string> tags{"a b", "c"};
    // Left out of the field list, so it must never reach the store and must keep 77 through a
    // read.
    int32_t unmarked = 77;

    // Lists the inherited name and level again along with its own fields. Note that
    // &AllKinds::name has the type of a pointer to a BaseRecord member, so the list must accept
    // members of a base class.
    static void PlayerPrefsFields(Kiln::Prefs::PrefsFieldList<AllKinds>& aFields)
    {
        using Kiln::Prefs::PlayerPrefsAttribute;
        aFields.Field(PlayerPrefsAttribute("name"), &AllKinds::name)
            .Field(PlayerPrefsAttribute("level"), &AllKinds::level)
            .Field(PlayerPrefsAttribute("speed"), &AllKinds::speed)
            .Field(PlayerPrefsAttribute("big"), &AllKinds::big)
            .Field(PlayerPrefsAttribute("isOn"), &AllKinds::isOn)
            .Field(PlayerPrefsAttribute("size"), &AllKinds::size)
            .Field(PlayerPrefsAttribute("place"), &AllKinds::place)
            .Field(PlayerPrefsAttribute("turn"), &AllKinds::turn)
            .Field(PlayerPrefsAttribute("tint"), &AllKinds::tint)
            .Field(PlayerPrefsAttribute("season"), &AllKinds::season)
            .Field(PlayerPrefsAttribute("counts"), &AllKinds::counts)
            .Field(PlayerPrefsAttribute("weights"), &AllKinds::weights)
            .Field(PlayerPrefsAttribute("tags"), &AllKinds::tags);
    }
};

// Gives every listed field a value other than its default, so a field that is skipped in writing
// or reading shows up as its old default. The emptied lists must come back empty and not as the
// default elements.
AllKinds Changed()
{
    AllKinds record;
    record.name = "";
    record.level = -12;
    record.speed = 0.0001f;
    record.big = 1234567890123LL;
    record.isOn = false;
    // The text parser reads exponent forms as 0, so 1e7 survives only if it is written out in
    // plain digits.
    record.size = {-0.5f, 1e7f};
    record.place = {3.0f, 0.1f, -100.25f};
    record.turn = {0.5f, -0.5f, 0.5f, 0.5f};
    // These components are whole byte steps: 0.2 * 255 = 51 and 0.6 * 255 = 153.
    record.tint = {0.2f, 1.0f, 0.6f, 1.0f};
    record.season = Season::Autumn;
    record.counts = {};
    record.weights = {};
    record.tags = {"one", "two three"}; // an element holding "|" would split in two
    return record;
}

} // namespace PrefsTestTypes

namespace {

using Kiln::Prefs::KilnPlayerPrefs;
using PrefsTestTypes::AllKinds;
using PrefsTestTypes::Season;

// Compares plain floats within GoogleTest's few-ULP tolerance, but the weights with vector
// equality, where the elements must match exactly. The unmarked field is left to the tests that
// care about it.
void ExpectSame(const AllKinds& aExpected, const AllKinds& aActual)
{
    EXPECT_EQ(aExpected.name, aActual.name);
    EXPECT_EQ(aExpected.level, aActual.level);
    EXPECT_FLOAT_EQ(aExpected.speed, aActual.speed);
    EXPECT_EQ(aExpected.big, aActual.big);
    EXPECT_EQ(aExpected.isOn, aActual.isOn);
    EXPECT_FLOAT_EQ(aExpected.size.x, aActual.size.x);
    EXPECT_FLOAT_EQ(aExpected.size.y, aActual.size.y);
    EXPECT_FLOAT_EQ(aExpected.place.x, aActual.place.x);
    EXPECT_FLOAT_EQ(aExpected.place.y, aActual.place.y);
    EXPECT_FLOAT_EQ(aExpected.place.z, aActual.place.z);
    EXPECT_FLOAT_EQ(aExpected.turn.y, aActual.turn.y);
    EXPECT_FLOAT_EQ(aExpected.turn.w, aActual.turn.w);
    // A colour is stored as one byte per channel, so a component may come back up to one step of
    // 1/255 away.
    EXPECT_NEAR(aExpected.tint.r, aActual.tint.r, 1.0f / 255.0f);
    EXPECT_NEAR(aExpected.tint.b, aActual.tint.b, 1.0f / 255.0f);
    EXPECT_EQ(aExpected.season, aActual.season);
    EXPECT_EQ(aExpected.counts, aActual.counts);
    EXPECT_EQ(aExpected.weights, aActual.weights);
    EXPECT_EQ(aExpected.tags, aActual.tags);
}

class KilnPlayerPrefsTest : public testing::Test {
protected:
    KilnPlayerPrefsTest() { A::SetVerbosity(Verbosity::Normal); }

    Engine::ScopedLogCapture log;
    Engine::KeyValueStore store;
};

TEST_F(KilnPlayerPrefsTest, EveryKindSurvivesReopeningTheStoreFile)
{
    TestSupport::TempDir folder;
    const auto path = folder / "prefs.db";
    const AllKinds written = PrefsTestTypes::Changed();
    {
        // The scope closes and destroys this store before the file is opened again, so the values
        // read later come from the file and not from memory.
        Engine::KeyValueStore first;
        ASSERT_TRUE(first.Open(path));
        KilnPlayerPrefs::Serialize(written, first);
        first.Close();
    }
    // A second store object on the same file, as the next start of the game makes it.
    Engine::KeyValueStore second;
    ASSERT_TRUE(second.Open(path));
    AllKinds read;
    KilnPlayerPrefs::Deserialize(read, second);
    ExpectSame(written, read);
    EXPECT_EQ(read.unmarked, 77);
    EXPECT_FALSE(log.Contains(Engine::LogChannel::Warning, ""));
}

TEST_F(KilnPlayerPrefsTest, StoredFormsAreTheDocumentedTexts)
{
    AllKinds record;
    record.place = {1.0f, 2.25f, -3.5f};
    KilnPlayerPrefs::Serialize(record, store);
    EXPECT_EQ(store.GetString("name"), "farm");
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_FLOAT_EQ(store.GetFloat("speed"), 1.5f);
    // A 64-bit number is kept as text, unlike level, which uses the store's integer kind.
    EXPECT_EQ(store.GetString("big"), "-9000000000");
    // The -1 default separates a missing key from a stored false.
    EXPECT_EQ(store.GetInt("isOn", -1), 1);
    EXPECT_EQ(store.GetString("size"), "2.5 -1");
    EXPECT_EQ(store.GetString("place"), "1 2.25 -3.5");
    EXPECT_EQ(store.GetString("turn"), "0 0.7071068 0 0.7071068");
    // Channels scale to 255 and round: 1.0 gives FF, 0.5 gives 127.5 and so 80, 0 gives 00. Alpha
    // is not part of the text.
    EXPECT_EQ(store.GetString("tint"), "FF8000");
    EXPECT_EQ(store.GetString("season"), "Summer");
    EXPECT_EQ(store.GetString("counts"), "4 -2 0");
    EXPECT_EQ(store.GetString("weights"), "0.5 12.125");
    // Strings are joined with "|" because an element may contain spaces; the number lists can use
    // a space.
    EXPECT_EQ(store.GetString("tags"), "a b|c");
    EXPECT_FALSE(store.HasKey("unmarked"));
}

TEST_F(KilnPlayerPrefsTest, AFreshObjectReadFromAnEmptyStoreKeepsItsValuesWithoutAWarning)
{
    AllKinds read;
    KilnPlayerPrefs::Deserialize(read, store);
    const AllKinds fresh;
    ExpectSame(fresh, read);
    EXPECT_FALSE(log.Contains(Engine::LogChannel::Warning, ""));
    EXPECT_FALSE(store.HasKey("level")); // a read writes nothing
}

TEST_F(KilnPlayerPrefsTest, AKeyOfAnotherKindKeepsTheFieldsValueWithAWarningAndStaysStored)
{
    // Each key gets a kind its field is not stored as. The kinds are not converted, even where the
    // value would fit: the integer 4 does not become a speed of 4.0. A bool is stored as an
    // integer, which is why the warning for isOn says it keeps 1.
    store.SetString("level", "nine");
    store.SetFloat("isOn", 0.0f);
    store.SetInt("speed", 4);
    store.SetInt("place", 5);
    AllKinds read;
    KilnPlayerPrefs::Deserialize(read, store);
    EXPECT_EQ(read.level, 3);
    EXPECT_TRUE(read.isOn);
    EXPECT_FLOAT_EQ(read.speed, 1.5f);
    EXPECT_FLOAT_EQ(read.place.z, -3.5f);
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "`level` holds a string, not an integer; it keeps 3."));
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "`isOn` holds a float, not an integer; it keeps 1."));
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "`speed` holds an integer, not a float"));
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "`place` holds an integer, not a string"));
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "[KilnPlayerPrefs]"));
    EXPECT_EQ(store.GetString("level"), "nine"); // nothing lost: the stored value is not replaced
}

TEST_F(KilnPlayerPrefsTest, TextsThatDoNotParseTakeTheDocumentedFallbacks)
{
    struct Case {
        const char* key;
        const char* text;
        const char* warning;
    };
    // Here the kind is right but the text is not, and the fallback depends on the field: a zero
    // vector, the identity rotation, 0 for the 64-bit number, and the field's present value for
    // the enumeration and the colour.
    const Case cases[] = {
        {"place", "4", "`place` holds \"4\", not a 3-vector; it reads as the zero vector."},
        {"turn", "1 2", "`turn` holds \"1 2\", not a rotation; it reads as the identity rotation."},
        {"season", "Winter", "`season` holds \"Winter\", not a value name; it reads as Summer."},
        {"big", "12x", "`big` holds \"12x\", not a 64-bit integer; it reads as 0."},
        {"counts", "1 x 3", "`counts` holds \"1 x 3\", not integers"},
        {"tint", "#12", "`tint` holds \"#12\", not a colour RRGGBB; it reads as FF8000."},
    };
    for (const Case& testCase : cases)
        store.SetString(testCase.key, testCase.text);
    AllKinds read;
    KilnPlayerPrefs::Deserialize(read, store);
    EXPECT_FLOAT_EQ(read.place.x, 0.0f);
    EXPECT_FLOAT_EQ(read.place.z, 0.0f);
    EXPECT_FLOAT_EQ(read.turn.w, 1.0f);
    EXPECT_FLOAT_EQ(read.turn.y, 0.0f);
    // Summer is the field's own value and not the first entry of the enumeration, so the fallback
    // is the value held before the read.
    EXPECT_EQ(read.season, Season::Summer);
    EXPECT_EQ(read.big, 0);
    // The bad element alone becomes 0; its neighbours and the length of the list are kept.
    EXPECT_EQ(read.counts, (std::vector<int32_t>{1, 0, 3}));
    // Exactly 0.5, while decoding 80 would give 128 / 255, about 0.502. The field is left
    // untouched and the warning merely prints it as a colour.
    EXPECT_FLOAT_EQ(read.tint.g, 0.5f);
    for (const Case& testCase : cases)
        EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, testCase.warning)) << testCase.key;
}

TEST_F(KilnPlayerPrefsTest, CommaSeparatorsEnumerationNumbersAndEmptyArraysReadBack)
{
    // Spaces separate the components, so a comma inside one is its decimal sign: "-2,25" reads as
    // -2.25.
    store.SetString("place", "1,5 -2,25 3");
    store.SetString("season", "5");
    store.SetString("counts", "");
    store.SetString("weights", "");
    AllKinds read;
    KilnPlayerPrefs::Deserialize(read, store);
    EXPECT_FLOAT_EQ(read.place.x, 1.5f);
    EXPECT_FLOAT_EQ(read.place.y, -2.25f);
    EXPECT_EQ(read.season, Season::Autumn);
    EXPECT_TRUE(read.counts.empty());
    EXPECT_TRUE(read.weights.empty());
}

TEST(KilnPlayerPrefsParseTest, ParseFloatFollowsTheNumberRules)
{
    struct Case {
        const char* text;
        double expected;
    };
    // One dot or one comma may serve as the decimal sign, a sign may lead or trail, and a currency
    // sign may stand at either end. Anything else makes the whole text 0 and not a partial number:
    // "1,234.5" has two separators and "1e5" an exponent.
    const Case cases[] = {
        {"1.5", 1.5},     {"1,5", 1.5},      {"  -2.5 ", -2.5}, {"2.5-", -2.5}, {"+3", 3.0},   {"$4.25", 4.25},
        {"4.25$", 4.25},  {".5", 0.5},       {"7.", 7.0},       {"1e5", 0.0},   {"", 0.0},     {"abc", 0.0},
        {"1.2.3", 0.0},   {"--1", 0.0},      {"1,234.5", 0.0},  {"-", 0.0},
    };
    for (const Case& testCase : cases) {
        EXPECT_DOUBLE_EQ(KilnPlayerPrefs::ParseDouble(testCase.text), testCase.expected) << testCase.text;
        EXPECT_FLOAT_EQ(KilnPlayerPrefs::ParseFloat(testCase.text), static_cast<float>(testCase.expected)) << testCase.text;
    }
}

TEST(KilnPlayerPrefsParseTest, VectorTextsRoundTripAndShortTextsGiveZeroOrIdentity)
{
    EXPECT_EQ(KilnPlayerPrefs::Vec2ToStr({0.1f, -7.0f}), "0.1 -7");
    // Very small and very large values are written without an exponent, because the parser would
    // read such a form back as 0.
    EXPECT_EQ(KilnPlayerPrefs::Vec3ToStr({123456.7f, 0.000001f, 1e8f}), "123456.7 0.000001 100000000");
    EXPECT_EQ(KilnPlayerPrefs::QuatToStr(Engine::Quaternion::identity()), "0 0 0 1");
    const Engine::Vector3 back = KilnPlayerPrefs::StrToVec3(KilnPlayerPrefs::Vec3ToStr({123456.7f, 0.000001f, 1e8f}));
    EXPECT_FLOAT_EQ(back.x, 123456.7f);
    EXPECT_FLOAT_EQ(back.y, 0.000001f);
    EXPECT_FLOAT_EQ(back.z, 1e8f);
    // With too few numbers the ones present are dropped as well: "3" does not give x = 3. A short
    // rotation becomes the identity, hence w = 1, while a surplus fifth number is ignored.
    EXPECT_FLOAT_EQ(KilnPlayerPrefs::StrToVec2("3").x, 0.0f);
    EXPECT_FLOAT_EQ(KilnPlayerPrefs::StrToVec3("1 2").y, 0.0f);
    EXPECT_FLOAT_EQ(KilnPlayerPrefs::StrToQuat("1 2 3").w, 1.0f);
    EXPECT_FLOAT_EQ(KilnPlayerPrefs::StrToQuat("1 2 3 4 5").w, 4.0f);
}

} // namespace
