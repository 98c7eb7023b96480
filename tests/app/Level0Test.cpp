// The real level 0 from a fresh game: it loads without an error line; its farm stands
// locked behind a chain of areas that starts at the hen pen, reaches every farm area and
// prices each from its own key of the main cost table; bought in the chain's order, every
// pay point shows clear of other triggers and reachable on the navmesh, and the bought
// farm makes, and sells or uses, every farm item type. Steered only by the touch stick,
// the player harvests wheat at the first bed and buys the hen pen.

#include "assistants/Assistant.h"
#include "contracts/CostConfig.h"
#include "contracts/ItemType.h"
#include "gameplay/core/ConfigManager.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/UI_ContainerItemType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/UIIconSet.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "production/animals/Animal.h"
#include "production/containers/ItemContainer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/conveyors/StartConveyor.h"
#include "production/lines/FactoryMachine.h"
#include "production/lines/FloorButton.h"
#include "production/lines/Multiline.h"
#include "production/money/Money.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/PickupPoint.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/Doors.h"
#include "progression/targets/SimpleUnlockable.h"
#include "wiring/player/PlayerInteractor.h"

#include "app/GameSession.h"
#include "support/TempDir.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace Engine;

namespace {

constexpr float Step = 0.02f;
constexpr uint64_t Seed = 20240611;
/// The stick's deflection on every walk: 0.6 of the rim, 6 units per second.
constexpr float Deflection = 0.6f;
constexpr float Arrival = 0.3f;
/// The opening the stage promises: the first purchase within two minutes of a fresh game.
constexpr float FirstPurchaseSeconds = 120.0f;
/// Seconds between two autosaves of the stage, and a little more.
constexpr float AutosaveSeconds = 31.0f;
/// Where a fresh game puts the player.
constexpr Vector3 Spawn{0.0f, 0.0f, 0.0f};

/// The stage's pieces as the tests read them: static look-ups over the loaded level.
class Level0Stage : public testing::Test {
protected:
    /// A stage piece by its path under "Stage", active or not.
    [[nodiscard]] static GameObject* Piece(std::string_view aPath)
    {
        GameObject* stage = GameObject::Find("Stage");
        if (stage == nullptr)
            return nullptr;
        Transform* piece = stage->transform().Find(aPath);
        return piece != nullptr ? &piece->gameObject() : nullptr;
    }
    template <typename T>
    [[nodiscard]] static T* PieceComponent(std::string_view aPath)
    {
        GameObject* piece = Piece(aPath);
        return piece != nullptr ? piece->GetComponent<T>() : nullptr;
    }
    [[nodiscard]] static UnlockableArea* Area(std::string_view aName) { return PieceComponent<UnlockableArea>(aName); }
    /// The price of aKey in the stage's main cost table, with its multiplier; -1 when absent.
    [[nodiscard]] static int MainPrice(std::string_view aKey)
    {
        const ::CostConfig* table = ConfigManager::Instance()->CostConfig().at(0);
        for (const CostData& entry : table->Struct)
            if (entry.Key == aKey)
                return entry.Value * table->Multiplier;
        return -1;
    }

    /// True when aObject sits in the sectors' part of the stage (the template behind the gates).
    [[nodiscard]] static bool IsInSectors(const GameObject& aObject)
    {
        const GameObject* sectors = Piece("Sectors");
        for (const Transform* up = &aObject.transform(); up != nullptr; up = up->parent())
            if (&up->gameObject() == sectors)
                return true;
        return false;
    }
    /// Every component T of the stage outside the sectors, inactive ones included.
    template <typename T>
    [[nodiscard]] static std::vector<T*> FarmComponents(bool aIncludeInactive = true)
    {
        std::vector<T*> all;
        GameObject::Find("Stage")->GetComponentsInChildren(all, aIncludeInactive);
        std::erase_if(all, [](const T* aComponent) { return IsInSectors(aComponent->gameObject()); });
        return all;
    }
    /// aObject's path under "Stage" ("Areas/HenPenArea" style), as an event target names it.
    [[nodiscard]] static std::string StagePath(const GameObject& aObject)
    {
        std::string path = aObject.name();
        for (const Transform* up = aObject.transform().parent(); up != nullptr && up->gameObject().name() != "Stage"; up = up->parent())
            path = up->gameObject().name() + "/" + path;
        return path;
    }

