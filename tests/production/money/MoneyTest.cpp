/*
 * Follows money from the throw at a sale to the cash counter, using real physics, the real pooler
 * template and a magnet that the test moves by hand. A launch activates pooled pickups, which
 * fall, settle and freeze, become collectable after a delay and go back to the pool once pulled
 * in. The magnet waits out of reach until a test needs it, so nothing is collected by accident.
 * Throws are random, and the seed set in the fixture makes each run repeat the same ones. One
 * group of tests builds worlds of its own to compare throws by seed.
 */
#include "../labels/LabelsTestWorld.h"

#include "gameplay/core/GameManager.h"
#include "gameplay/items/ObjectPooler.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UILabel.h"
#include "production/labels/FlyingLabel.h"
#include "production/money/Money.h"
#include "production/money/MoneyLauncher.h"
#include "platform/render/MeshRenderer.h"
#include "shell/screens/ingame/CashBar.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Vector3;

namespace {

/// Stands in for the player's magnet: a trigger that pulls in every money pickup in reach,
/// each physics step while the pickup stays in it.
class MagnetStandIn final : public Engine::Behaviour {
public:
    // Entering and staying both pull, so a pickup touched before it is collectable gets asked
    // again on later steps without having to leave and return.
    void OnTriggerEnter(Engine::Collider& aOther) override { Pull(aOther); }
    void OnTriggerStay(Engine::Collider& aOther) override { Pull(aOther); }
    // Counts every pull on every pickup and is not reset, so tests compare it only with zero.
    int touches = 0;

private:
    void Pull(Engine::Collider& aOther)
    {
        // Null for other colliders, such as the floor.
        if (Money* money = aOther.GetComponent<Money>()) {
            ++touches;
            money->Magnetize(transform());
        }
    }
};

/// The stage around money pickups: the shell's display and labels, a floor, the object
/// pooler from its real template, the game manager and a magnet parked out of reach.
class MoneyTest : public LabelsTest::ShellStageWorld {
protected:
    // With a trigger radius of 3, this is far out of reach of money thrown near the origin.
    static constexpr Vector3 ParkedMagnet{0, 0.5f, 40};

    MoneyTest()
    {
        // Throws draw on the shared random generator, so a fixed seed gives every run the same
        // ones.
        Engine::Random::InitState(20261222);
        Engine::GameObject& floor = Engine::GameObject::Create("Floor");
        // A box of height 1 centred at -0.5 has its top at y = 0, the height at which pickups are
        // expected to rest. It reaches 20 units from the origin in x and z.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<Engine::BoxCollider>().SetSize({40, 1, 40});

        Engine::GameObject* poolerTemplate = Engine::Resources::LoadTemplate("Items/ObjectPooler");
        // An ASSERT cannot be used in a constructor, because it returns from the function.
        EXPECT_NE(poolerTemplate, nullptr);
        pooler = Engine::Instantiate(*poolerTemplate).GetComponent<ObjectPooler>();
        manager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();

        Engine::GameObject& magnetObject = Engine::GameObject::Create("Magnet");
        magnetObject.transform().SetPosition(ParkedMagnet);
        auto& trigger = magnetObject.AddComponent<Engine::SphereCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetRadius(3.0f);
        magnet = &magnetObject.AddComponent<MagnetStandIn>();

        inGame->Show();
        // The cash bar has to be on screen before CashText can read its label.
        inGame->ShowCashBar(true);
        StepFrames(1);
    }

    /// The pickups in play (active), in pool order.
    [[nodiscard]] std::vector<Money*> ActiveMoney() const
    {
        std::vector<Money*> result;
        // Pool 0 holds the money pickups. The pool also lists those waiting unused, hence the
        // check for active ones.
        for (const auto& object : pooler->GetAllPooledObjects(0))
            if (object && object->activeInHierarchy())
                result.push_back(object->GetComponent<Money>());
        return result;
    }
    [[nodiscard]] std::string CashText() const { return inGame->View()->cashBar->label->text(); }
    void MoveMagnet(Vector3 aPosition) { magnet->transform().SetPosition(aPosition); }
    /// Runs until no pickup is in play; false after aSeconds.
    bool RunUntilCollected(float aSeconds)
    {
        // Looks before each step, so it returns at once when nothing is in play. The check after
        // the loop covers the last step.
        for (float elapsed = 0.0f; elapsed < aSeconds; elapsed += LabelsTest::kFrame) {
            if (ActiveMoney().empty())
                return true;
            StepFrames(1);
        }
        return ActiveMoney().empty();
    }

    // These objects belong to the world; the fixture only points at them.
    ObjectPooler* pooler = nullptr;
    GameManager* manager = nullptr;
    MagnetStandIn* magnet = nullptr;
};

} // namespace

