/*
 * Pins down the JSON text of the saved records in both directions. Writing is compared character
 * by character, so a renamed member, a changed order or an added space fails here. Reading is
 * checked for tolerance, with members missing or unknown, and a round trip ties the two together.
 * Saves already stored depend on these names.
 */
#include "contracts/SaveRecords.h"

#include <gtest/gtest.h>

#include <string>

using Engine::RecordJson::FromJson;
using Engine::RecordJson::ToJson;

namespace {

LineData MakeLine(int aId, bool aIsUnlocked)
{
    LineData line;
    line.ID = aId;
    line.IsUnlocked = aIsUnlocked;
    return line;
}

} // namespace

TEST(SaveRecords, EachRepositoryIsWrittenCompactWithItsListNameAndMembersInDeclarationOrder)
{
    // Each member gets a value other than its default, so a member that is left out or mixed up
    // shows in the text. The negative discount checks that the sign is kept.
    UnlockableData area;
    area.ID = 3;
    area.IsUnlocked = true;
    area.IsVisible = true;
    area.DepositedMoney = 250;
    area.IsRewardSuccess = true;
    area.Discount = -7;
    // IsUnlocked is left unset here and in doors, so the expected false shows both its default and
    // that defaults are written out.
    SimpleUnlockableData simple;
    simple.ID = 5;
    PickupPointData point;
    point.ID = 6;
    point.IsUnlocked = true;
    DoorsData doors;
    doors.ID = 8;
    AssistantData assistant;
    assistant.ID = 12;
    assistant.IsUnlocked = true;

    struct Case {
        std::string text;
        std::string expected;
    };
    // The list names follow no common pattern: UnlockableDatas has a plural, while
    // DoorsDataRepository writes DoorData. An empty repository still writes its list, as [].
    const Case cases[] = {
        {ToJson(LineDataRepository{{MakeLine(4, true), MakeLine(9, false)}}),
         R"({"LineData":[{"ID":4,"IsUnlocked":true},{"ID":9,"IsUnlocked":false}]})"},
        {ToJson(UnlockableDataRepository{{area}}),
         R"({"UnlockableDatas":[{"ID":3,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":250,"IsRewardSuccess":true,"Discount":-7}]})"},
        {ToJson(SimpleUnlockableDataRepository{{simple}}), R"({"SimpleUnlockableDatas":[{"ID":5,"IsUnlocked":false}]})"},
        {ToJson(PickupPointDataRepository{{point}}), R"({"PickupPointData":[{"ID":6,"IsUnlocked":true}]})"},
        {ToJson(DoorsDataRepository{{doors}}), R"({"DoorData":[{"ID":8,"IsUnlocked":false}]})"},
        {ToJson(AssistantDataRepository{{assistant}}), R"({"AssistantData":[{"ID":12,"IsUnlocked":true}]})"},
        {ToJson(AssistantDataRepository{}), R"({"AssistantData":[]})"},
    };
    for (const Case& current : cases)
        EXPECT_EQ(current.text, current.expected);
}

TEST(SaveRecords, ReadingKeepsDefaultsForMissingMembersAndIgnoresUnknownOnes)
{
    UnlockableDataRepository repository;
    // Colour is unknown inside a record and Extra beside the list; neither may make the reading
    // fail. The second record has no ID and so reads as 0.
    ASSERT_TRUE(FromJson(R"({"UnlockableDatas":[{"ID":2,"DepositedMoney":40,"Colour":"red"},{"IsVisible":true}],"Extra":1})",
                         repository));
    ASSERT_EQ(repository.UnlockableDatas.size(), 2u);
    const UnlockableData& first = repository.UnlockableDatas[0];
    EXPECT_EQ(first.ID, 2);
    EXPECT_EQ(first.DepositedMoney, 40);
    EXPECT_FALSE(first.IsUnlocked);
    EXPECT_FALSE(first.IsVisible);
    EXPECT_FALSE(first.IsRewardSuccess);
    EXPECT_EQ(first.Discount, 0);
    EXPECT_EQ(repository.UnlockableDatas[1].ID, 0);
    EXPECT_TRUE(repository.UnlockableDatas[1].IsVisible);
}

TEST(SaveRecords, AStoredTextReadsBackToTheSameText)
{
    // The text is already compact and in declaration order, otherwise it could not come back
    // unchanged. The ID 0 must be written although it equals the default.
    const std::string text = R"({"DoorData":[{"ID":0,"IsUnlocked":true},{"ID":31,"IsUnlocked":false}]})";
    DoorsDataRepository repository;
    ASSERT_TRUE(FromJson(text, repository));
    EXPECT_EQ(ToJson(repository), text);
}