    /// An editor field of an area, as the debug dump writes it.
    [[nodiscard]] static DataValue AreaField(const UnlockableArea& aArea, std::string_view aField)
    {
        const FieldDescriptor* field = TypeRegistry::Instance().Find<UnlockableArea>()->FindField(aField);
        return field != nullptr ? field->write(&aArea) : DataValue();
    }
    /// The stage paths of the objects aArea's unlock events call aMethod on, in event order.
    [[nodiscard]] static std::vector<std::string> EventTargets(const UnlockableArea& aArea, std::string_view aMethod)
    {
        std::vector<std::string> targets;
        const DataValue events = AreaField(aArea, "_eventsOnUnlock");
        for (const DataValue& list : events.Items())
            for (const DataValue& call : list.Items()) {
                const DataValue* method = call.Find("method");
                const DataValue* target = call.Find("target");
                if (method == nullptr || target == nullptr || method->AsString() != aMethod)
                    continue;
                std::string path = target->AsString();
                if (path.starts_with("/Stage/"))
                    path.erase(0, 7);
                targets.push_back(path.substr(0, path.find('#')));
            }
        return targets;
    }

    /// Triggers the player can stand in: active and enabled, not the player's own, not items
    /// or money lying about.
    [[nodiscard]] static std::vector<BoxCollider*> StandingTriggers()
    {
        std::vector<BoxCollider*> colliders;
        GameObject::Find("Stage")->GetComponentsInChildren(colliders);
        const GameObject* body = Piece("Player");
        std::erase_if(colliders, [body](const BoxCollider* aCollider) {
            const GameObject& object = aCollider->gameObject();
            bool isPlayers = false;
            for (const Transform* up = &object.transform(); up != nullptr; up = up->parent())
                isPlayers = isPlayers || &up->gameObject() == body;
            return !aCollider->isTrigger() || !aCollider->isActiveAndEnabled() || isPlayers || object.GetComponent<Item>() != nullptr ||
                   object.GetComponent<Money>() != nullptr;
        });
        return colliders;
    }
    /// True when the boxes share floor: their x-z footprints overlap or touch.
    [[nodiscard]] static bool FootprintsMeet(const Bounds& aLeft, const Bounds& aRight)
    {
        return aLeft.min().x <= aRight.max().x && aLeft.max().x >= aRight.min().x && aLeft.min().z <= aRight.max().z &&
               aLeft.max().z >= aRight.min().z;
    }
    /// True when a walk along the navmesh from where a fresh game starts ends at aCollider's
    /// trigger centre.
    [[nodiscard]] static bool IsReachable(const BoxCollider& aCollider)
    {
        const auto* navigation = World::Current().FindService<NavigationWorld>();
        Vector3 target = aCollider.bounds().center;
        target.y = 0.0f;
        std::vector<Vector3> corners;
        return navigation != nullptr && navigation->CalculatePath(Spawn, target, corners);
    }
    /// Lets unlock pops finish and the navmesh take in opened passages.
    static void Settle(TestSupport::GameSession& aSession)
    {
        aSession.RunSeconds(1.2f);
        const auto* navigation = World::Current().FindService<NavigationWorld>();
        EXPECT_TRUE(aSession.RunUntil([&] { return !navigation->hasPendingChanges(); }, 5.0f)) << "the navmesh settles";
    }

    /// The farm areas that show only once aPath is bought: those its events show, theirs, and so on.
    [[nodiscard]] static std::set<std::string> Followers(const std::string& aPath)
    {
        std::set<std::string> followers;
        std::vector<std::string> open{aPath};
        while (!open.empty()) {
            const UnlockableArea* area = Area(open.back());
            open.pop_back();
            if (area == nullptr)
                continue;
            for (const std::string& next : EventTargets(*area, "Show"))
                if (followers.insert(next).second)
                    open.push_back(next);
        }
        return followers;
    }
};

/// A fresh game on level 0 with the player ready to walk.
class Level0Test : public Level0Stage {
protected:
    void SetUp() override
    {
        Random::InitState(Seed);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f)) << "the level loads";
        session.RunFrames(30); // the stick is switched on once play begins
        // These walks are a player's who knows the game: no tutorial stops them.
        if (TutorialManager* tutorial = TutorialManager::Instance())
            tutorial->HideTutorial(false);
        player = GameObject::Find("Stage/Player");
        interactor = player->GetComponent<PlayerInteractor>();
        ASSERT_NE(interactor, nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_NE(TestSupport::GameSession::Stick(), nullptr);
    }