TEST_F(MoneyTest, ASaleOfTwentyThreeSettlesSleepsAndIsPulledInToTheCashCounter)
{
    manager->SetMoney(100);
    EXPECT_EQ(CashText(), "100");

    MoneyLauncher::Launch({0, 1, 0}, {0, 1, 0}, 23);
    // Kept for later: collected pickups vanish from ActiveMoney but return to the pool and are not
    // destroyed, so the pointers can still be used at the end.
    std::vector<Money*> thrown = ActiveMoney();
    ASSERT_EQ(thrown.size(), 5u);
    std::vector<int32_t> values;
    for (Money* money : thrown)
        values.push_back(money->Value());
    EXPECT_EQ(values, (std::vector<int32_t>{4, 4, 4, 4, 7}));

    // Covers the fall, the settling and the delay before a pickup can be collected.
    RunSeconds(3.0f);
    for (Money* money : thrown) {
        const auto* body = money->GetComponent<Engine::Rigidbody>();
        EXPECT_TRUE(money->CanBePickedUp());
        EXPECT_TRUE(money->IsFrozen()) << "frozen where it settled";
        EXPECT_EQ(body->velocity(), Vector3::zero());
        EXPECT_NEAR(money->transform().position().y, 0.0f, 0.15f) << "resting on the floor";
    }
    // Shows that the magnet had no part in the state checked above.
    EXPECT_EQ(magnet->touches, 0);
    EXPECT_EQ(manager->Money(), 100) << "nothing collected yet";

    MoveMagnet({0, 0.5f, 0});
    ASSERT_TRUE(RunUntilCollected(1.0f));
    // The 100 from the start plus 4 + 4 + 4 + 4 + 7.
    EXPECT_EQ(manager->Money(), 123);
    EXPECT_EQ(CashText(), "123");
    EXPECT_TRUE(manager->NeedSaveObject());

    int visibleDollars = 0;
    for (const auto& label : labels->Labels())
        if (label->IsVisible() && label->kind == "Dollar") {
            ++visibleDollars;
            EXPECT_EQ(label->Value(), 23) << "pickups collected on one spot show one label with their sum";
            EXPECT_EQ(label->Caption(), "+$23");
        }
    EXPECT_EQ(visibleDollars, 1);
    for (Money* money : thrown)
        EXPECT_EQ(money->transform().localScale(), Vector3::one()) << "full-size again in the pool";
}

