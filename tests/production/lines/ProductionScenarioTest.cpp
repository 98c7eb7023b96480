/*
 * Plays whole production runs with a carrier that walks from tray to tray, so that colliders,
 * trays, belts and machines are tested together. The carrier moves a little each frame and trades
 * through trigger contacts, without the test calling a tray itself. WalkTo drives both the
 * movement and the world's clock, which means that the line keeps producing while the carrier is
 * on its way. Waypoints lead around the line, since any tray the carrier touches trades with it.
 */
#include "production/lines/LineWorldFixture.h"

#include "platform/physics/Collider.h"
#include "production/lines/FactoryMachine.h"

using namespace Engine;
using LineWorld::Frame;
using LineWorld::LineWorldTest;

namespace {

/// A carrier that exchanges one item with every tray it stands in on each physics step
/// (the player waits for its action bar instead).
class TrayCarrier : public Interactor {
public:
    void OnTriggerStay(Collider& aOther) override
    {
        // Null for colliders without something to interact with, such as the floor or a machine;
        // those are ignored.
        if (auto* tray = aOther.gameObject().GetComponent<IInteractable>())
            tray->Interact(*this);
    }
};

class ProductionScenarioTest : public LineWorldTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, and the carrier type must be registered before
        // MakeCarrier asks for it by name.
        LineWorldTest::SetUp();
        TypeRegistry::Instance().AddComponent<TrayCarrier, Interactor>("TestTrayCarrier");
        walker = &MakeCarrier({0.0f, 0.0f, -12.0f}, {0}, "TestTrayCarrier");
        carrier = walker->GetComponent<Interactor>();
    }

    /// Walks the carrier in a straight line to aTarget at 4 units per second, then lets it
    /// stand there for aStay seconds.
    void WalkTo(Vector3 aTarget, float aStay)
    {
        Transform& body = walker->transform();
        // MoveTowards does not overshoot and returns the target itself on the last step, so the
        // distance becomes exactly 0 and the loop ends.
        while (Vector3::Distance(body.position(), aTarget) > 0.0f) {
            body.SetPosition(Vector3::MoveTowards(body.position(), aTarget, 4.0f * Frame));
            world.Step(Frame);
        }
        RunSeconds(aStay);
    }
    // Returns a copy, so the result stays as it was when the carrier trades again.
    [[nodiscard]] std::vector<Item*> Carried() const { return carrier->Inventories()[0]->CurrentItems(); }

    GameObject* walker = nullptr;
    Interactor* carrier = nullptr;
};

} // namespace

TEST_F(ProductionScenarioTest, FlourPlacedOnALineIsRaisedByItsMachineAndPickedUpAtTheEnd)
{
    Line& line = MakeLine();
    Give(*carrier, ItemType::Agriculture_Flour, 3);

    // Comes to the input tray from the side; the short stay then gives enough physics steps to
    // hand over the flour one by one.
    WalkTo({2.5f, 0.0f, -3.5f}, 0.0f);
    WalkTo({0.0f, 0.0f, -3.5f}, 0.2f);
    EXPECT_TRUE(Carried().empty()) << "the carrier handed every flour to the input tray";
    // The intake may already have taken some, so items in the tray and on the belt are added up.
    EXPECT_EQ(line.StartContainer()->CurrentItems().size() + line.ConveyorOrigin()->childCount(), 3u);

    // Steps aside to x = 2.5 and walks past the line to reach its far end.
    WalkTo({2.5f, 0.0f, -3.5f}, 0.0f);
    WalkTo({2.5f, 0.0f, 5.0f}, 0.0f);
    WalkTo({0.0f, 0.0f, 3.9f}, 0.0f);
    // Standing at the output tray, the carrier takes every item as it arrives.
    RunSeconds(8.0f);
    const std::vector<Item*> carried = Carried();
    ASSERT_EQ(carried.size(), 3u);
    for (const Item* item : carried) {
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Flour);
        EXPECT_EQ(item->CurrentStage(), 1);
        EXPECT_EQ(item->FinalCost(), 6);
    }
    EXPECT_TRUE(line.FinishContainer()->CurrentItems().empty());
}

TEST_F(ProductionScenarioTest, ARecipeLineTurnsMatchedSetsIntoProducts)
{
    Multiline& recipe = MakeMultiline("{}", {10.0f, 0.0f, 0.0f});
    // Two flour against three milk: one milk is deliberately left without a partner.
    Give(*carrier, ItemType::Agriculture_Flour, 2);
    Give(*carrier, ItemType::MilkPack, 3);
    ConveyorContainer& milkTray = TrayOf(recipe, "MilkTray");

    WalkTo({9.0f, 0.0f, -5.0f}, 0.0f);
    // The flour tray is at x = 9 and the milk tray at x = 11, so the carrier has to stop at both
    // before its hands are empty.
    WalkTo({9.0f, 0.0f, -3.5f}, 0.2f);
    WalkTo({11.0f, 0.0f, -3.5f}, 0.2f);
    EXPECT_TRUE(Carried().empty());
    WalkTo({13.0f, 0.0f, -3.5f}, 0.0f);
    WalkTo({13.0f, 0.0f, 3.9f}, 0.0f);
    WalkTo({10.0f, 0.0f, 3.9f}, 0.0f);
    RunSeconds(8.0f);

    const std::vector<Item*> carried = Carried();
    ASSERT_EQ(carried.size(), 2u) << "two matched sets, two products";
    for (const Item* item : carried) {
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Dough);
        EXPECT_EQ(item->FinalCost(), 6);
    }
    EXPECT_EQ(milkTray.CurrentItems().size(), 1u) << "the odd milk waits for flour";
    // No set is left half swallowed in the machine.
    EXPECT_EQ(recipe.Machine()->SwallowedCount(), 0);
}