    /// A farm area as the chain showed it, and what buying it switched on.
    struct ShownArea {
        std::string path;
        Bounds pad;
        bool isReachableWhenShown = false;
        std::vector<const BoxCollider*> opened; ///< triggers its purchase switched on, shown pay points included
    };
    /// Buys every farm area, without paying, in the order the chain shows them.
    [[nodiscard]] std::vector<ShownArea> BuyTheWholeFarm()
    {
        std::vector<ShownArea> shown;
        auto noteNewlyShown = [&] {
            for (const UnlockableArea* area : FarmComponents<UnlockableArea>(false)) {
                const std::string path = StagePath(area->gameObject());
                const bool isNew = std::none_of(shown.begin(), shown.end(), [&](const ShownArea& aShown) { return aShown.path == path; });
                const auto* pad = area->gameObject().GetComponent<BoxCollider>();
                if (area->IsVisible() && isNew && pad != nullptr)
                    shown.push_back({path, pad->bounds(), IsReachable(*pad), {}});
            }
        };
        noteNewlyShown();
        for (size_t next = 0; next < shown.size(); ++next) {
            const std::vector<BoxCollider*> before = StandingTriggers();
            Area(shown[next].path)->OpenFull();
            Settle(session);
            for (const BoxCollider* trigger : StandingTriggers())
                if (std::find(before.begin(), before.end(), trigger) == before.end())
                    shown[next].opened.push_back(trigger);
            noteNewlyShown();
        }
        return shown;
    }

    [[nodiscard]] Vector3 Position() const { return player->transform().position(); }
    [[nodiscard]] int Carried() const { return interactor->GetCurrentInventoryCapacity(); }

    /// Walks the player in a straight line to aTarget with a held stick drag.
    void WalkTo(Vector3 aTarget) { ASSERT_TRUE(session.WalkTo(player->transform(), aTarget, Deflection, Arrival)); }
    /// Walks the player to aTarget along the navmesh's path, corner to corner, as the
    /// autoplay and the assistants go: what the mesh calls open must let the body through.
    void WalkAlongPath(Vector3 aTarget)
    {
        const auto* navigation = World::Current().FindService<NavigationWorld>();
        std::vector<Vector3> corners;
        ASSERT_TRUE(navigation->CalculatePath(Position(), aTarget, corners)) << "no path to " << aTarget.x << ", " << aTarget.z;
        for (const Vector3& corner : corners)
            WalkTo(corner);
    }

    ScopedLogCapture capture; ///< first in: sees the bootstrap and the level load
    TestSupport::GameSession session{"data-real", Step};
    GameObject* player = nullptr;
    PlayerInteractor* interactor = nullptr;
};

/// Level 0 over a saved-game file: played, closed, and started again in the same process.
class Level0SavedGameTest : public Level0Stage {
protected:
    void SetUp() override { Random::InitState(Seed); }

    /// Starts a game over the store file, continuing what it holds, and waits for the level.
    [[nodiscard]] testing::AssertionResult Start()
    {
        session.reset();
        session.emplace("data-real", Step, store / "game.sqlite");
        if (!session->IsReady())
            return testing::AssertionFailure() << "the game does not start";
        if (!session->RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f))
            return testing::AssertionFailure() << "the level does not load";
        session->RunFrames(30);
        return testing::AssertionSuccess();
    }

    TestSupport::TempDir store;
    std::optional<TestSupport::GameSession> session;
};

/// The farm's recipe lines: the inputs of their start trays in order, the product, and how
/// many swallowed items make one product.
struct RecipeCase {
    const char* line;
    std::vector<ItemType> inputs;
    ItemType product;
    int batch;
};

const RecipeCase Recipes[] = {
    {"Mill", {ItemType::Agriculture_Wheat}, ItemType::Agriculture_Flour, 2},
    {"DoughMixer", {ItemType::Agriculture_Flour, ItemType::Agriculture_Eggs, ItemType::MilkPack}, ItemType::Agriculture_Dough, 3},
    {"BreadOven", {ItemType::Agriculture_Dough}, ItemType::Agriculture_Bread, 1},
    {"Churn", {ItemType::MilkPack}, ItemType::Butter, 1},
    {"TomatoPress", {ItemType::Tomato}, ItemType::TomatoPaste, 2},
    {"PizzaOven", {ItemType::TomatoPaste, ItemType::Agriculture_Flour}, ItemType::Pizza, 2},
};

} // namespace

