/*
 * Runs a whole pickup point, in which a counter and a line of ten customers work together. A full
 * order pays out, closes the counter and moves the front customer to the back of the list at once.
 * The goods are then handed over during the following frames, after which the counter reopens, the
 * buyer walks out and the others move up. The tests depend on that split between immediate and
 * timed effects, so many of them run the world for a set time before checking. Locking, clearing
 * and idle allocations are covered as well.
 */
#include "production/sales/SalesWorldFixture.h"

#include "production/sales/Customer.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/CustomerLine.h"
#include "production/sales/PickupPoint.h"
#include "support/AllocationCounter.h"

#include <algorithm>

using namespace Engine;
using SalesWorld::Frame;
using SalesWorld::SalesWorldTest;

namespace {

// The helpers read the counter and line fields, so a test must call QueuePoint first or fill those
// fields itself.
class PickupPointTest : public SalesWorldTest {
protected:
    /// A queue pickup point at the origin whose customers have reached their places.
    PickupPoint& QueuePoint()
    {
        GameObject& piece = Place("Production/CustomerPickupPoint");
        point = piece.GetComponent<PickupPoint>();
        counter = point->Container();
        line = point->Line();
        // Eight seconds of frames let the point start up, build its queue and walk the customers
        // to their places.
        RunSeconds(8.0f);
        return *point;
    }

    [[nodiscard]] bool IsAtPlace(const Customer& aCustomer, int aPlace) const
    {
        // The small tolerance accepts rounding at the end of a walk but not a customer still on
        // its way.
        return Vector3::Distance(aCustomer.transform().position(), line->PlacePosition(aPlace)) < 1e-3f;
    }

    /// Hands the counter one item per frame until aCount exchanges succeeded or one failed.
    int Deliver(Interactor& aCarrier, int aCount)
    {
        int delivered = 0;
        // The count is tested first, so no further exchange is tried once aCount is reached. A
        // frame runs after each success, including the last one.
        while (delivered < aCount && counter->Interact(aCarrier)) {
            ++delivered;
            world.Step(Frame);
        }
        return delivered;
    }

    PickupPoint* point = nullptr;
    CustomerContainer* counter = nullptr;
    CustomerLine* line = nullptr;
};

} // namespace

TEST_F(PickupPointTest, AnUnlockedQueuePointLinesUpItsCustomersFrontFirst)
{
    QueuePoint();
    const std::vector<Customer*>& queue = line->CurrentCustomers();
    ASSERT_EQ(queue.size(), 10u);
    EXPECT_EQ(line->CurrentCustomer(), queue.front());
    for (int place = 0; place < 10; ++place) {
        SCOPED_TRACE(place);
        const Customer& customer = *queue[static_cast<size_t>(place)];
        EXPECT_TRUE(IsAtPlace(customer, place));
        EXPECT_EQ(customer.transform().parent(), &line->transform());
        EXPECT_EQ(customer.transform().rotation(), line->transform().rotation()) << "turned to the line on arrival";
        EXPECT_FLOAT_EQ(customer.GetAnimator()->GetFloat("Movement"), 0.0f);
    }
    EXPECT_TRUE(counter->IsEnabled());
}

