// The target finders over the stage's own classes, built from their real templates: conveyor
// trays of lines and recipe lines, sales counters, animal pens, and porters walking the
// navmesh between them on the frame loop.

#include "tests/assistants/AssistantWorld.h"

#include "assistants/AssistantFinding.h"
#include "assistants/DefaultAssistant.h"
#include "production/animals/Animal.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/FactoryMachine.h"
#include "production/lines/Line.h"
#include "production/lines/Multiline.h"
#include "production/sales/CustomerContainer.h"
#include "wiring/GameTypes.h"

#include <algorithm>
#include <vector>

using namespace Engine;
using namespace AssistantTest;

namespace {

// Fixture for finder tests on real stage templates. A test places its objects, lets the world run,
// then either asks the static finders in AssistantFinding directly or lets a porter find its own
// way to the objects.
class AssistantFindingTest : public AssistantWorld {
protected:
    void SetUp() override
    {
        // The base world comes first; the game's own types are then registered so that the
        // production templates placed by the tests can name them.
        AssistantWorld::SetUp();
        RegisterGameTypes(TypeRegistry::Instance());
    }

    /// An unlocked single-input line whose trays take and give aType, placed at aPosition;
    /// aLineFields are extra fields of its Line.
    Line& MakeLine(const char* aType, Vector3 aPosition, const std::string& aLineFields = "")
    {
        // One fragment serves both trays, so the line takes and gives the same type and a test can
        // put goods on either end without running a recipe.
        const std::string type = std::string(R"("_itemType": ")") + aType + "\"";
        // An `_isUnlocked` given by the caller wins, and the key is never written twice. Otherwise
        // `"_containerCheckDelay": 1000` becomes `"_isUnlocked": true, "_containerCheckDelay":
        // 1000`, and an empty string becomes `"_isUnlocked": true` with no trailing comma.
        const bool isStated = aLineFields.find("\"_isUnlocked\"") != std::string::npos;
        const std::string lineFields = isStated ? aLineFields : R"("_isUnlocked": true)" + (aLineFields.empty() ? "" : ", " + aLineFields);
        // aLineFields is spliced in as it stands, so it must be JSON members without outer braces.
        // The overrides address the Line on the root and the container on each of two named
        // children, so renaming a tray in the template breaks this helper.
        return *Place(R"({"name": "Line", "template": "Production/Line", "overrides": {"#Line": {)" + lineFields +
                          R"(}, "InputTray#ConveyorContainer": {)" + type + R"(}, "OutputTray#ConveyorContainer": {)" + type + "}}}",
                      aPosition)
                    .GetComponent<Line>();
    }
    // Places a template with its own field values and no overrides, so the tests that use it
    // depend on the item types written in the template.
    GameObject& MakeFromTemplate(const char* aTemplate, Vector3 aPosition)
    {
        return Place(std::string(R"({"template": ")") + aTemplate + "\"}", aPosition);
    }

    template <typename Interface, typename Concrete>
    static bool Lists(const std::vector<Interface*>& aCandidates, const Concrete* aObject)
    {
        // The object is converted to the interface before comparing, because the interface part of
        // an object with several bases can have another address than the object itself. A null
        // aObject matches only a null entry.
        return std::find(aCandidates.begin(), aCandidates.end(), static_cast<const Interface*>(aObject)) != aCandidates.end();
    }
};

} // namespace

TEST_F(AssistantFindingTest, TheFindersListTheRealTraysCountersPensAndRecipeLinesOfTheStage)
{
    Line& line = MakeLine("Agriculture_Flour", {-6.0f, 0.0f, 0.0f});
    auto* shop = MakeFromTemplate("Production/CustomerPickupPoint", {6.0f, 0.0f, -6.0f}).transform().Find("Counter");
    GameObject& hens = MakeFromTemplate("Production/HenPen", {6.0f, 0.0f, 6.0f});
    GameObject& recipe = MakeFromTemplate("Production/Multiline", {0.0f, 0.0f, 6.0f});
    // One frame lets the placed objects start up before their components are used and the finders
    // are asked.
    world.Step(ItemWorld::Frame);
    ASSERT_NE(shop, nullptr);
    auto* counter = shop->gameObject().GetComponent<CustomerContainer>();
    auto* pen = hens.GetComponent<Animal>();
    auto* multiline = recipe.GetComponent<Multiline>();
    auto* flourTray = recipe.transform().Find("FlourTray")->gameObject().GetComponent<ConveyorContainer>();
    // Exactly one flour lies on the output tray, which is what separates the two PickupTrays
    // checks below: a minimum of 1 lists the tray, a minimum of 2 does not.
    line.FinishContainer()->AddItem(Spawn(ItemType::Agriculture_Flour));

    EXPECT_TRUE(Lists(AssistantFinding::DropPoints(ItemType::Agriculture_Flour), line.StartContainer()));
    EXPECT_TRUE(Lists(AssistantFinding::DropPoints(ItemType::Agriculture_Flour), flourTray));
    EXPECT_FALSE(Lists(AssistantFinding::DropPoints(ItemType::Agriculture_Flour), line.FinishContainer())) << "a Pickup tray";
    EXPECT_TRUE(Lists(AssistantFinding::PickupTrays(ItemType::Agriculture_Flour, 1), line.FinishContainer()));
    EXPECT_FALSE(Lists(AssistantFinding::PickupTrays(ItemType::Agriculture_Flour, 2), line.FinishContainer())) << "holds one";
    EXPECT_TRUE(Lists(AssistantFinding::Counters(ItemType::Agriculture_Bread), counter));
    // A pen has to match both its feed and its product. The hens are found for wheat and eggs,
    // while wheat and milk gives an empty list.
    EXPECT_TRUE(Lists(AssistantFinding::HungryPens(ItemType::Agriculture_Wheat, ItemType::Agriculture_Eggs), pen->StartContainer()));
    EXPECT_TRUE(AssistantFinding::HungryPens(ItemType::Agriculture_Wheat, ItemType::MilkPack).empty()) << "hens lay eggs";

    ASSERT_TRUE(Lists(AssistantFinding::RecipeLines(), multiline));
    ASSERT_TRUE(multiline->HasMachine());
    EXPECT_EQ(multiline->MachineItemType(), ItemType::Agriculture_Dough);
    ASSERT_EQ(multiline->StartTrayCount(), 2);
    EXPECT_EQ(multiline->StartTray(0), static_cast<IAssistantTray*>(flourTray));
    EXPECT_EQ(multiline->StartTray(1)->ItemType(), ItemType::MilkPack);
    EXPECT_EQ(multiline->StartTray(2), nullptr) << "out of range";
}

