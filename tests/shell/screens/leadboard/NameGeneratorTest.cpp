/*
 * Checks the name lists from their encoded text to the names drawn from them, and the cache that
 * GetLite and GetFull share. ReadList takes a base64 stream and a key under "content" and gives
 * null when it can't find a list there. A generator accepts null or empty lists and answers with
 * empty strings.
 */
#include "shell/screens/leadboard/NameGeneratorLoader.h"

#include "framework/json/KilnJSON.h"
#include "framework/json/KilnJSONObject.h"
#include "platform/core/Random.h"
#include "shell/screens/leadboard/LeadboardTestWorld.h"

namespace {

using Brindle::NameGenerator;
using Brindle::NameGeneratorLoader;
using LeadboardTest::LeadboardWorld;

class NameGeneratorTest : public LeadboardWorld {};

// Turns readable JSON into the base64 form that ReadList expects.
std::string StreamOf(std::string_view aText) { return Kiln::Json::KilnJSON::Parse(aText)->SaveToBase64(); }

TEST_F(NameGeneratorTest, TheLiteGeneratorHasTheShortListAndTheFullOneAllFour)
{
    // Lite has to be asked for first: once the full generator is cached, GetLite returns that one
    // and the empty place could not be seen.
    NameGeneratorLoader::Reset();
    NameGenerator& lite = NameGeneratorLoader::GetLite();
    EXPECT_EQ(lite.NameCount(), 600);
    EXPECT_FALSE(lite.GetName().empty());
    EXPECT_EQ(lite.GetPlace(), "") << "the lite generator loads only the names";
    EXPECT_EQ(&NameGeneratorLoader::GetLite(), &lite) << "cached";

    NameGenerator& full = NameGeneratorLoader::GetFull();
    EXPECT_FALSE(full.GetFirstName().empty());
    EXPECT_FALSE(full.GetMiddleName().empty());
    EXPECT_FALSE(full.GetPlace().empty());
    EXPECT_EQ(&NameGeneratorLoader::GetLite(), &full) << "a full cache also serves the lite call";
}

TEST_F(NameGeneratorTest, EntriesSpanTheWholeListWithBothEnds)
{
    const auto names = NameGeneratorLoader::ReadList(StreamOf(R"({"content": {"names": ["a", "b", "c"]}})"), "names");
    ASSERT_NE(names, nullptr);
    const NameGenerator generator(names, nullptr, nullptr, nullptr);
    EXPECT_EQ(generator.GetNameAt(0.0f), "a");
    // Halfway through three entries is index 1, and 1.0 gives index 2, the last entry, not one
    // past the end.
    EXPECT_EQ(generator.GetNameAt(0.5f), "b");
    EXPECT_EQ(generator.GetNameAt(1.0f), "c");
}

TEST_F(NameGeneratorTest, EmptyOrBrokenListsGiveEmptyNames)
{
    Engine::ScopedLogCapture log;
    const auto empty = NameGeneratorLoader::ReadList(StreamOf(R"({"content": {"names": []}})"), "names");
    // An empty list is still a list. Only the broken text, the missing key and the root that is an
    // array give null.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(NameGenerator(empty, nullptr, nullptr, nullptr).GetName(), "");
    EXPECT_EQ(NameGeneratorLoader::ReadList("%%%", "places"), nullptr);
    EXPECT_EQ(NameGeneratorLoader::ReadList(StreamOf(R"({"content": {"other": []}})"), "firstNames"), nullptr);
    EXPECT_EQ(NameGeneratorLoader::ReadList(StreamOf("[1, 2]"), "middleNames"), nullptr);
    EXPECT_EQ(NameGenerator(nullptr, nullptr, nullptr, nullptr).GetMiddleName(), "");
    EXPECT_TRUE(log.Contains("places"));
}

} // namespace