TEST_F(MoneyTest, APickupIsNotPulledBeforeItsDelayAndIsOnceTheDelayHasPassed)
{
    struct Case {
        float touchAt;   ///< seconds after the launch the magnet arrives
        float checkAt;   ///< seconds after the launch the pickup is looked at
        bool isCollected;
    };
    // The first two cases touch the pickup during its delay and look at it before and after the
    // delay ends. The third touches it when the delay is already over, so it comes in soon after.
    const Case cases[] = {{0.5f, 0.9f, false}, {0.5f, 1.4f, true}, {1.2f, 1.6f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touched at " << c.touchAt << ", looked at " << c.checkAt);
        MoveMagnet(ParkedMagnet);
        // Gives the physics time to see the magnet leave before the next pickup is thrown.
        StepFrames(2);
        // The cases share one game manager, so each measures only what it adds itself.
        const int32_t before = manager->Money();
        // An amount of 1 gives exactly one pickup with value 1.
        MoneyLauncher::Launch({0, 0.2f, 0}, {0, 1, 0}, 1);
        ASSERT_EQ(ActiveMoney().size(), 1u);
        Money* money = ActiveMoney().front();
        RunSeconds(c.touchAt);
        MoveMagnet({0, 0.5f, 0});
        // The second wait is the remainder, since both times count from the launch.
        RunSeconds(c.checkAt - c.touchAt);
        EXPECT_EQ(!money->gameObject().activeSelf(), c.isCollected);
        EXPECT_EQ(manager->Money() - before, c.isCollected ? 1 : 0);
        EXPECT_GT(magnet->touches, 0) << "the magnet did touch it";
        // Clears the stage, because the next case expects its own pickup to be the only one in
        // play.
        ASSERT_TRUE(RunUntilCollected(2.0f));
        RunSeconds(2.5f); // the label gone
    }
}

TEST_F(MoneyTest, ALaunchSwitchesTheColliderOffForATenthOfASecond)
{
    // No frame runs between the launch and the checks, so they see the state the launch itself
    // leaves behind.
    MoneyLauncher::Launch({0, 1, 0}, {0, 1, 0}, 2);
    const std::vector<Money*> thrown = ActiveMoney();
    ASSERT_EQ(thrown.size(), 2u);
    for (Money* money : thrown) {
        EXPECT_FALSE(money->GetComponent<Engine::BoxCollider>()->enabled());
        EXPECT_FALSE(money->IsFrozen());
        EXPECT_FALSE(money->CanBePickedUp());
    }
    // A little more than the 0.1 s, to allow for whole steps.
    RunSeconds(0.14f);
    for (Money* money : thrown)
        EXPECT_TRUE(money->GetComponent<Engine::BoxCollider>()->enabled());
}

TEST_F(MoneyTest, APickupAtRestStaysDynamicUntilItIsCollectable)
{
    Money* money = nullptr;
    MoneyLauncher::Launch({0, 0.2f, 0}, {0, 0, 0}, 1);
    money = ActiveMoney().front();
    // Puts the body to sleep by force, so that only the delay can still hold back the freezing:
    // not at 0.5 s, but by 1.1 s.
    money->GetComponent<Engine::Rigidbody>()->Sleep();
    RunSeconds(0.5f);
    EXPECT_FALSE(money->IsFrozen());
    RunSeconds(0.6f);
    EXPECT_TRUE(money->IsFrozen());
}

TEST_F(MoneyTest, ASettledPickupsLookTurnsAndFlashesWhileItsBodyStaysPut)
{
    MoneyLauncher::Launch({0, 0.2f, 0}, {0, 0, 0}, 1);
    Money* money = ActiveMoney().front();
    RunSeconds(1.5f); // collectable and frozen where it rests
    ASSERT_TRUE(money->IsFrozen());
    // The look is a child of the pickup. It can turn and glow without moving the body that the
    // physics and the magnet work with.
    Engine::Transform& look = *money->transform().Find("Visual");
    auto* mesh = look.GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    const Vector3 bodyAt = money->transform().position();
    const Engine::Quaternion bodyTurn = money->transform().rotation();
    // Both the flash and the turn change from frame to frame, so the loop keeps the extremes; a
    // single look at the end could miss the flash.
    float brightest = 0.0f;
    float mostTurned = 0.0f;
    int litFrames = 0;
    const Vector3 facing = look.forward();
    for (int frame = 0; frame < 200; ++frame) { // a little over a flash's whole cycle
        StepFrames(1);
        brightest = std::max(brightest, mesh->emission().r);
        litFrames += mesh->emission().r > 0.01f ? 1 : 0;
        // Measured against the direction at the start. An angle is at most 180 degrees, so more
        // than 90 means a real turn and not a slight wobble.
        mostTurned = std::max(mostTurned, Vector3::Angle(facing, look.forward()));
    }
    EXPECT_GT(mostTurned, 90.0f);
    EXPECT_GT(brightest, 0.5f);
    EXPECT_LT(litFrames, 40); // a short flash, not a steady glow
    // Exact equality is meant: a frozen body must not drift at all.
    EXPECT_EQ(money->transform().position(), bodyAt);
    EXPECT_EQ(money->transform().rotation(), bodyTurn);
}

TEST_F(MoneyTest, APickupThrownOffTheFloorComesBackWhereItWasThrownFromWithItsValue)
{
    // Thrown from beyond the floor's edge (40 units wide about the origin): it would fall for ever.
    MoneyLauncher::Launch({30, 1, 0}, {0, 0, 0}, 1);
    Money* money = ActiveMoney().front();
    const int32_t value = money->Value();
    // Read from the pickup, because the throw spreads pickups around the given point.
    const Vector3 thrownFrom = money->transform().position();
    float lowest = thrownFrom.y;
    for (int frame = 0; frame < 300; ++frame) {
        RunSeconds(0.02f);
        // Sampled on each short step, as the pickup is at its lowest for only a moment before it
        // is brought back.
        lowest = std::min(lowest, money->transform().position().y);
    }
    // The lowest point has to lie near the fall limit, with up to 2 units of room below it for the
    // distance a fast pickup covers before it is noticed. The next check makes sure that it really
    // fell that far.
    EXPECT_GT(lowest, thrownFrom.y - Money::FallLimit - 2.0f) << "it never falls far";
    EXPECT_LT(lowest, thrownFrom.y - Money::FallLimit + 0.5f) << "it did fall off the stage";
    EXPECT_EQ(money->Value(), value);
    EXPECT_TRUE(money->gameObject().activeSelf());
}

TEST_F(MoneyTest, ThrownMoneyIsSpreadAroundTheCounter)
{
    // The positions are read before any frame runs, so they are the starting points of the throw
    // and not where the money rolled to.
    MoneyLauncher::Launch({0, 1, 0}, {0, 1, 0}, 50);
    std::vector<Vector3> positions;
    for (Money* money : ActiveMoney())
        positions.push_back(money->transform().position());
    ASSERT_EQ(positions.size(), 5u);
    for (const Vector3& position : positions) {
        EXPECT_LE(std::abs(position.x), 0.5f);
        EXPECT_LE(std::abs(position.y - 1.0f), 0.5f);
        EXPECT_LE(std::abs(position.z), 0.5f);
    }
    // Bounds alone would also hold if all pickups started at one point.
    EXPECT_NE(positions[0], positions[1]);
}

TEST_F(MoneyTest, CollectingWithoutAGameManagerWarnsAndStillReturnsThePickup)
{
    // Removed at once, so the manager is gone when the pickup looks for it. The fixture's pointer
    // must not be used from here on.
    Engine::GameObject::DestroyImmediate(&manager->gameObject());
    MoneyLauncher::Launch({0, 0.2f, 0}, {0, 1, 0}, 3);
    // Starts after the launch, so the warning found below comes from the collecting.
    Engine::ScopedLogCapture capture;
    ActiveMoney().front()->Pickup();
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "Money: no GameManager to add 1 to"));
    // A sale of 3 gives three pickups of 1, and one has gone back.
    EXPECT_EQ(ActiveMoney().size(), 2u);
}

