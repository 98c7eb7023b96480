/*
 * Plays the delivery cycle of a van pickup point in a stepped world: the van drives in, the driver
 * walks out, the counter opens, and a full order sends the van off and back. The fixture places
 * one pickup point and keeps pointers to its counter, van and transforms, and the tests read the
 * cycle's state from these after stepping frames. Each check depends on the time run before it, so
 * the steps within a test can't be reordered.
 */
#include "production/sales/SalesWorldFixture.h"

#include "platform/core/Time.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/PickupPoint.h"
#include "production/sales/Van.h"

using namespace Engine;
using SalesWorld::Frame;
using SalesWorld::SalesWorldTest;

namespace {

class VanTest : public SalesWorldTest {
protected:
    void SetUp() override
    {
        SalesWorldTest::SetUp();
        GameObject& piece = Place("Production/VanPickupPoint");
        point = piece.GetComponent<PickupPoint>();
        counter = point->Container();
        van = point->GetVan();
        body = piece.transform().Find("Van/Body");
        driver = piece.transform().Find("Van/Body/Driver");
        driverPlace = piece.transform().Find("Van/DriverPlace");
    }

    /// Seconds from now until the counter is open again, stepping frame by frame.
    float SecondsUntilOpen()
    {
        const float start = Time::time();
        // The 20 s cap ends the wait if the counter never opens, so a stuck cycle fails the
        // caller's time check instead of hanging the run. An already open counter gives 0 without
        // a step.
        while (!counter->IsEnabled() && Time::time() - start < 20.0f)
            world.Step(Frame);
        return Time::time() - start;
    }

    PickupPoint* point = nullptr;
    CustomerContainer* counter = nullptr;
    Van* van = nullptr;
    Transform* body = nullptr;
    Transform* driver = nullptr;
    Transform* driverPlace = nullptr;
};

} // namespace

TEST_F(VanTest, TheVanArrivesAndItsDriverWalksOutBeforeTheCounterOpens)
{
    world.Step(Frame);
    EXPECT_FALSE(counter->IsEnabled());
    EXPECT_GT(Vector3::Distance(body->position(), van->VanPlace()), 9.0f) << "the van starts 10 units back";
    const float opened = SecondsUntilOpen();
    EXPECT_NEAR(opened, 3.0f, 0.1f) << "2 s of driving, 1 s of walking";
    EXPECT_LT(Vector3::Distance(body->position(), van->VanPlace()), 1e-3f);
    EXPECT_LT(Vector3::Distance(driver->position(), driverPlace->position()), 1e-3f);
    EXPECT_TRUE(body->gameObject().GetComponent<Animator>()->GetBool("OpenDoors"));
    EXPECT_FLOAT_EQ(driver->gameObject().GetComponent<Animator>()->GetFloat("Movement"), 0.0f);
}

TEST_F(VanTest, ACompletedOrderClosesTheCounterForTheFourSecondsOfADelivery)
{
    RunSeconds(3.5f);
    ASSERT_TRUE(counter->IsEnabled());
    Interactor& carrier = Standby();
    // One item more than the order of ten, so the refused eleventh exchange can't be put down to
    // empty hands, and one is left for the exchange after reopening.
    Load(carrier, ItemType::Pizza, 11, 2);
    for (int exchange = 0; exchange < 10; ++exchange)
        ASSERT_TRUE(counter->Interact(carrier));
    EXPECT_EQ(ActiveMoneyValue(), 10 * 16 + 2 * 8);
    EXPECT_FALSE(counter->Interact(carrier));
    Animator& doors = *body->gameObject().GetComponent<Animator>();
    EXPECT_TRUE(doors.GetBool("CloseDoors"));
    EXPECT_FALSE(doors.GetBool("OpenDoors"));
    // A copy, because the counter's own list is empty once the goods are delivered. The items are
    // still read then, to see that they were switched off.
    const std::vector<Item*> sold = counter->CurrentItems();
    ASSERT_EQ(sold.size(), 10u);

    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(driver->gameObject().GetComponent<Animator>()->GetFloat("Movement"), 1.0f) << "the driver walks into the van";
    RunSeconds(1.6f);
    EXPECT_GT(Vector3::Distance(body->position(), van->VanPlace()), 5.0f) << "the van is away";
    EXPECT_TRUE(counter->CurrentItems().empty()) << "the goods are delivered";
    for (const Item* item : sold)
        EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(counter->Interact(carrier));

    // The two runs above, 0.5 s and 1.6 s, already count towards the cycle, so about 1.9 s of
    // waiting should remain.
    const float reopened = 2.1f + SecondsUntilOpen();
    EXPECT_NEAR(reopened, 4.0f, 0.12f);
    EXPECT_LT(Vector3::Distance(body->position(), van->VanPlace()), 1e-3f);
    EXPECT_LT(Vector3::Distance(driver->position(), driverPlace->position()), 1e-3f);
    EXPECT_TRUE(doors.GetBool("OpenDoors"));
    EXPECT_EQ(counter->NextItemPosition(), Vector3(-0.25f, 0.0f, -0.25f)) << "an empty grid";
    EXPECT_TRUE(counter->Interact(carrier));
}