TEST_F(PickupPointTest, AnOrderOfTenPaysItsPricesAndTheQueueMovesUp)
{
    QueuePoint();
    // The order is copied because the sale rearranges the line's own list, and the checks below
    // compare against the original places.
    const std::vector<Customer*> before = line->CurrentCustomers();
    Customer& buyer = *before[0];
    int filled = 0;
    counter->OnContainerFilled.Add([&filled](CustomerContainer&) { ++filled; });

    // Ten bread, four of them baked to stage 1: 10 x 10 + 4 x 5.
    Interactor& carrier = Standby();
    // The four baked loaves lie on top and leave first, so they all fall within the order of ten
    // and the plain eleventh stays behind.
    Load(carrier, ItemType::Agriculture_Bread, 11, 4);
    ASSERT_EQ(Deliver(carrier, 9), 9);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(ActiveMoneyCount(), 0);

    // The last exchange is made directly and not through Deliver, so no frame passes and the
    // checks see what the sale does within the call itself.
    ASSERT_TRUE(counter->Interact(carrier)) << "the tenth item sells in the same exchange";
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(ActiveMoneyValue(), 120);
    EXPECT_EQ(ActiveMoneyCount(), 5);
    EXPECT_FALSE(counter->IsEnabled());
    EXPECT_FLOAT_EQ(counter->GetComponent<BoxCollider>()->center().y, CustomerContainer::ClosedTriggerHeight);
    EXPECT_FALSE(counter->Interact(carrier)) << "the eleventh waits for the counter to reopen";
    EXPECT_EQ(carrier.GetCurrentInventoryCapacity(), 1);

    const std::vector<Customer*>& queue = line->CurrentCustomers();
    EXPECT_EQ(queue.back(), &buyer) << "the buyer goes to the back of the list";
    EXPECT_EQ(queue.front(), before[1]);
    EXPECT_EQ(line->CurrentCustomer(), before[1]);

    // The hand-over: one item about every 0.125 s (each wait ends on a frame), then 0.25 s,
    // then the counter reopens.
    RunSeconds(1.4f);
    // Ten items at 0.125 s plus the 0.25 s pause make about 1.5 s. The check at 1.4 s falls just
    // before the counter reopens, and the one at 1.8 s after it.
    EXPECT_FALSE(counter->IsEnabled());
    EXPECT_TRUE(IsAtPlace(*before[1], 1)) << "the queue waits for the hand-over";
    RunSeconds(0.4f);
    EXPECT_TRUE(counter->IsEnabled());
    EXPECT_FLOAT_EQ(counter->GetComponent<BoxCollider>()->center().y, CustomerContainer::OpenTriggerHeight);
    EXPECT_TRUE(counter->CurrentItems().empty());
    EXPECT_EQ(buyer.GetInventory()->CurrentItems().size(), 10u);
    EXPECT_TRUE(buyer.GetAnimator()->GetBool("IsCarrying"));
    EXPECT_TRUE(buyer.IsWalkingOut());

    RunSeconds(6.0f);
    for (int place = 0; place < 9; ++place)
        EXPECT_TRUE(IsAtPlace(*before[static_cast<size_t>(place + 1)], place)) << "customer " << place + 1 << " moved up";
    EXPECT_FALSE(buyer.IsWalkingOut());
    EXPECT_TRUE(buyer.GetInventory()->CurrentItems().empty()) << "the goods leave with the buyer";
    EXPECT_FALSE(buyer.GetAnimator()->GetBool("IsCarrying"));
    // Eleven loaves were spawned and ten went back to the pool with the buyer's departure, so one
    // may still be active.
    const int breadPool = PrefabFactory::PoolIndexOf(ItemType::Agriculture_Bread);
    const auto& bread = pooler->GetAllPooledObjects(breadPool);
    EXPECT_EQ(std::count_if(bread.begin(), bread.end(), [](const Handle<GameObject>& aItem) { return aItem->activeSelf(); }), 1)
        << "only the bread still carried is in use";
}

TEST_F(PickupPointTest, TheFirstBuyerComesBackToTheLastOccupiedPlaceAtTheNextOrder)
{
    QueuePoint();
    const std::vector<Customer*> before = line->CurrentCustomers();
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 20);
    ASSERT_EQ(Deliver(carrier, 10), 10);
    // The wait covers both the first hand-over and the move up. The counter has to be open again
    // before it accepts the second order.
    RunSeconds(9.0f);
    ASSERT_EQ(Deliver(carrier, 10), 10);
    RunSeconds(1.8f);
    EXPECT_TRUE(before[1]->IsWalkingOut()) << "the second buyer leaves";
    RunSeconds(8.0f);

    // Each sale moves the front customer to the end of the list: 0..9 becomes 1..9, 0 and then
    // 2..9, 0, 1. The first buyer is therefore at index 8, with the second buyer behind it at
    // index 9.
    EXPECT_TRUE(IsAtPlace(*before[0], 8)) << "the first buyer stands behind the others again";
    EXPECT_EQ(line->CurrentCustomers().front(), before[2]);
    EXPECT_TRUE(IsAtPlace(*before[2], 0));
    EXPECT_EQ(line->CurrentCustomers()[8], before[0]);
}