TEST_F(Level0Test, TheRealStageLoadsFromAFreshGameWithoutAnErrorLine)
{
    for (const ScopedLogCapture::Line& line : capture.Lines())
        EXPECT_NE(line.channel, LogChannel::Error) << line.text;
    EXPECT_NE(GameObject::Find("Stage/Ground"), nullptr);
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
    EXPECT_EQ(GameManager::Instance()->Money(), 100) << "a fresh game's purse";
}

TEST_F(Level0Test, TheFarmStandsLockedBehindItsFirstArea)
{
    const struct {
        const char* path;
        bool isActive;
    } pieces[] = {
        {"WheatBed1", true},       {"WheatBed2", true},        {"TrashBox", true},       {"BarnDoorClosed", true},
        {"HenPenArea", true},      {"WheatBed3", false},       {"WheatField", false},    {"HenHouse", false},
        {"SecondHenPen", false},   {"HayField", false},        {"FirstCowPen", false},   {"SecondCowPen", false},
        {"TomatoField", false},    {"Mill", false},            {"DoughMixer", false},    {"BreadOven", false},
        {"Churn", false},          {"TomatoPress", false},     {"PizzaOven", false},     {"BakeryButton", false},
        {"PizzaButton", false},    {"Scarecrow", false},       {"Haystacks", false},     {"Silo", false},
        {"BarnDoorOpen", false},   {"EggShop", false},         {"BreadShop", false},     {"ButterShop", false},
        {"PizzaShop", false},      {"MilkVan", false},         {"PasteVan", false},      {"EggShopArea", false},
        {"WheatBedArea", false},   {"ScarecrowArea", false},   {"Assistants/WheatPorter", false},
        {"Assistants/EggPorter", false}, {"Assistants/MilkPorter", false}, {"Assistants/TomatoPorter", false},
        {"Assistants/PizzaPorter", false}, {"Assistants/SalesLoader", false},
    };
    for (const auto& piece : pieces) {
        const GameObject* object = Piece(piece.path);
        ASSERT_NE(object, nullptr) << piece.path;
        EXPECT_EQ(object->activeSelf(), piece.isActive) << piece.path;
    }
    EXPECT_EQ(Piece("WheatBed1")->GetComponent<ItemContainer>()->ItemType(), ItemType::Agriculture_Wheat);
    EXPECT_EQ(Piece("EggShop/Counter")->GetComponent<CustomerContainer>()->ItemType(), ItemType::Agriculture_Eggs);
    for (const PickupPoint* point : FarmComponents<PickupPoint>())
        EXPECT_FALSE(point->IsUnlocked()) << point->gameObject().name();
    for (const Assistant* assistant : FarmComponents<Assistant>())
        EXPECT_FALSE(assistant->IsUnlocked()) << assistant->gameObject().name();
    ASSERT_NE(PieceComponent<Doors>("BarnDoor"), nullptr);
    EXPECT_FALSE(PieceComponent<Doors>("BarnDoor")->IsUnlocked()) << "the barn is shut";
}

TEST_F(Level0Test, ThePensFeedOnTheFarmsCropsAndFillTheirProduceTrays)
{
    const struct {
        const char* pen;
        ItemType feed;
        ItemType product;
    } pens[] = {
        {"HenHouse/HenPen", ItemType::Agriculture_Wheat, ItemType::Agriculture_Eggs},
        {"SecondHenPen/HenPen", ItemType::Agriculture_Wheat, ItemType::Agriculture_Eggs},
        {"FirstCowPen/CowPen", ItemType::Agriculture_Hay, ItemType::MilkPack},
        {"SecondCowPen/CowPen", ItemType::Agriculture_Hay, ItemType::MilkPack},
    };
    for (const auto& pen : pens) {
        const Animal* animal = PieceComponent<Animal>(pen.pen);
        ASSERT_NE(animal, nullptr) << pen.pen;
        ASSERT_NE(animal->StartContainer(), nullptr) << pen.pen;
        ASSERT_NE(animal->FinishContainer(), nullptr) << pen.pen;
        EXPECT_EQ(animal->StartContainer()->ItemType(), pen.feed) << pen.pen;
        EXPECT_EQ(animal->StartContainer()->ActionType(), ConveyorContainerActionType::Place) << pen.pen;
        EXPECT_EQ(animal->FinishContainer()->ItemType(), pen.product) << pen.pen;
        EXPECT_EQ(animal->FinishContainer()->ActionType(), ConveyorContainerActionType::Pickup) << pen.pen;
        EXPECT_FALSE(animal->gameObject().activeInHierarchy()) << pen.pen << " waits for its area";
    }
}

