#include "PlayerWorldFixture.h"

#include "gameplay/core/GameManager.h"
#include "platform/core/Random.h"
#include "production/money/Money.h"
#include "production/money/MoneyLauncher.h"
#include "production/money/MoneyTypes.h"

using namespace Engine;
using PlayerWorld::Frame;
using PlayerWorld::PlayerWorldTest;

namespace {

class MoneyMagnetTest : public PlayerWorldTest {
protected:
    void SetUp() override
    {
        PlayerWorldTest::SetUp();
        RegisterProductionMoneyTypes(TypeRegistry::Instance());
        Random::InitState(11);
        FromJson(R"({"name": "Ground", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 40]}]})");
        manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
        manager->SetMoney(0); // a new installation starts with 100; count from nothing here
        SpawnPlayer();
        StartLoop();
    }

    /// Money pickups lying about (launched and not picked up yet).
    [[nodiscard]] int MoneyOnTheFloor() const
    {
        int count = 0;
        for (const Handle<GameObject>& money : pooler->GetAllPooledObjects(0))
            count += money && money->activeSelf() ? 1 : 0;
        return count;
    }

    GameManager* manager = nullptr;
};

} // namespace

TEST_F(MoneyMagnetTest, MoneyInReachIsPulledInOnceCollectableAndAddsItsValueToTheCash)
{
    MoneyLauncher::Launch({1.5f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 23);
    world.Step(Frame);
    ASSERT_EQ(MoneyOnTheFloor(), 5);
    RunSeconds(0.5f);
    EXPECT_EQ(manager->Money(), 0) << "not collectable in its first second";
    EXPECT_EQ(MoneyOnTheFloor(), 5);

    RunSeconds(0.5f + Money::MagnetDuration + 0.1f);
    EXPECT_EQ(manager->Money(), 23);
    EXPECT_EQ(MoneyOnTheFloor(), 0);
}

TEST_F(MoneyMagnetTest, MoneyOutOfReachWaitsUntilThePlayerComesNear)
{
    MoneyLauncher::Launch({8.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 3);
    RunSeconds(3.0f);
    EXPECT_EQ(manager->Money(), 0);
    EXPECT_EQ(MoneyOnTheFloor(), 3);

    interactor->transform().SetPosition({7.0f, 0.0f, 0.0f});
    RunSeconds(0.5f);
    EXPECT_EQ(manager->Money(), 3);
    EXPECT_EQ(MoneyOnTheFloor(), 0);
}