TEST_F(PickupPointTest, LockingAndUnlockingSwitchTheObjectAndMarkItForSavingOnlyWhenAsked)
{
    // The four rows pair both directions with both save flags, which shows that the save mark
    // follows saveData and not the change of state.
    const struct {
        const char* name;
        bool unlock;
        bool saveData;
    } cases[] = {
        {"a loaded lock", false, false},
        {"a bought unlock", true, true},
        {"a loaded unlock", true, false},
        {"a saved lock", false, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        GameObject& piece = Place("Production/CustomerPickupPoint", {0.0f, 0.0f, 40.0f});
        PickupPoint& pickupPoint = *piece.GetComponent<PickupPoint>();
        // One frame lets the point finish its own start before it is switched, so the checks see
        // the effect of the call.
        world.Step(Frame);
        if (testCase.unlock)
            pickupPoint.Unlock(testCase.saveData);
        else
            pickupPoint.Lock(testCase.saveData);
        EXPECT_EQ(pickupPoint.IsUnlocked(), testCase.unlock);
        EXPECT_EQ(piece.activeSelf(), testCase.unlock);
        EXPECT_EQ(pickupPoint.NeedSaveObject(), testCase.saveData);
        GameObject::Destroy(&piece);
        world.Step(Frame);
    }
}

TEST_F(PickupPointTest, APointSavedAsLockedStartsInactiveAndItsUnlockBuildsTheQueueOnce)
{
    GameObject& piece = Place("Production/CustomerPickupPoint");
    PickupPoint& pickupPoint = *piece.GetComponent<PickupPoint>();
    // The state has to be set before the first frame, when the point starts up and acts on it.
    pickupPoint.SetIsUnlocked(false);
    world.Step(Frame);
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_TRUE(pickupPoint.Line()->CurrentCustomers().empty());

    pickupPoint.Unlock(true);
    world.Step(Frame);
    pickupPoint.Unlock(false);
    world.Step(Frame);
    EXPECT_EQ(pickupPoint.Line()->CurrentCustomers().size(), 10u);
    // The children are counted as well as the list, because a rebuilt list of ten could hide
    // customers of the earlier queue still standing under the line.
    int customers = 0;
    for (int child = 0; child < pickupPoint.Line()->transform().childCount(); ++child)
        customers += pickupPoint.Line()->transform().GetChild(child).gameObject().GetComponent<Customer>() != nullptr ? 1 : 0;
    EXPECT_EQ(customers, 10) << "a second unlock replaces the queue instead of adding one";

    // One completed order is processed once, however often the point was initialised.
    point = &pickupPoint;
    // QueuePoint was not used here, so the fields that Deliver relies on are set by hand.
    counter = pickupPoint.Container();
    line = pickupPoint.Line();
    RunSeconds(8.0f);
    const Customer* front = line->CurrentCustomers()[0];
    const Customer* second = line->CurrentCustomers()[1];
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 10);
    ASSERT_EQ(Deliver(carrier, 10), 10);
    // If the sale were handled twice, two customers would move back: the list would start with the
    // third customer and end with the second.
    EXPECT_EQ(line->CurrentCustomers().back(), front);
    EXPECT_EQ(line->CurrentCustomers().front(), second);
}

TEST_F(PickupPointTest, ClearingAPointSellsWhatLiesOnTheCounterAndSendsTheQueueAway)
{
    QueuePoint();
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 3);
    // Three items leave the order of ten incomplete, so the 3 x 10 = 30 can only come from Clear.
    ASSERT_EQ(Deliver(carrier, 3), 3);
    int filled = 0;
    counter->OnContainerFilled.Add([&filled](CustomerContainer&) { ++filled; });

    point->Clear();
    EXPECT_EQ(ActiveMoneyValue(), 30);
    EXPECT_EQ(filled, 1) << "the counter still reports the sale";
    EXPECT_FALSE(counter->IsEnabled());
    EXPECT_TRUE(counter->CurrentItems().empty());
    EXPECT_FALSE(line->IsHandingOver()) << "the point no longer listens to its counter";
    // Leaving the line's hierarchy is immediate, while the walk to the exits takes the seconds
    // that follow.
    for (const Customer* customer : line->CurrentCustomers())
        EXPECT_EQ(customer->transform().parent(), nullptr);

    RunSeconds(10.0f);
    for (const Customer* customer : line->CurrentCustomers())
        EXPECT_FALSE(customer->gameObject().activeSelf()) << "deactivated at the last exit point";
}

TEST_F(PickupPointTest, AWaitingQueueAndAnOpenCounterAllocateNothingPerFrame)
{
    QueuePoint();
    // Counting starts after the queue has settled, so the allocations made while building it do
    // not enter the result.
    const TestSupport::AllocationCounter allocations;
    RunSeconds(1.0f);
    EXPECT_EQ(allocations.Count(), 0u);
}
