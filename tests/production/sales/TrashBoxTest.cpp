/*
 * Tests a trash box that takes one item per interaction from a carrier, drops it under its own
 * transform and returns it to the pool when the fall ends. The box chooses by item type and not by
 * stack position, and each throw also starts a squash animation on the bin. The tests step time
 * past the fall or the bounce, or leave it standing to catch the states in between.
 */
#include "production/sales/SalesWorldFixture.h"

#include "framework/A.h"
#include "platform/log/LogConsole.h"
#include "production/sales/TrashBox.h"
#include "production/sales/TrashBoxAnimation.h"

using namespace Engine;
using SalesWorld::Frame;
using SalesWorld::SalesWorldTest;

namespace {

class TrashBoxTest : public SalesWorldTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because it registers the component types that the template
        // needs.
        SalesWorldTest::SetUp();
        box = Place("Production/TrashBox", {5.0f, 0.0f, 0.0f}).GetComponent<TrashBox>();
    }
    TrashBox* box = nullptr;
};

} // namespace

TEST_F(TrashBoxTest, TheLowestTypeGoesFirstWhereverItSitsInTheStack)
{
    Interactor& carrier = Standby();
    Item& bottomEggs = Spawn(ItemType::Agriculture_Eggs);
    Item& wheat = Spawn(ItemType::Agriculture_Wheat);
    Item& topEggs = Spawn(ItemType::Agriculture_Eggs);
    for (Item* item : {&bottomEggs, &wheat, &topEggs})
        carrier.AddToInventory(*item);
    RunSeconds(0.2f);

    // Wheat goes first although it lies between the eggs, as its type is the lower one. Among
    // items of the same type, the topmost leaves first.
    for (Item* expected : {&wheat, &topEggs, &bottomEggs}) {
        ASSERT_TRUE(box->Interact(carrier));
        ASSERT_EQ(box->CurrentItems().size(), 1u);
        EXPECT_EQ(box->CurrentItems()[0], expected);
        EXPECT_EQ(expected->transform().parent(), box->transform().Find("Drop"));
        RunSeconds(0.16f);
        EXPECT_TRUE(box->CurrentItems().empty());
        EXPECT_FALSE(expected->gameObject().activeSelf()) << "swallowed into the pool";
        EXPECT_EQ(expected->transform().parent(), &pooler->transform());
    }
    EXPECT_FALSE(box->Interact(carrier)) << "nothing left to throw away";
}

TEST_F(TrashBoxTest, AQuickSecondThrowFinishesTheFirstFall)
{
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Tomato, 2);
    ASSERT_TRUE(box->Interact(carrier));
    Item* first = box->CurrentItems()[0];
    // No frame runs between the two throws, so only the second throw can have ended the first
    // item's fall.
    ASSERT_TRUE(box->Interact(carrier));
    EXPECT_FALSE(first->gameObject().activeSelf());
    ASSERT_EQ(box->CurrentItems().size(), 1u);
    EXPECT_NE(box->CurrentItems()[0], first);
}

TEST_F(TrashBoxTest, EachThrowLogsTheTypesTriedAtVerboseLevel)
{
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Bakery_Cookie, 1);
    const Verbosity previous = A::verbosity();
    A::SetVerbosity(Verbosity::Verbose);
    {
        // The inner scope ends the capture before the verbosity is set back.
        ScopedLogCapture capture;
        ASSERT_TRUE(box->Interact(carrier));
        EXPECT_TRUE(capture.Contains("Interact"));
        EXPECT_TRUE(capture.Contains("Bakery_Cake"));
        EXPECT_TRUE(capture.Contains("Bakery_Donut"));
        EXPECT_TRUE(capture.Contains("Bakery_Cookie"));
        EXPECT_FALSE(capture.Contains("IceCream_Popsicle")) << "the search stops at the first type found";
    }
    A::SetVerbosity(previous);
}

TEST_F(TrashBoxTest, TheBounceRunsFromItsStartToItsEndScaleAlongItsCurve)
{
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Tomato, 1);
    auto& bounce = *box->GetComponentInChildren<TrashBoxAnimation>();
    Transform& bin = bounce.transform();
    ASSERT_TRUE(box->Interact(carrier));
    EXPECT_TRUE(bounce.IsAnimation());
    // The start scale must already be applied within the throw, before a frame has run.
    EXPECT_EQ(bin.localScale(), Vector3(1.2f, 0.8f, 1.2f));
    // The height grows from 0.8 to 1, so the middle of a symmetric curve is 0.9. The tolerance
    // allows for time advancing in whole frames.
    RunSeconds(0.16f);
    EXPECT_NEAR(bin.localScale().y, 0.9f, 0.05f) << "halfway along the ease-in-out";
    RunSeconds(0.2f);
    EXPECT_FALSE(bounce.IsAnimation());
    EXPECT_EQ(bin.localScale(), Vector3(1.0f, 1.0f, 1.0f));
}