TEST_F(AssistantFindingTest, AnAssistantHandsItsGoodsToARealCounterOfTheirType)
{
    // Counter and loader share one spot and no frame is run, so the result comes from the direct
    // Interact calls and not from walking.
    auto* shop = MakeFromTemplate("Production/CustomerPickupPoint", {0.0f, 0.0f, 0.0f}).transform().Find("Counter");
    Assistant& loader = MakeIdle("Loader", {0.0f, 0.0f, 0.0f}, R"("_itemType": "Agriculture_Bread")");
    ASSERT_NE(shop, nullptr);
    auto* counter = shop->gameObject().GetComponent<CustomerContainer>();

    EXPECT_FALSE(loader.Interact(shop->gameObject())) << "nothing to hand over";
    Give(loader, ItemType::Agriculture_Bread, 1);
    EXPECT_TRUE(loader.Interact(shop->gameObject()));
    EXPECT_EQ(counter->CurrentItems().size(), 1u);
    EXPECT_EQ(loader.GetCurrentInventoryCapacity(), 0);
}

TEST_F(AssistantFindingTest, APorterWalksFromASourceToTheInputTrayOfALineWithEveryLoad)
{
    ItemContainer& source = MakeSource("Agriculture_Flour", {-6.0f, 0.0f, -5.0f});
    // The line takes nothing off its tray during the test, so the tray shows every delivery.
    Line& line = MakeLine("Agriculture_Flour", {6.0f, 0.0f, 6.0f}, R"("_containerCheckDelay": 1000)");
    Assistant& porter = MakeAssistant("Porter", {0.0f, 0.0f, 0.0f}, R"("_itemType": "Agriculture_Flour")");
    ConveyorContainer& tray = *line.StartContainer();

    bool targetedTheTray = false;
    // The loop ends as soon as eight items have arrived; 60 simulated seconds is the limit if they
    // do not.
    for (int frame = 0; frame < static_cast<int>(60.0f / ItemWorld::Frame) && tray.CurrentItems().size() < 8; ++frame) {
        world.Step(ItemWorld::Frame);
        // The porter's target changes between source and tray, so a sighting in any frame is
        // remembered instead of looking only at the end.
        targetedTheTray = targetedTheTray || porter.HasTarget(tray.gameObject());
    }

    EXPECT_TRUE(targetedTheTray);
    ASSERT_GE(tray.CurrentItems().size(), 8u) << "two loads of four";
    for (const Item* item : tray.CurrentItems())
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Flour);
    // The source and the line are placed about 16.3 apart (12 in x, 11 in z). The tray sits at its
    // own offset from the line, so the bound is a looser 14.
    EXPECT_GT(Vector3::Distance(source.transform().position(), tray.transform().position()), 14.0f) << "a walk, not a reach";
    EXPECT_FALSE(log.Contains(LogChannel::Error, ""));
}

TEST_F(AssistantFindingTest, AWheatPorterFeedsARealHenPenThatLaysEggsFromIt)
{
    MakeSource("Agriculture_Wheat", {-6.0f, 0.0f, -5.0f});
    auto* pen = MakeFromTemplate("Production/HenPen", {6.0f, 0.0f, 5.0f}).GetComponent<Animal>();
    // No item type is given here, unlike for the flour porter: the WheatPorter template has to
    // supply what it carries and whom it feeds.
    MakeAssistant("WheatPorter", {0.0f, 0.0f, 0.0f});

    // Waiting for eggs and not for delivered wheat covers the whole chain, from source to porter
    // to the pen's input and on to its output.
    ASSERT_TRUE(RunUntil([&] { return pen->FinishContainer()->CurrentItems().size() >= 2; }, 60.0f)) << "eggs laid from delivered wheat";
    for (const Item* item : pen->FinishContainer()->CurrentItems())
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Eggs);
    EXPECT_FALSE(log.Contains(LogChannel::Error, ""));
}
