/*
 * Follows a single customer through its two kinds of movement: a timed walk to a position, and a
 * walk out through a list of exit points that ends by giving up the goods it carries. The customer
 * is a child of a turned place object, whose rotation it takes on arrival. Movement advances only
 * with the world's frames, so the tests run time to just before and just after an expected
 * arrival.
 */
#include "production/sales/SalesWorldFixture.h"

#include "platform/core/Time.h"
#include "production/sales/Customer.h"

using namespace Engine;
using SalesWorld::Frame;
using SalesWorld::SalesWorldTest;

namespace {

class CustomerTest : public SalesWorldTest {
protected:
    void SetUp() override
    {
        SalesWorldTest::SetUp();
        place = &GameObject::Create("Place");
        // The quarter turn makes the place's facing differ from the walking direction along z, so
        // the turn at the start and the one on arrival can be told apart.
        place->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        GameObject& body = Place("Production/Customer");
        body.transform().SetParent(&place->transform(), false);
        customer = body.GetComponent<Customer>();
        animator = customer->GetAnimator();
    }

    GameObject* place = nullptr;
    Customer* customer = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(CustomerTest, AWalkTakesItsDistanceOverTheSpeedAndEndsFacingThePlace)
{
    const Vector3 target{0.0f, 0.0f, 6.0f};
    customer->MoveTowardsPosition(target, true, false);
    EXPECT_FLOAT_EQ(animator->GetFloat("Movement"), 1.0f);
    RunSeconds(0.14f);
    EXPECT_LT(Quaternion::Angle(customer->transform().rotation(), Quaternion::LookRotation(Vector3::forward())), 0.01f)
        << "turned to face the target";

    // Together with the 0.14 s above this makes 1.9 s, or 5.7 units at 3 per second. The next 0.16
    // s carries the clock past the arrival at 2 s.
    RunSeconds(1.9f - 0.14f);
    EXPECT_TRUE(customer->IsMoving()) << "6 units at 3 per second take 2 s";
    EXPECT_NEAR(customer->transform().position().z, 5.7f, 0.05f);
    RunSeconds(0.16f);
    EXPECT_FALSE(customer->IsMoving());
    EXPECT_LT(Vector3::Distance(customer->transform().position(), target), 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Movement"), 0.0f);
    EXPECT_EQ(customer->transform().rotation(), place->transform().rotation()) << "the place's facing on arrival";
    EXPECT_TRUE(customer->gameObject().activeSelf());
}

TEST_F(CustomerTest, AWalkThatDisablesOnFinishDeactivatesTheCustomerOnArrival)
{
    customer->MoveTowardsPosition({1.5f, 0.0f, 0.0f}, false, true);
    // The walk of 1.5 units takes 0.5 s at 3 per second, so the checks at 0.4 s and 0.6 s lie on
    // either side of the arrival.
    RunSeconds(0.4f);
    EXPECT_TRUE(customer->gameObject().activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(customer->gameObject().activeSelf());
}

TEST_F(CustomerTest, WalkingOutPassesEveryPointAndLeavesTheGoodsInThePool)
{
    GameObject& first = GameObject::Create("First");
    first.transform().SetPosition({3.0f, 0.0f, 0.0f});
    GameObject& last = GameObject::Create("Last");
    last.transform().SetPosition({3.0f, 0.0f, 3.0f});
    Item& bread = Spawn(ItemType::Agriculture_Bread);
    customer->AddItem(bread);
    EXPECT_TRUE(animator->GetBool("IsCarrying"));

    // The null entry between the two points must be skipped without ending the walk.
    customer->MoveInTheEndOfLine({&first.transform(), nullptr, &last.transform()});
    EXPECT_TRUE(customer->IsWalkingOut());
    float nearestToFirst = 100.0f;
    // The time limit ends the loop if the customer never arrives. Stepping frame by frame records
    // how close it comes to the first point, which its final position could not show.
    while (customer->IsWalkingOut() && Time::time() < 10.0f) {
        world.Step(Frame);
        nearestToFirst = std::min(nearestToFirst, Vector3::Distance(customer->transform().position(), first.transform().position()));
    }
    EXPECT_LT(nearestToFirst, Customer::ArrivalDistance);
    EXPECT_LT(Vector3::Distance(customer->transform().position(), last.transform().position()), Customer::ArrivalDistance);
    EXPECT_TRUE(customer->GetInventory()->CurrentItems().empty());
    EXPECT_FALSE(bread.gameObject().activeSelf());
    EXPECT_FALSE(animator->GetBool("IsCarrying"));
}

TEST_F(CustomerTest, SendingAWalkingOutCustomerBackToTheQueueEmptiesItsHandsFirst)
{
    // The exit is 30 units away so that the customer is still on its way out when it is called
    // back.
    GameObject& exit = GameObject::Create("Exit");
    exit.transform().SetPosition({0.0f, 0.0f, 30.0f});
    Item& bread = Spawn(ItemType::Agriculture_Bread);
    customer->AddItem(bread);
    customer->MoveInTheEndOfLine({&exit.transform()});
    RunSeconds(1.0f);

    customer->MoveTowardsPosition({0.0f, 0.0f, -2.0f}, true, false);
    EXPECT_FALSE(customer->IsWalkingOut());
    EXPECT_FALSE(bread.gameObject().activeSelf());
    // At 3 units per second this covers 9 units, enough to come back from as far out as z = 7.
    RunSeconds(3.0f);
    EXPECT_LT(Vector3::Distance(customer->transform().position(), {0.0f, 0.0f, -2.0f}), 1e-4f)
        << "it turns back from where it stands; the walk out no longer pulls it away";
}