TEST_F(Level0Test, TheRecipeLinesTakeTheirInputsAndMakeTheirProducts)
{
    for (const RecipeCase& recipe : Recipes) {
        const Multiline* line = PieceComponent<Multiline>(recipe.line);
        ASSERT_NE(line, nullptr) << recipe.line;
        std::vector<Behaviour*> behaviours;
        line->gameObject().GetComponents(behaviours);
        EXPECT_EQ(behaviours.front(), static_cast<const Behaviour*>(line)) << recipe.line << ": floor buttons boost an object's first behaviour";
        ASSERT_EQ(line->StartTrayCount(), static_cast<int>(recipe.inputs.size())) << recipe.line;
        for (int i = 0; i < line->StartTrayCount(); ++i) {
            const IAssistantTray* tray = line->StartTray(i);
            ASSERT_NE(tray, nullptr) << recipe.line << " tray " << i;
            EXPECT_EQ(tray->ItemType(), recipe.inputs[static_cast<size_t>(i)]) << recipe.line << " tray " << i;
            EXPECT_EQ(tray->ActionType(), ConveyorContainerActionType::Place) << recipe.line << " tray " << i;
        }
        const FactoryMachine* machine = PieceComponent<FactoryMachine>(std::string(recipe.line) + "/Factory");
        ASSERT_NE(machine, nullptr) << recipe.line;
        EXPECT_EQ(machine->ItemType(), recipe.product) << recipe.line;
        EXPECT_EQ(machine->NumberItemsMachineOperation(), recipe.batch) << recipe.line;
        const ConveyorContainer* output = PieceComponent<ConveyorContainer>(std::string(recipe.line) + "/OutputTray");
        ASSERT_NE(output, nullptr) << recipe.line;
        EXPECT_EQ(output->ItemType(), recipe.product) << recipe.line;
        EXPECT_EQ(output->ActionType(), ConveyorContainerActionType::Pickup) << recipe.line;
        EXPECT_FALSE(line->gameObject().activeSelf()) << recipe.line << " waits for its area";
    }
}

TEST_F(Level0Test, EachFarmAreaTakesItsOwnPriceFromTheMainCostTable)
{
    const std::vector<UnlockableArea*> areas = FarmComponents<UnlockableArea>();
    ASSERT_FALSE(areas.empty());
    std::set<std::string> keys;
    for (const UnlockableArea* area : areas) {
        const std::string& name = area->gameObject().name();
        EXPECT_EQ(AreaField(*area, "_costConfigIndex").AsNumber(), 0) << name << ": the main table";
        const std::string key = AreaField(*area, "_costConfigKey").AsString();
        EXPECT_TRUE(keys.insert(key).second) << name << " shares the key " << key;
        const int price = MainPrice(key);
        EXPECT_GT(price, 0) << name << ": no price for " << key;
        EXPECT_EQ(area->UnlockCost(), price) << name;
    }
}

TEST_F(Level0Test, TheFirstPurchasesFitAFreshPurseSinceNothingSellsBeforeTheEggShop)
{
    // Until the egg shop opens nothing on the stage sells, so within the first two minutes
    // a fresh game holds exactly its starting purse: the hen pen and the egg shop that
    // sells its eggs must both fit in it.
    const int purse = GameManager::Instance()->Money();
    EXPECT_LE(MainPrice("henPen"), purse);
    EXPECT_LE(MainPrice("henPen") + MainPrice("eggShop"), purse);
    for (const UnlockableArea* area : FarmComponents<UnlockableArea>())
        if (area->gameObject().activeSelf()) {
            EXPECT_EQ(area->gameObject().name(), "HenPenArea") << "the one area a fresh game shows";
        }
}

TEST_F(Level0Test, TheUnlockChainReachesEveryFarmAreaFromTheHenPenAndOpensTheBakeryGate)
{
    std::vector<std::string> reached{"HenPenArea"};
    std::set<std::string> gates;
    for (size_t i = 0; i < reached.size(); ++i) {
        const UnlockableArea* area = Area(reached[i]);
        ASSERT_NE(area, nullptr) << reached[i];
        for (const std::string& shown : EventTargets(*area, "Show")) {
            if (Piece(shown) != nullptr && IsInSectors(*Piece(shown)))
                gates.insert(shown);
            else if (std::find(reached.begin(), reached.end(), shown) == reached.end())
                reached.push_back(shown);
        }
    }
    for (const UnlockableArea* area : FarmComponents<UnlockableArea>())
        EXPECT_NE(std::find(reached.begin(), reached.end(), StagePath(area->gameObject())), reached.end())
            << area->gameObject().name() << " is never shown";
    EXPECT_TRUE(gates.contains("Sectors/Bakery/GateArea")) << "the farm leads on to the bakery's gate";
    const std::vector<std::string> fromBreadShop = EventTargets(*Area("BreadShopArea"), "Show");
    EXPECT_NE(std::find(fromBreadShop.begin(), fromBreadShop.end(), "Sectors/Bakery/GateArea"), fromBreadShop.end())
        << "the gate shows once the bread counter opens";
}

