// Where the player stands is saved beside the records and a loaded game starts there.

#include "contracts/CacheCore.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"
#include "wiring/player/PlayerSpotSaving.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Plays two sessions in turn over one store to show that the player's position survives a restart,
// then checks the text form of that position by itself. The first session walks the player away
// from its spawn, saves and ends; the second must find the player at the place it was left,
// without any walking.
constexpr float Step = 0.05f;

TEST(PlayerSpotTest, ASavedGameStartsWithThePlayerWhereItWasLeftAndTheRecordsKeepTheirKeys)
{
    TestSupport::TempDir folder;
    const auto store = folder / "store.sqlite";
    // Both positions are copied out here because the player they are read from belongs to the
    // first session, which ends with the inner block.
    Vector3 left;
    Vector3 spawn;
    {
        TestSupport::GameSession session("data", Step, store);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
        session.RunFrames(30);
        const Transform& player = GameObject::Find("Stage/Player")->transform();
        spawn = player.position();
        // The offset is about 4.47 units long (the root of 4 + 16), enough to clear the 3 units
        // demanded below even when the walk stops a little short.
        ASSERT_TRUE(session.WalkTo(player, spawn + Vector3{2.0f, 0.0f, 4.0f}));
        left = player.position();
        CacheCore::SaveAllObjects();
        // The text keeps three decimals, so the exact position may differ from the stored one.
        // Sending it through Format and Parse rounds it the same way before the comparison.
        EXPECT_EQ(PlayerSpotSaving::Parse(PlayerPrefs::GetString(PlayerSpotSaving::kKey)).value_or(Vector3{}), 
                  PlayerSpotSaving::Parse(PlayerSpotSaving::Format(left)).value());
        EXPECT_TRUE(PlayerPrefs::HasKey("money")) << "the records are saved as before";
    }
    // Without this distance, a second session that simply started at the spawn could pass the last
    // check.
    ASSERT_GT(Vector3::Distance(left, spawn), 3.0f);
    TestSupport::GameSession again("data", Step, store);
    ASSERT_TRUE(again.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
    again.RunFrames(5);
    EXPECT_LT(Vector3::Distance(GameObject::Find("Stage/Player")->transform().position(), left), 0.05f);
}

TEST(PlayerSpotTest, OnlyThreeNumbersWithinTheStageAreASpot)
{
    // These values are exact in binary floating point, so the round trip can be compared for
    // equality.
    EXPECT_EQ(PlayerSpotSaving::Format({1.5f, 0.0f, -20.25f}), "1.500 0.000 -20.250");
    EXPECT_EQ(PlayerSpotSaving::Parse("1.500 0.000 -20.250"), (Vector3{1.5f, 0.0f, -20.25f}));
    // Besides wrong counts, letters and commas, the list holds two texts with three readable
    // numbers: nan is not finite and 1e9 lies far outside the stage.
    for (const char* bad : {"", "1 2", "1 2 3 4", "a b c", "1 2 nan", "1 2 1e9", "1,2,3"})
        EXPECT_FALSE(PlayerSpotSaving::Parse(bad).has_value()) << bad;
}

} // namespace
