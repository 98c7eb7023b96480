// The chooser on the small level of two wheat beds, a mill, a flour counter and an area
// (tests/app/data-road), read in the states a run passes through: a new game with a short
// purse, a purse that covers the area, a bed left alone, and one wheat in hand.

#include "autoplay/PathWalker.h"
#include "autoplay/TaskChooser.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "production/containers/ItemContainer.h"
#include "progression/areas/UnlockableArea.h"
#include "wiring/player/PlayerInteractor.h"
#include "wiring/player/PlayerMovement.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace Engine;

namespace {

constexpr float Step = 1.0f / 60.0f;

// The piece is looked up under Stage on each call, so a test can name it by the path that
// TargetPath returns.
[[nodiscard]] GameObject& Piece(std::string_view aPath)
{
    Transform* piece = GameObject::Find("Stage")->transform().Find(aPath);
    EXPECT_NE(piece, nullptr) << aPath;
    return piece->gameObject();
}

/// The stage path of the task's target under Stage, e.g. "Mill/BackInput/Tray".
[[nodiscard]] std::string TargetPath(const AutoplayTask& aTask)
{
    std::string path;
    // Climbs from the target and puts each name in front: "Tray", then "BackInput/Tray", then
    // "Mill/BackInput/Tray". The climb stops at the object without a parent, so Stage itself is
    // left out. A task without a target gives an empty path.
    for (const Transform* up = aTask.target.Get() != nullptr ? &aTask.target.Get()->transform() : nullptr;
         up != nullptr && up->parent() != nullptr; up = up->parent())
        path = up->gameObject().name() + (path.empty() ? "" : "/") + path;
    return path;
}

class TaskChooserTest : public testing::Test {
protected:
    // The order matters: the player can be looked up only once the stage is there, and the chooser
    // is asked only once play has begun. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        Random::InitState(3);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
        // The new game is loaded, play begins and the stick is switched on.
        ASSERT_TRUE(session.RunUntil([] { return PathWalker::StickRimPixels() > 0.0f; }, 2.0f));
        player = Piece("Player").GetComponent<PlayerInteractor>();
        ASSERT_NE(player, nullptr);
        speed = player->GetComponent<PlayerMovement>()->MovementSpeed();
        // The tests that expect a Take rely on this: a purse that covered the area would make the
        // chooser buy first.
        ASSERT_LT(GameManager::Instance()->Money(), Piece("NextLineArea").GetComponent<UnlockableArea>()->UnlockCost());
    }

    // The time is passed in, so a test can ask what would be chosen aLater seconds from now
    // without running a frame. The level stays exactly as it is.
    [[nodiscard]] AutoplayTask Choose(float aLater = 0.0f) { return chooser.Choose(*player, speed, Time::time() + aLater); }

    TestSupport::GameSession session{"data-road", Step};
    TaskChooser chooser;
    PlayerInteractor* player = nullptr;
    float speed = 0.0f;
};

TEST_F(TaskChooserTest, WithEmptyHandsAndAShortPurseTakesFromTheNearerBedAtItsTrigger)
{
    const AutoplayTask task = Choose();
    EXPECT_EQ(task.kind, AutoplayTask::Kind::Take);
    EXPECT_EQ(TargetPath(task), "WheatBed1");
    EXPECT_EQ(task.type, ItemType::Agriculture_Wheat);
    EXPECT_EQ(task.point, Vector3(-5.0f, 0.0f, 3.0f)) << "the centre of the bed's trigger, on the floor";
}

TEST_F(TaskChooserTest, BuysTheAreaFirstOnceThePurseCoversIt)
{
    auto* area = Piece("NextLineArea").GetComponent<UnlockableArea>();
    // The limit is inclusive: one coin below the remaining cost still gives a Take, and exactly
    // the remaining cost gives the Buy.
    GameManager::Instance()->SetMoney(area->RemainingCost() - 1);
    EXPECT_EQ(Choose().kind, AutoplayTask::Kind::Take) << "one short of the price";

    GameManager::Instance()->SetMoney(area->RemainingCost());
    const AutoplayTask task = Choose();
    EXPECT_EQ(task.kind, AutoplayTask::Kind::Buy);
    EXPECT_EQ(TargetPath(task), "NextLineArea");
}

TEST_F(TaskChooserTest, PassesOverAnAvoidedBedForTwentySeconds)
{
    // No frame runs in this test, so Time::time() stands still and the offsets below count from
    // the moment of avoiding. At 19.9 seconds the bed is still passed over; at exactly 20 it is
    // free again.
    chooser.Avoid(Piece("WheatBed1"), Time::time());
    EXPECT_TRUE(chooser.IsAvoided(Piece("WheatBed1")));
    EXPECT_EQ(TargetPath(Choose()), "WheatBed2");
    EXPECT_EQ(TargetPath(Choose(19.9f)), "WheatBed2");
    EXPECT_EQ(TargetPath(Choose(20.0f)), "WheatBed1") << "the bed is chosen again once its time is up";
    // IsAvoided takes no time, and the world's clock has not moved. Its answer changed because the
    // choice made for 20 seconds later dropped the expired entry.
    EXPECT_FALSE(chooser.IsAvoided(Piece("WheatBed1")));
}

TEST_F(TaskChooserTest, WithWheatInHandFillsUpAtTheReadyBedNearbyElseFeedsTheMill)
{
    const AutoplayTask harvest = Choose();
    // The wheat is harvested by really walking to the chosen point, which also shows that the
    // point lies where the bed can be used.
    ASSERT_TRUE(session.WalkTo(player->transform(), harvest.point));
    // GetCurrentInventoryCapacity is read here as the number of items held: it rises above 0 with
    // the harvest.
    ASSERT_TRUE(session.RunUntil([&] { return player->GetCurrentInventoryCapacity() > 0; }, 3.0f)) << "the bed is harvested";
    // A regrowing bed is no source, which leaves WheatBed2 as the one to fill up at.
    ASSERT_TRUE(Piece("WheatBed1").GetComponent<ItemContainer>()->IsInteracting()) << "the bed regrows";
    ASSERT_EQ(TaskChooser::CarriedCounts(*player)[static_cast<size_t>(ItemType::Agriculture_Wheat)], 1);

    const AutoplayTask fillUp = Choose();
    EXPECT_EQ(fillUp.kind, AutoplayTask::Kind::Take);
    EXPECT_EQ(TargetPath(fillUp), "WheatBed2");

    // With one bed regrowing and the other avoided, no wheat can be taken, so the single wheat in
    // hand goes to the mill although the hands are not full.
    chooser.Avoid(Piece("WheatBed2"), Time::time());
    const AutoplayTask delivery = Choose();
    EXPECT_EQ(delivery.kind, AutoplayTask::Kind::Give);
    EXPECT_EQ(TargetPath(delivery), "Mill/BackInput/Tray");
    EXPECT_EQ(delivery.type, ItemType::Agriculture_Wheat);
}

} // namespace