TEST_F(Level0Test, EveryPayPointShowsReachableAndClearOfEveryTriggerItCanMeet)
{
    const std::vector<BoxCollider*> atStart = StandingTriggers();
    const std::vector<ShownArea> shown = BuyTheWholeFarm();
    EXPECT_EQ(shown.size(), FarmComponents<UnlockableArea>().size()) << "every farm area shows and is bought";

    for (const ShownArea& area : shown) {
        EXPECT_TRUE(area.isReachableWhenShown) << area.path << " shows where the player cannot walk";
        // A pay point meets what stands from the start and what other purchases switch on,
        // except what only its own purchase or a later one of its branch brings; and it meets
        // the pay points shown at the same time: those neither before nor after it in a branch.
        const std::set<std::string> followers = Followers(area.path);
        auto canMeet = [&](const BoxCollider& aTrigger) {
            if (aTrigger.gameObject().GetComponent<UnlockableArea>() == nullptr)
                return true;
            const std::string other = StagePath(aTrigger.gameObject());
            return other != area.path && !followers.contains(other) && !Followers(other).contains(area.path);
        };
        auto expectClear = [&](const BoxCollider& aTrigger) {
            if (canMeet(aTrigger)) {
                EXPECT_FALSE(FootprintsMeet(area.pad, aTrigger.bounds())) << area.path << " overlaps the trigger of " << StagePath(aTrigger.gameObject());
            }
        };
        for (const BoxCollider* trigger : atStart)
            expectClear(*trigger);
        for (const ShownArea& other : shown)
            if (other.path != area.path && !followers.contains(other.path))
                for (const BoxCollider* trigger : other.opened)
                    expectClear(*trigger);
    }
}

TEST_F(Level0Test, TheBoughtFarmStandsOnOpenFloorEveryTriggerReachableAndFreeOfSolids)
{
    static_cast<void>(BuyTheWholeFarm());
    for (const PickupPoint* point : FarmComponents<PickupPoint>())
        EXPECT_TRUE(point->IsUnlocked()) << point->gameObject().name();
    for (const Assistant* assistant : FarmComponents<Assistant>())
        EXPECT_TRUE(assistant->IsUnlocked() && assistant->gameObject().activeInHierarchy()) << assistant->gameObject().name();
    for (const SimpleUnlockable* piece : FarmComponents<SimpleUnlockable>())
        EXPECT_EQ(piece->IsUnlocked(), piece->gameObject().name() != "BarnDoorClosed") << piece->gameObject().name();
    EXPECT_TRUE(PieceComponent<Doors>("BarnDoor")->IsUnlocked());

    std::vector<BoxCollider*> solids;
    GameObject::Find("Stage")->GetComponentsInChildren(solids);
    std::erase_if(solids, [](const BoxCollider* aCollider) { return aCollider->isTrigger() || !aCollider->isActiveAndEnabled(); });
    for (const BoxCollider* trigger : StandingTriggers()) {
        if (IsInSectors(trigger->gameObject()))
            continue;
        const std::string where = StagePath(trigger->gameObject());
        EXPECT_TRUE(IsReachable(*trigger)) << where;
        for (const BoxCollider* solid : solids) {
            const Bounds a = trigger->bounds();
            const Bounds b = solid->bounds();
            const bool isInside = a.min().x < b.max().x && a.max().x > b.min().x && a.min().y < b.max().y && a.max().y > b.min().y &&
                                  a.min().z < b.max().z && a.max().z > b.min().z;
            EXPECT_FALSE(isInside) << where << " lies in the solid " << StagePath(solid->gameObject());
        }
    }
}

