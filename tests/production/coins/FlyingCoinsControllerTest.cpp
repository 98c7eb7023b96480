/*
 * Follows coins from a pool as they burst out from a start point, wait, fly to a target and become
 * free again. The fixture builds the controller and records every spawn and every collection with
 * its time, while Run steps the world and keeps that clock. The tests compare these records with
 * the controller's spawn count, which each new batch overwrites, and with the completion callback,
 * which is cleared once it has run.
 */
#include "../labels/LabelsTestWorld.h"

#include "framework/core/KilnEntity.h"
#include "production/coins/CoinTypes.h"
#include "production/coins/FlyingCoinsController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using State = FlyingCoin::State;

/// The stage's shell with the flying coins' controller made from its real view template.
class FlyingCoinsControllerTest : public LabelsTest::ShellStageWorld {
protected:
    FlyingCoinsControllerTest()
    {
        // The coin types are registered first so that the view template can be built from them.
        RegisterProductionCoinTypes(Engine::TypeRegistry::Instance());
        coins = menu->Create<FlyingCoinsController>();
        coins->SetCamera(camera);
        coins->EventCoinSpawn.Add([this] { ++spawns; });
        coins->EventCoinCollect.Add([this] { collectTimes.push_back(elapsed); });
    }

    void Run(float aSeconds)
    {
        // Adding 0.5 rounds to the nearest frame; a quotient just below a whole number would
        // otherwise lose one.
        const int frames = static_cast<int>(aSeconds / LabelsTest::kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            // The clock moves on after the step, so a coin collected during a frame is stamped
            // with the time at which that frame began.
            elapsed += LabelsTest::kFrame;
        }
    }

    [[nodiscard]] int FlyingCount() const
    {
        int flying = 0;
        // Emptied handles are skipped, and a coin counts as flying from its spawn until it is free
        // again, the invisible delay included.
        for (const auto& coin : coins->Coins())
            flying += coin.Get() != nullptr && !coin.Get()->IsFree() ? 1 : 0;
        return flying;
    }

    FlyingCoinsController* coins = nullptr;
    int spawns = 0;
    std::vector<float> collectTimes;
    float elapsed = 0.0f;
};

