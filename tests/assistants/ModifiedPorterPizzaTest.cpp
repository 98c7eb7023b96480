/*
 * Checks the pizza porter, which alternates between fetching flour from a pickup tray and bringing
 * it to the flour input of a pizza recipe line. Finding a tray or having full hands leads to
 * processing; empty hands lead back to collecting. In processing, the finder logs "1" in the test
 * with one usable line and "0" in the test with none, and the tests check this together with the
 * targets and the state.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/ModifiedPorterPizza.h"

using namespace Engine;
using namespace AssistantTest;

namespace {

class ModifiedPorterPizzaTest : public AssistantWorld {
protected:
    void SetUp() override
    {
        AssistantWorld::SetUp();
        porter = &MakeIdle("PizzaPorter"); // item type Pizza
        finder = porter->GetComponent<ModifiedPorterPizza>();
    }
    void Search()
    {
        // Starts from an empty target list while keeping the finder's state.
        porter->SetTargets({});
        finder->FindTargets(*porter);
    }
    /// A recipe line making aMachine, with start trays taking aInputs in order; returns the line's object.
    GameObject& MakeLine(const char* aMachine, std::initializer_list<const char*> aInputs, Vector3 aPosition)
    {
        // Both strings grow in step, so entry i of `_startTrays` points at child i. Two inputs
        // give the children "Start0" and "Start1" and the references "./Start0#TestTray" and
        // "./Start1#TestTray". The action is left out because a TestTray is a Place tray by
        // default.
        std::string children;
        std::string trays;
        int index = 0;
        for (const char* input : aInputs) {
            const std::string name = "Start" + std::to_string(index);
            children += std::string(index > 0 ? ", " : "") + R"({"name": ")" + name + R"(", "components": [{"type": "TestTray", "_itemType": ")" +
                        input + R"("}]})";
            trays += std::string(index > 0 ? ", " : "") + "\"./" + name + "#TestTray\"";
            ++index;
        }
        return Place(std::string(R"({"name": "Line", "components": [{"type": "TestRecipeLine", "_machineItemType": ")") + aMachine +
                         R"(", "_startTrays": [)" + trays + R"(]}], "children": [)" + children + "]}",
                     aPosition);
    }
    // Works by child position, which is the position of the input in MakeLine's list.
    static const TestTray& StartTray(const GameObject& aLine, int aIndex)
    {
        return *aLine.transform().GetChild(aIndex).gameObject().GetComponent<TestTray>();
    }

    Assistant* porter = nullptr;
    ModifiedPorterPizza* finder = nullptr;
};

} // namespace

TEST_F(ModifiedPorterPizzaTest, CollectsFlourFromAPickupTrayThenServesTheFlourInputOfThePizzaLine)
{
    TestTray& flour = MakeTray("Pickup", "Agriculture_Flour", {-4.0f, 0.0f, 0.0f});
    // Input 0 takes paste, and inputs 1 and 2 both take flour, so the expected target is input 1.
    GameObject& pizzaLine = MakeLine("Pizza", {"TomatoPaste", "Agriculture_Flour", "Agriculture_Flour"}, {4.0f, 0.0f, 0.0f});
    // This line takes flour too but its machine makes bread, so it must be neither targeted nor
    // counted in the log.
    MakeLine("Agriculture_Bread", {"Agriculture_Flour"}, {4.0f, 0.0f, 6.0f});
    EXPECT_TRUE(IsIn<CollectionResourcesFlour>(*finder));

    Search();
    ASSERT_EQ(porter->Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(*porter, 0, flour));
    EXPECT_TRUE(IsIn<FlourPorcessing>(*finder));

    // Two pieces don't fill the hands; processing delivers a partial load as well.
    Give(*porter, ItemType::Agriculture_Flour, 2);
    // Forgets earlier lines, so the "1" found below was logged by this search.
    log.Clear();
    Search();
    ASSERT_EQ(porter->Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(*porter, 0, StartTray(pizzaLine, 1))) << "the first start tray that takes flour";
    EXPECT_TRUE(log.Contains(LogChannel::Info, "1"));
    EXPECT_TRUE(IsIn<FlourPorcessing>(*finder));

    porter->ClearInventory();
    Search();
    EXPECT_TRUE(porter->Targets().empty());
    EXPECT_TRUE(IsIn<CollectionResourcesFlour>(*finder));
}

TEST_F(ModifiedPorterPizzaTest, WithFullHandsItGoesStraightOnToProcessingAndAnEmptySearchStays)
{
    // Neither half of this test has a flour tray on the stage, so the hands alone make the
    // difference: 4 held moves on to processing, 0 held stays in collecting.
    Give(*porter, ItemType::Agriculture_Flour, 4);
    Search();
    EXPECT_TRUE(porter->Targets().empty());
    EXPECT_TRUE(IsIn<FlourPorcessing>(*finder)) << "no room: no pickup, but on to processing";

    porter->ClearInventory();
    finder->SwitchState<CollectionResourcesFlour>();
    Search();
    EXPECT_TRUE(IsIn<CollectionResourcesFlour>(*finder)) << "no flour tray: it stays";
}

TEST_F(ModifiedPorterPizzaTest, APizzaLineWithoutAFlourInputIsLeftOutWithAnError)
{
    MakeLine("Pizza", {"TomatoPaste"}, {4.0f, 0.0f, 0.0f});
    // One piece is needed, because empty hands would send the porter back to collecting.
    Give(*porter, ItemType::Agriculture_Flour, 1);
    finder->SwitchState<FlourPorcessing>();
    Search();
    EXPECT_TRUE(porter->Targets().empty());
    // The message begins with the object's name, which MakeLine sets to "Line"; renaming it there
    // would break this check.
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Line: no start conveyor of the recipe line takes Agriculture_Flour"));
    EXPECT_TRUE(log.Contains(LogChannel::Info, "0"));
}