TEST_F(Level0Test, TheBoughtFarmMakesAndSellsOrUsesEveryFarmItemType)
{
    static_cast<void>(BuyTheWholeFarm());
    std::set<ItemType> made;
    std::set<ItemType> taken;
    for (const ItemContainer* source : FarmComponents<ItemContainer>(false))
        made.insert(source->ItemType());
    for (const Animal* animal : FarmComponents<Animal>(false))
        made.insert(animal->ProductType());
    for (const FactoryMachine* machine : FarmComponents<FactoryMachine>(false))
        made.insert(machine->ItemType());
    for (const ConveyorContainer* tray : FarmComponents<ConveyorContainer>(false))
        if (tray->ActionType() == ConveyorContainerActionType::Place)
            taken.insert(tray->ItemType());
    std::set<ItemType> sold;
    for (const CustomerContainer* counter : FarmComponents<CustomerContainer>(false))
        sold.insert(counter->ItemType());
    for (int value = static_cast<int>(ItemType::Agriculture_Wheat); value < ItemTypeCount; ++value) {
        const auto type = static_cast<ItemType>(value);
        EXPECT_TRUE(made.contains(type)) << ItemTypeName(type) << " is made nowhere";
        EXPECT_TRUE(taken.contains(type) || sold.contains(type)) << ItemTypeName(type) << " is used and sold nowhere";
    }
    for (const ItemType type : sold)
        EXPECT_TRUE(made.contains(type)) << "a counter waits for " << ItemTypeName(type);
    EXPECT_EQ(sold, (std::set<ItemType>{ItemType::Agriculture_Eggs, ItemType::Agriculture_Bread, ItemType::Butter, ItemType::Pizza,
                                        ItemType::MilkPack, ItemType::TomatoPaste}));
}

TEST_F(Level0Test, EveryTrayCounterAndSectorSourceCarriesTheBadgeOfItsOwnItemType)
{
    // The badge's icon is set in data beside the container's item type; the two must agree,
    // and the icon must be one the UI draws.
    const auto checkBadge = [](const Component& aContainer, ItemType aType) {
        const auto* badge = aContainer.GetComponentInChildren<UI_ContainerItemType>(true);
        ASSERT_NE(badge, nullptr) << StagePath(aContainer.gameObject()) << " has no badge";
        const Transform* icon = badge->transform().Find("Badge/Icon");
        ASSERT_NE(icon, nullptr) << StagePath(aContainer.gameObject());
        const std::string& sprite = icon->gameObject().GetComponent<UISprite>()->spriteName();
        EXPECT_EQ(sprite, "item_" + std::string(ItemTypeName(aType))) << StagePath(aContainer.gameObject());
        EXPECT_FALSE(UIIconSet::Find(sprite).empty()) << sprite;
        EXPECT_TRUE(badge->gameObject().activeSelf()) << StagePath(aContainer.gameObject()) << "'s badge is switched off";
    };
    std::vector<ConveyorContainer*> trays;
    GameObject::Find("Stage")->GetComponentsInChildren(trays, true);
    for (const ConveyorContainer* tray : trays)
        checkBadge(*tray, tray->ItemType());
    std::vector<CustomerContainer*> counters;
    GameObject::Find("Stage")->GetComponentsInChildren(counters, true);
    for (const CustomerContainer* counter : counters)
        checkBadge(*counter, counter->ItemType());
    // The sectors' source stations hand out a product that nothing on them shows otherwise.
    std::vector<ItemContainer*> sources;
    GameObject::Find("Stage")->GetComponentsInChildren(sources, true);
    for (const ItemContainer* source : sources)
        if (source->GetComponentInChildren<UI_ContainerItemType>(true) != nullptr || IsInSectors(source->gameObject()))
            checkBadge(*source, source->ItemType());
    EXPECT_GT(trays.size(), 40u);
    EXPECT_GT(counters.size(), 12u);
}

TEST_F(Level0Test, AFloorButtonBoostsTheLinesAroundItWhileThePlayerStandsOnIt)
{
    static_cast<void>(BuyTheWholeFarm());
    const struct {
        const char* button;
        std::vector<const char*> lines;
    } buttons[] = {{"BakeryButton", {"BreadOven", "Churn", "DoughMixer"}}, {"PizzaButton", {"PizzaOven", "TomatoPress"}}};
    for (const auto& entry : buttons) {
        FloorButton* button = PieceComponent<FloorButton>(entry.button);
        ASSERT_NE(button, nullptr) << entry.button;
        std::vector<float> speeds;
        for (const char* name : entry.lines)
            speeds.push_back(PieceComponent<Multiline>(name)->CurrentConveyorSpeed());
        WalkTo(button->transform().position());
        EXPECT_TRUE(button->IsPressed()) << entry.button;
        for (size_t i = 0; i < entry.lines.size(); ++i)
            EXPECT_FLOAT_EQ(PieceComponent<Multiline>(entry.lines[i])->CurrentConveyorSpeed(), 2.0f * speeds[i]) << entry.lines[i];
        WalkTo(button->transform().position() + Vector3{0.0f, 0.0f, -2.5f});
        EXPECT_FALSE(button->IsPressed()) << entry.button;
        for (size_t i = 0; i < entry.lines.size(); ++i)
            EXPECT_FLOAT_EQ(PieceComponent<Multiline>(entry.lines[i])->CurrentConveyorSpeed(), speeds[i]) << entry.lines[i];
    }
}