TEST_F(FlyingCoinsControllerTest, TenCoinsBurstOutArriveAndRunTheCallbackOnceWithTheLast)
{
    ASSERT_NE(coins->View(), nullptr);
    ASSERT_EQ(coins->Coins().size(), 20u);
    int completes = 0;
    size_t collectedAtComplete = 0;
    coins->OnComplete([&] {
        ++completes;
        collectedAtComplete = collectTimes.size();
    });
    coins->SpawnCoins(10, {0.0f, -300.0f, 0.0f}, {-200.0f, 800.0f, 0.0f});
    EXPECT_EQ(coins->SpawnCount(), 10);
    EXPECT_EQ(FlyingCount(), 10);
    // The slowest coin takes about 6.7 s, so 7 s covers a full batch.
    Run(7.0f);
    EXPECT_EQ(spawns, 10);
    EXPECT_EQ(collectTimes.size(), 10u);
    EXPECT_EQ(completes, 1);
    // Ten collections at this moment show that the last coin's collect event comes before the
    // callback.
    EXPECT_EQ(collectedAtComplete, 10u);
    EXPECT_EQ(FlyingCount(), 0);
    for (const auto& coin : coins->Coins()) {
        EXPECT_FALSE(coin.Get()->gameObject().activeSelf());
        EXPECT_FALSE(coin.Get()->GetComponent<Kiln::Core::KilnEntity>()->IsAddedToEngine());
    }

    coins->SpawnCoins(1, {}, {}); // the callback was cleared when it ran
    Run(7.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(FlyingCoinsControllerTest, ACoinArrivesBetweenAboutSixPointOneAndSixPointSevenSeconds)
{
    coins->SpawnCoins(20, {}, {100.0f, 100.0f, 0.0f});
    Run(7.0f);
    ASSERT_EQ(collectTimes.size(), 20u);
    for (float arrival : collectTimes) {
        // Time moves in whole frames, so arrivals may run a few frames late, while the lower bound
        // allows for no more than float error.
        EXPECT_GE(arrival, 6.1f - 0.001f);
        EXPECT_LE(arrival, 6.7f + 4 * LabelsTest::kFrame);
    }
}

TEST_F(FlyingCoinsControllerTest, ACoinBurstsToItsWaitingPlaceThenFliesToTheTarget)
{
    const Engine::Vector3 start{50.0f, -200.0f, 0.0f};
    const Engine::Vector3 target{-300.0f, 700.0f, 0.0f};
    coins->SpawnCoins(1, start, target);
    FlyingCoin* coin = nullptr;
    // One coin was spawned, so the one that isn't free is the one to follow.
    for (const auto& pooled : coins->Coins())
        if (!pooled.Get()->IsFree())
            coin = pooled.Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->CurrentState(), State::Delay);
    EXPECT_FLOAT_EQ(coin->Alpha(), 0.0f);
    const Engine::Vector3 waitPlace = coin->WaitPlace();
    const float burst = (waitPlace - start).magnitude();
    EXPECT_GE(burst, 5.0f - 0.001f);
    EXPECT_LE(burst, 20.0f + 0.001f);
    EXPECT_GE(coin->transform().localScale().x, 0.5f);
    EXPECT_LE(coin->transform().localScale().x, 1.0f);

    Run(1.6f);
    EXPECT_EQ(coin->CurrentState(), State::Fly);
    EXPECT_FLOAT_EQ(coin->Alpha(), 1.0f);
    // At 1.6 + 2.5 = 4.1 s the coin is well clear of both ends. Its waiting place has x between 30
    // and 70, and the margins of 50 and 200 prove the direction without fixing the exact path.
    Run(2.5f); // about half way
    const Engine::Vector3 position = coin->transform().localPosition();
    EXPECT_LT(position.x, waitPlace.x - 50.0f);
    EXPECT_GT(position.x, target.x + 50.0f);
    EXPECT_GT(position.y, waitPlace.y + 200.0f);
}

TEST_F(FlyingCoinsControllerTest, TheWorldFormStartsOverTheWorldPoint)
{
    coins->SpawnCoinsWorld(1, {0.0f, 0.0f, 0.0f}, {});
    for (const auto& pooled : coins->Coins()) {
        if (pooled.Get()->IsFree())
            continue;
        // The world origin maps to the middle of the UI. The coin is read before any frame runs,
        // so the burst of at least 5 units hasn't moved it yet.
        EXPECT_NEAR(pooled.Get()->transform().localPosition().x, 0.0f, 0.5f);
        EXPECT_NEAR(pooled.Get()->transform().localPosition().y, 0.0f, 0.5f);
    }
    const Engine::Vector3 right = coins->ConvertToUICoordinates({2.5f, 0.0f, 0.0f});
    EXPECT_GT(right.x, 100.0f);
}

TEST_F(FlyingCoinsControllerTest, ZeroCoinsSetTheCountToZeroAndNeverRunTheCallback)
{
    int completes = 0;
    coins->SpawnCoins(3, {}, {});
    coins->OnComplete([&completes] { ++completes; }).SpawnCoins(0, {}, {});
    EXPECT_EQ(coins->SpawnCount(), 0);
    // The earlier coins still arrive; the count is already below one, so the first runs it.
    Run(7.0f);
    EXPECT_EQ(collectTimes.size(), 3u);
    EXPECT_EQ(completes, 1);

    // Nothing is in the air this time, so no arrival can trigger the callback and it stays
    // pending.
    coins->OnComplete([&completes] { ++completes; }).SpawnCoins(0, {}, {});
    Run(7.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(FlyingCoinsControllerTest, ALaterBatchReplacesTheCountAndAnEmptyPoolGrows)
{
    int completes = 0;
    size_t collectedAtComplete = 0;
    coins->OnComplete([&] {
        ++completes;
        collectedAtComplete = collectTimes.size();
    });
    coins->SpawnCoins(18, {}, {});
    Run(1.0f);
    // Two of the 20 coins are free, so three more are made. The count becomes 5, not 23, and the
    // first batch, launched a second earlier, lands first and uses it up.
    coins->SpawnCoins(5, {}, {}); // 23 in the air: the pool grows from the first template
    EXPECT_EQ(coins->Coins().size(), 23u);
    EXPECT_EQ(FlyingCount(), 23);
    // The second batch lands by about 1 + 6.7 = 7.7 s, within the 9 s run in total.
    Run(8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(collectedAtComplete, 5u); // five arrivals of either batch
    EXPECT_EQ(collectTimes.size(), 23u);
}

} // namespace