namespace {

/// Where five pickups of one seeded throw come to rest, in a world of their own.
std::vector<Vector3> RestingPlaces(uint64_t aSeed)
{
    // The clock is reset before the world is made, so each run starts from the same time.
    Engine::Time::Reset();
    Engine::World world;
    world.Service<Engine::EngineServices>();
    // The types have to be known before the pooler template that uses them is loaded.
    RegisterGameplayItemTypes(Engine::TypeRegistry::Instance());
    RegisterProductionMoneyTypes(Engine::TypeRegistry::Instance());
    Engine::GameObject& floor = Engine::GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Engine::BoxCollider>().SetSize({40, 1, 40});
    auto* pooler = Engine::Instantiate(*Engine::Resources::LoadTemplate("Items/ObjectPooler")).GetComponent<ObjectPooler>();
    // Seeded after the set-up and directly before the throw, so random numbers drawn while
    // building cannot shift the result.
    Engine::Random::InitState(aSeed);
    MoneyLauncher::Launch({0, 1, 0}, {0, 1, 1}, 23);
    // 150 steps of 0.02 s make 3 s, the time the other tests also allow for settling.
    world.RunFrames(150, 0.02f);
    // Positions are copied out as plain values, because the world and its objects end with this
    // function.
    std::vector<Vector3> places;
    for (const auto& object : pooler->GetAllPooledObjects(0))
        if (object->activeInHierarchy())
            places.push_back(object->transform().position());
    return places;
}

} // namespace

// Uses no fixture, since each throw needs a fresh world. The places are compared exactly; the
// third throw, with another seed, shows that the seed really matters.
TEST(MoneySeedTest, TwoThrowsWithOneSeedComeToRestInTheSamePlaces)
{
    const std::vector<Vector3> first = RestingPlaces(99);
    const std::vector<Vector3> second = RestingPlaces(99);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first, second);
    EXPECT_NE(RestingPlaces(100), first);
}

TEST_F(MoneyTest, AHeapOfUncollectedMoneyTakesFurtherSalesWithoutGrowingAndKeepsEveryCoin)
{
    manager->SetMoney(0);
    // Denomination is the number of pickups that a sale of 10 is split into, here five of value 2,
    // so this many sales bring the heap exactly to its limit.
    const int sales = MoneyLauncher::MaxWaitingNearby / MoneyLauncher::Denomination();
    for (int sale = 0; sale < sales; ++sale)
        MoneyLauncher::Launch({0, 1, 0}, {0, 1, 0}, 10);
    // Lets the heap settle, with the magnet parked so that nothing is collected.
    RunSeconds(3.0f);
    ASSERT_EQ(ActiveMoney().size(), static_cast<size_t>(MoneyLauncher::MaxWaitingNearby));

    MoneyLauncher::Launch({0, 1, 0}, {0, 1, 0}, 23);
    // Lands slightly off the first spot but still counts as near the heap, so its value goes to
    // pickups already lying there.
    MoneyLauncher::Launch({1, 1, 1}, {0, 1, 0}, 7);
    EXPECT_EQ(ActiveMoney().size(), static_cast<size_t>(MoneyLauncher::MaxWaitingNearby)) << "the heap takes the values";
    MoneyLauncher::Launch({20, 1, 0}, {0, 1, 0}, 5);
    EXPECT_EQ(ActiveMoney().size(), static_cast<size_t>(MoneyLauncher::MaxWaitingNearby) + 5) << "far from the heap money is thrown";

    int32_t waiting = 0;
    // Adds up values rather than pickups, because the absorbed sales of 23 and 7 show only in the
    // values.
    for (const Money* money : ActiveMoney())
        waiting += money->Value();
    EXPECT_EQ(waiting, sales * 10 + 23 + 7 + 5) << "nothing is lost";
}