TEST_F(Level0Test, ThePlayerWalksTheNavmeshsPathsIntoTheBoughtBarnAndOutAgain)
{
    static_cast<void>(BuyTheWholeFarm());
    for (const char* tray : {"FirstCowPen/CowPen/FeedTray", "SecondCowPen/CowPen/ProduceTray", "MilkVan/Counter", "FirstCowPen/CowPen/ProduceTray",
                             "DoughMixer/RightInput/Tray", "SecondCowPen/CowPen/FeedTray", "HayField/HayBed3"}) {
        ASSERT_NE(Piece(tray), nullptr) << tray;
        Vector3 target = Piece(tray)->GetComponent<BoxCollider>()->bounds().center;
        target.y = 0.0f;
        WalkAlongPath(target);
    }
}

TEST_F(Level0Test, ThePlayerWalksToTheFirstWheatBedAndHarvestsThenBuysTheHenPen)
{
    const Vector3 bed = Piece("WheatBed1")->transform().position();
    WalkTo(bed);
    ASSERT_TRUE(session.RunUntil([&] { return Carried() >= 1; }, 8.0f)) << "carrying " << Carried();

    const int purse = GameManager::Instance()->Money();
    WalkTo(Piece("HenPenArea")->transform().position());
    ASSERT_TRUE(session.RunUntil([] { return Piece("HenHouse")->activeSelf(); }, FirstPurchaseSeconds)) << "the hen pen is bought";
    EXPECT_EQ(GameManager::Instance()->Money(), purse - MainPrice("henPen"));
    EXPECT_TRUE(Piece("HenHouse")->GetComponent<SimpleUnlockable>()->IsUnlocked());
    EXPECT_TRUE(Piece("EggShopArea")->activeSelf()) << "the next area shows";
    EXPECT_FALSE(Piece("HenPenArea")->activeSelf()) << "a bought area hides";
}

TEST_F(Level0SavedGameTest, ABoughtBarnDoorStaysOpenWhenTheGameComesBack)
{
    // The passage and the props that draw its leaves closed or open are saved apart; a game
    // that comes back finds all three as they were bought.
    ASSERT_TRUE(Start());
    for (const char* path : {"HenPenArea", "EggShopArea", "WheatBedArea", "SecondHenPenArea", "WheatFieldArea", "HayFieldArea", "BarnDoorArea"}) {
        ASSERT_TRUE(Piece(path)->activeSelf()) << path << " shows in its turn";
        Area(path)->OpenFull();
        Settle(*session);
    }
    const auto pad = [] { return Piece("FirstCowPenArea")->GetComponent<BoxCollider>(); };
    ASSERT_TRUE(Piece("FirstCowPenArea")->activeSelf());
    ASSERT_TRUE(IsReachable(*pad())) << "the bought door opens the barn";
    session->RunSeconds(AutosaveSeconds);
    ASSERT_TRUE(session->RunUntil([] { return !PlayerPrefs::Main().HasPendingChanges(); }, 1.0f)) << "the autosave is committed";

    ScopedLogCapture capture;
    ASSERT_TRUE(Start());
    Settle(*session);
    for (const ScopedLogCapture::Line& line : capture.Lines())
        EXPECT_NE(line.channel, LogChannel::Error) << line.text;
    EXPECT_TRUE(PieceComponent<Doors>("BarnDoor")->IsUnlocked()) << "the passage stays open";
    EXPECT_FALSE(Piece("BarnDoorClosed")->activeSelf()) << "the closed leaves stay put away";
    EXPECT_TRUE(Piece("BarnDoorOpen")->activeSelf());
    EXPECT_FALSE(Piece("BarnDoorArea")->activeSelf());
    ASSERT_TRUE(Piece("FirstCowPenArea")->activeSelf()) << "the area inside the barn still shows";
    EXPECT_TRUE(IsReachable(*pad())) << "and the player can walk to it";
}
