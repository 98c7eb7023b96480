// The bakery, ice-cream and juice sectors of the real level 0 from a fresh game: they load
// without an error line and start closed, every pay point is priced from the sectors' cost
// table, buying the pay points one after another from the bakery's gate opens every piece,
// the developer booster swaps the first counters for their later versions, and the player,
// steered only by the touch stick, buys the bakery's gate, walks through it and carries a
// cake.

#include "assistants/Assistant.h"
#include "assistants/AssistantMovement.h"
#include "contracts/CostConfig.h"
#include "contracts/ItemType.h"
#include "framework/extensions/StringExtension.h"
#include "gameplay/core/ConfigManager.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/PrefabFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "production/containers/ItemContainer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/Line.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/PickupPoint.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/BigDoors.h"
#include "progression/targets/Booster.h"
#include "progression/targets/SimpleUnlockable.h"
#include "wiring/player/PlayerInteractor.h"

#include "framework/core/KilnEngine.h"
#include "shell/core/Menu.h"
#include "shell/screens/popup/PopupNotifyController.h"

#include "app/GameSession.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace Engine;

namespace {

// Handed to the session as its time step: at 0.02 s a frame, 50 frames make one simulated second,
// so the 30 frames run in Open() cover 0.6 s.
constexpr float Step = 0.02f;
// Open() sets this after the session member has been constructed and before it runs any frames, so
// the random draws of those frames repeat from run to run.
constexpr uint64_t Seed = 20240611;
// Share of the stick's radius a drag covers. With a radius of 100 pixels, PushTowards() would drag
// the finger 60 pixels from where it was pressed.
constexpr float Deflection = 0.6f;
constexpr float Arrival = 0.3f;
/// The cost table the sectors' pay points read.
constexpr int SectorsTable = 2;
/// The assistants' speed multiplier the sectors' speed upgrades buy.
constexpr float BoughtAssistantSpeed = 1.5f;

/// One product of a sector: its pieces are named after it.
struct Product {
    // Pieces are looked up by this prefix: "Cake" leads to "CakeStation", "CakeLine",
    // "CakePorter", "CakeLoader" and the cake counters.
    const char* name;
    ItemType type;
};
// Position carries meaning here: the tests look for the two counters at products[0] and for a
// single one at the others, so reordering the products makes those lookups return null.
struct SectorPlan {
    const char* name;
    Product products[3];
};
/// The first product of each sector sells at a first counter ("LVL1") that a later one
/// ("LVL4") replaces; the others at a single counter.
const SectorPlan Sectors[] = {
    {"Bakery", {{"Cake", ItemType::Bakery_Cake}, {"Donut", ItemType::Bakery_Donut}, {"Cookie", ItemType::Bakery_Cookie}}},
    {"IceCream", {{"Popsicle", ItemType::IceCream_Popsicle}, {"Cone", ItemType::IceCream_Cone}, {"Bucket", ItemType::IceCream_Bucket}}},
    {"Juice", {{"Pomegranate", ItemType::Juice_Pomegranate}, {"Orange", ItemType::Juice_Orange}, {"Apple", ItemType::Juice_Apple}}},
};

// Gives the path below the "Sectors" node, in the form Piece() and Get() take: the bakery and
// "CakeLine" make "Bakery/CakeLine".
std::string PathOf(const SectorPlan& aSector, std::string_view aPiece) { return std::string(aSector.name) + "/" + std::string(aPiece); }

/// "IceCream/GateArea": pieces of different sectors share names.
std::string NameOf(const Component& aPiece)
{
    // Just one level of parent is added, which is enough to tell pieces apart in a message: the
    // source inside the cake station reads "CakeStation/Source". A piece without a parent gives
    // its bare name.
    const Transform* parent = aPiece.transform().parent();
    return (parent != nullptr ? parent->gameObject().name() + "/" : std::string()) + aPiece.gameObject().name();
}

/// Lets the stage's developer booster act for as long as it lives, then restores the switch.
struct AllowedBooster {
    // The old value is read in the initializer, before the body overwrites the switch; the other
    // way round the destructor would restore true.
    AllowedBooster() : wasAllowed(Booster::IsAllowed()) { Booster::SetIsAllowed(true); }
    ~AllowedBooster() { Booster::SetIsAllowed(wasAllowed); }
    // A copy would restore the switch a second time, at a moment when the first guard may still
    // need it on.
    AllowedBooster(const AllowedBooster&) = delete;
    AllowedBooster& operator=(const AllowedBooster&) = delete;
    bool wasAllowed;
};

// Kept apart from testing::Test so that two fixtures can share it, one of them with a further base
// built before it. Constructing it starts the session, and Open() must then run before player or
// interactor is used. The lookups search the live stage at each call and store nothing.
class SectorsSession {
public:
    // Meant to be called from SetUp(): a failed ASSERT leaves just this function, but Google Test
    // then skips the test body, so no test runs with the pointers still null.
    void Open()
    {
        Random::InitState(Seed);
        ASSERT_TRUE(session.IsReady());
        // Loading takes frames, so the stage is polled for up to two simulated seconds. The
        // condition merely tests that the player exists; the pointer is fetched further down.
        ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f)) << "the level loads";
        session.RunFrames(30); // the stick is switched on once play begins
        // These walks are a player's who knows the game: no tutorial stops them.
        if (TutorialManager* tutorial = TutorialManager::Instance())
            tutorial->HideTutorial(false);
        player = GameObject::Find("Stage/Player");
        ASSERT_NE(player, nullptr);
        interactor = player->GetComponent<PlayerInteractor>();
        ASSERT_NE(interactor, nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
        // An empty path stands for the "Sectors" node itself. All() uses that node without a null
        // check and relies on this assertion.
        ASSERT_NE(Piece(""), nullptr) << "the stage holds the sectors";
    }

    /// A piece by its path under the sectors, active or not; the sectors themselves for "".
    [[nodiscard]] static GameObject* Piece(std::string_view aPath)
    {
        // The global search serves for the stage alone. The pieces below are reached through their
        // parents, since the tests must also find inactive ones, such as a locked line.
        GameObject* stage = GameObject::Find("Stage");
        Transform* sectors = stage != nullptr ? stage->transform().Find("Sectors") : nullptr;
        // Handles two cases at once: no "Sectors" node gives null whatever the path, and an empty
        // path gives the node itself instead of being searched for.
        if (sectors == nullptr || aPath.empty())
            return sectors != nullptr ? &sectors->gameObject() : nullptr;
        Transform* piece = sectors->Find(aPath);
        return piece != nullptr ? &piece->gameObject() : nullptr;
    }
    template <typename T>
    [[nodiscard]] static T* Get(std::string_view aPath)
    {
        // Null means either that the piece is missing or that it has no such component; the caller
        // cannot tell which.
        GameObject* piece = Piece(aPath);
        return piece != nullptr ? piece->GetComponent<T>() : nullptr;
    }
    /// Every component of type T in the sectors, inactive ones included.
    template <typename T>
    [[nodiscard]] static std::vector<T*> All()
    {
        std::vector<T*> found;
        // The true flag brings in inactive objects. Without it locked lines and hidden pay points
        // would drop out, and loops over All() would pass without having looked at them.
        Piece("")->GetComponentsInChildren(found, true);
        return found;
    }

    // Members are destroyed in reverse order, so the capture also outlives the session and hears
    // its shutdown.
    ScopedLogCapture capture; ///< first in: sees the bootstrap and the level load
    TestSupport::GameSession session{"data-real", Step};
    // Both pointers are borrowed from the stage: Open() fills them and nothing here frees them.
    GameObject* player = nullptr;
    PlayerInteractor* interactor = nullptr;
};

// Google Test builds a new fixture for each test, and with it a new session, so purchases made by
// one test are not seen by the next.
class SectorsTest : public testing::Test, public SectorsSession {
protected:
    void SetUp() override { Open(); }

    [[nodiscard]] static const ::CostConfig& Table() { return *ConfigManager::Instance()->CostConfig().at(SectorsTable); }
    /// The price of aKey in the sectors' table with its multiplier; -1 when absent.
    [[nodiscard]] static int SectorPrice(std::string_view aKey)
    {
        // The first entry with exactly this key wins. A Value of 5 with a Multiplier of 10 gives
        // 50; the -1 for an absent key lies below any valid price, so a check for a price above 0
        // also catches a misspelt key.
        for (const CostData& entry : Table().Struct)
            if (entry.Key == aKey)
                return entry.Value * Table().Multiplier;
        return -1;
    }

    // A failed ASSERT returns from this helper alone and the calling test goes on, so after a
    // failed walk the first reported failure is the one to read.
    void WalkTo(Vector3 aTarget) { ASSERT_TRUE(session.WalkTo(player->transform(), aTarget, Deflection, Arrival)); }

    /// Holds a stick drag towards aTarget for aSeconds, then lets go: a walk that may be
    /// stopped on the way.
    void PushTowards(Vector3 aTarget, float aSeconds)
    {
        // Move and release both add the drag to this pixel, so the finger is lifted exactly where
        // it was held.
        constexpr Vector2 pressPixel = {540.0f, 500.0f};
        Vector3 way = aTarget - player->transform().position();
        // Height is dropped before normalizing, or a target above or below the player would weaken
        // the push: (3, 5, 4) becomes (3, 0, 4) and then (0.6, 0, 0.8).
        way.y = 0.0f;
        const Vector3 direction = way.normalized();
        // World x goes to screen x and world z to screen y. For the direction (0.6, 0, 0.8) and a
        // radius of 100 pixels the drag is (36, 48), 60 pixels long. It is worked out once, so the
        // push keeps its heading even if the player slides along an obstacle.
        const Vector2 drag = Vector2{direction.x, direction.z} * (Deflection * TestSupport::GameSession::StickRadiusPixels());
        // The script starts on the next frame, and the wait separates press from move, so the
        // touch begins at the press pixel before it is dragged.
        session.Script().AtFrame(Time::frameCount() + 1).Press(0, pressPixel).Wait(1).Move(0, pressPixel + drag);
        session.RunSeconds(aSeconds);
        session.Script().AtFrame(Time::frameCount() + 1).Release(0, pressPixel + drag);
        // The release is scripted for the next frame; these frames let it take effect before the
        // test reads a position or starts another walk.
        session.RunFrames(3);
    }
};

// The booster acts before the level's first frame: the switch, a base before the session,
// is on before the session is made.
class SectorsWithBoosterTest : public testing::Test, private AllowedBooster, public SectorsSession {
protected:
    // Bases are destroyed in reverse order too, so the session ends while the booster is still
    // allowed and the switch is restored after it.
    void SetUp() override { Open(); }
};

} // namespace

// Checks the untouched level from the log down to single pieces. Missing pieces stop the test
// through ASSERT, since the lines after them use the pointer; wrong states are EXPECTs, so that
// one run lists them all.
TEST_F(SectorsTest, TheSectorsLoadWithoutAnErrorLineAndStartClosed)
{
    for (const ScopedLogCapture::Line& line : capture.Lines())
        EXPECT_NE(line.channel, LogChannel::Error) << line.text;
    const NavigationWorld& navigation = session.World().Service<NavigationWorld>();
    // The "no path" checks below need a finished mesh with the gates already cut into it. An
    // unbuilt mesh would have no path for the wrong reason, and a pending change could leave a
    // gate open to walkers.
    ASSERT_TRUE(session.RunUntil([&] { return navigation.isBuilt() && !navigation.hasPendingChanges(); }, 5.0f));
    std::vector<Vector3> corners;
    for (const SectorPlan& sector : Sectors) {
        SCOPED_TRACE(sector.name);
        const BigDoors* gate = Get<BigDoors>(PathOf(sector, "Gate"));
        ASSERT_NE(gate, nullptr);
        EXPECT_FALSE(gate->IsUnlocked());
        EXPECT_TRUE(gate->gameObject().activeSelf()) << "the closed gate stands";
        const UnlockableArea* gateArea = Get<UnlockableArea>(PathOf(sector, "GateArea"));
        ASSERT_NE(gateArea, nullptr);
        EXPECT_FALSE(gateArea->IsVisible()) << "a gate's pay point waits to be shown";
        // The sectors lie towards greater x, so the pay point must be on the low side of this
        // limit; beyond a closed gate nobody could get to it.
        EXPECT_LT(gateArea->transform().position().x, 19.5f) << "the gate is paid for from the farm";
        const Vector3 station = Piece(PathOf(sector, std::string(sector.products[0].name) + "Station"))->transform().position();
        // BuyingEveryPayPointFromTheBakeryGateOpensEverySectorPiece asks for paths in the same way
        // once the gates are gone, and there expects to find them.
        EXPECT_FALSE(navigation.CalculatePath(gateArea->transform().position(), station, corners))
            << "no walker finds a way into the sector past its closed gate";

        for (int i = 0; i < 3; ++i) {
            const Product& product = sector.products[i];
            SCOPED_TRACE(product.name);
            const std::string name = product.name;
            const ItemContainer* source = Get<ItemContainer>(PathOf(sector, name + "Station/Source"));
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(source->ItemType(), product.type);
            EXPECT_FALSE(Get<SimpleUnlockable>(PathOf(sector, name + "Station"))->IsUnlocked());

            const Line* line = Get<Line>(PathOf(sector, name + "Line"));
            ASSERT_NE(line, nullptr);
            EXPECT_FALSE(line->IsUnlocked());
            // Locked looks different by type: a locked line is inactive, whereas the closed gate
            // above must be active to block the way.
            EXPECT_FALSE(line->gameObject().activeSelf());
            EXPECT_EQ(line->StartContainer()->ItemType(), product.type);
            EXPECT_EQ(line->FinishContainer()->ItemType(), product.type);
            EXPECT_GT(line->FinishContainer()->transform().position().x, line->StartContainer()->transform().position().x)
                << "the belt runs from the stations to the counters";

            // Index 0 of the cake gives "CakeCounterLVL1" and "CakeCounterLVL4"; the donut at
            // index 1 gives "DonutCounter" alone.
            const std::vector<std::string> counters =
                i == 0 ? std::vector<std::string>{name + "CounterLVL1", name + "CounterLVL4"} : std::vector<std::string>{name + "Counter"};
            for (const std::string& counterName : counters) {
                const PickupPoint* counter = Get<PickupPoint>(PathOf(sector, counterName));
                ASSERT_NE(counter, nullptr) << counterName;
                EXPECT_FALSE(counter->IsUnlocked()) << counterName;
                EXPECT_EQ(counter->Container()->ItemType(), product.type) << counterName;
            }
            if (i == 0) {
                // Both lookups are used unchecked because the loop above has already asserted that
                // these counters exist.
                EXPECT_GT(Get<PickupPoint>(PathOf(sector, name + "CounterLVL4"))->Container()->Capacity(),
                          Get<PickupPoint>(PathOf(sector, name + "CounterLVL1"))->Container()->Capacity())
                    << "the later counter takes larger orders";
            }
            for (const char* role : {"Porter", "Loader"}) {
                const Assistant* assistant = Get<Assistant>(PathOf(sector, name + role));
                ASSERT_NE(assistant, nullptr) << role;
                EXPECT_FALSE(assistant->IsUnlocked()) << role;
                EXPECT_EQ(assistant->ItemType(), product.type) << role;
            }
        }
    }
    for (const UnlockableArea* area : All<UnlockableArea>())
        EXPECT_FALSE(area->IsVisible()) << NameOf(*area) << ": nothing in the sectors shows before the farm opens them";
}

// Two passes: each sector pay point against every other trigger of the stage, then each sector
// trigger, pay points included, against every solid of the stage. Inactive colliders count as
// well, since a locked piece takes up its place later on.
TEST_F(SectorsTest, NoPayPointOverlapsAnotherTriggerAndNothingSolidStandsOnASectorTrigger)
{
    // Boxes that merely touch are apart: each is shrunk a little before the test.
    auto overlap = [](const BoxCollider& aLeft, const BoxCollider& aRight) {
        Bounds left = aLeft.bounds();
        Bounds right = aRight.bounds();
        // Extents are half sizes, so each side moves in by 0.01. Two boxes sharing a face at x = 2
        // then end at 1.99 and 2.01 and no longer intersect.
        left.extents = left.extents - Vector3::one() * 0.01f;
        right.extents = right.extents - Vector3::one() * 0.01f;
        return left.Intersects(right);
    };
    const GameObject* stage = GameObject::Find("Stage");
    const Transform* body = stage->transform().Find("Player");
    std::vector<BoxCollider*> stageColliders;
    stage->GetComponentsInChildren(stageColliders, true);
    std::vector<const BoxCollider*> triggers;
    std::vector<const BoxCollider*> solids;
    for (const BoxCollider* collider : stageColliders) {
        if (body != nullptr && collider->transform().IsChildOf(*body))
            continue; // the player's own body and magnet go everywhere
        // A solid collider that carries a NavMeshSurface goes into neither list: it is ground to
        // walk on, and triggers are expected to lie on it.
        if (collider->isTrigger())
            triggers.push_back(collider);
        else if (collider->GetComponent<NavMeshSurface>() == nullptr)
            solids.push_back(collider);
    }
    for (const UnlockableArea* area : All<UnlockableArea>()) {
        const BoxCollider* payPoint = area->GetComponent<BoxCollider>();
        ASSERT_NE(payPoint, nullptr) << NameOf(*area);
        for (const BoxCollider* other : triggers) {
            // The pay point is itself in the trigger list and would be reported as overlapping
            // itself.
            if (other != payPoint) {
                EXPECT_FALSE(overlap(*payPoint, *other)) << NameOf(*area) << " overlaps " << NameOf(*other);
            }
        }
    }
    for (const BoxCollider* trigger : All<BoxCollider>()) {
        if (!trigger->isTrigger())
            continue;
        for (const BoxCollider* solid : solids) {
            EXPECT_FALSE(overlap(*trigger, *solid)) << NameOf(*solid) << " stands on " << NameOf(*trigger);
        }
    }
}

TEST_F(SectorsTest, EachSectorAreaTakesItsPriceFromTheSectorTableTimesItsMultiplier)
{
    // With a multiplier of 1, an area that ignored the multiplier would still show the right price
    // and the test would prove nothing.
    ASSERT_GT(Table().Multiplier, 1);
    const std::vector<UnlockableArea*> areas = All<UnlockableArea>();
    ASSERT_FALSE(areas.empty());
    for (UnlockableArea* area : areas)
        area->Show(false); // a hidden area reads its price when it first runs
    session.StepFrame();
    for (const UnlockableArea* area : areas) {
        const std::string name = NameOf(*area);
        // Both fields are read by their names as text, so renaming one in UnlockableArea means
        // changing it here too; the compiler will not notice.
        EXPECT_EQ(Kiln::Extensions::StringExtension::EvalAsProperty<int>("_costConfigIndex", area), SectorsTable) << name;
        const auto key = Kiln::Extensions::StringExtension::EvalAsProperty<std::string>("_costConfigKey", area);
        const int price = SectorPrice(key);
        // An unknown key comes back as -1 and stops the test here, with the key in the message.
        ASSERT_GT(price, 0) << name << ": key \"" << key << "\"";
        EXPECT_EQ(area->UnlockCost(), price) << name;
    }
}

// Walks the chain of purchases in rounds: collect the areas in view, open each in full, step a
// frame so the next ones appear, and stop when none is left. The set of bought areas then shows
// whether the chain reached them all.
TEST_F(SectorsTest, BuyingEveryPayPointFromTheBakeryGateOpensEverySectorPiece)
{
    // The pay points are bought in the order they come into view; each shows the next ones.
    UnlockableArea* first = Get<UnlockableArea>("Bakery/GateArea");
    ASSERT_NE(first, nullptr);
    first->Show(true);
    session.StepFrame();
    std::set<const UnlockableArea*> bought;
    // The limit turns an area that keeps coming back into a failed test instead of an endless
    // loop.
    for (int round = 0; round < 100; ++round) {
        std::vector<UnlockableArea*> visible;
        // Called without the flag for inactive objects, unlike All(), so hidden and already bought
        // areas are left out.
        Piece("")->GetComponentsInChildren(visible);
        if (visible.empty())
            break;
        for (UnlockableArea* area : visible) {
            // For a pay point, unlocked means ready to take money, not bought.
            EXPECT_TRUE(area->IsUnlocked()) << NameOf(*area) << " accepts money once shown";
            EXPECT_TRUE(bought.insert(area).second) << NameOf(*area) << " shows again after being bought";
            // The list was collected before this call, so areas shown by this purchase wait for
            // the next round.
            area->OpenFull();
        }
        session.StepFrame();
    }
    for (const UnlockableArea* area : All<UnlockableArea>())
        EXPECT_TRUE(bought.contains(area)) << NameOf(*area) << " is never reached";

    session.RunSeconds(8.0f); // the gates' key animations and the pop-ins
    for (const BigDoors* gate : All<BigDoors>()) {
        EXPECT_TRUE(gate->IsUnlocked()) << NameOf(*gate);
        EXPECT_FALSE(gate->gameObject().activeSelf()) << "an opened gate is gone";
    }
    for (const SimpleUnlockable* prop : All<SimpleUnlockable>())
        EXPECT_TRUE(prop->IsUnlocked()) << NameOf(*prop);
    for (const Line* line : All<Line>())
        EXPECT_TRUE(line->IsUnlocked()) << NameOf(*line);
    for (const PickupPoint* counter : All<PickupPoint>()) {
        const std::string& name = counter->gameObject().name();
        // The expectation depends on the name: "CakeCounterLVL1" must be locked again by now,
        // while "CakeCounterLVL4" and "DonutCounter" must be open.
        EXPECT_EQ(counter->IsUnlocked(), name.find("LVL1") == std::string::npos) << name << ": the later counter replaces the first";
    }
    for (const Assistant* assistant : All<Assistant>()) {
        EXPECT_TRUE(assistant->IsUnlocked()) << NameOf(*assistant);
        EXPECT_FLOAT_EQ(assistant->Movement()->SpeedMultiplier(), BoughtAssistantSpeed) << NameOf(*assistant);
    }

    // Walkers go by the navmesh: from the farm, every place where something is bought,
    // taken, put down or sold is within an assistant's reach at the end of a path.
    const NavigationWorld& navigation = session.World().Service<NavigationWorld>();
    // Opening a gate changes the mesh with a delay; a path asked for too early would still run
    // into the closed gate.
    ASSERT_TRUE(session.RunUntil([&] { return !navigation.hasPendingChanges(); }, 5.0f)) << "the opened gates are carved out";
    std::vector<const Component*> places(bought.begin(), bought.end());
    for (const ItemContainer* source : All<ItemContainer>())
        places.push_back(source);
    for (const ConveyorContainer* tray : All<ConveyorContainer>())
        places.push_back(tray);
    // The container is measured, not the counter's own origin, because goods are put down at the
    // container.
    for (const PickupPoint* counter : All<PickupPoint>())
        places.push_back(counter->Container());
    const Vector3 farm = first->transform().position();
    std::vector<Vector3> corners;
    for (const Component* place : places) {
        const Vector3 target = place->transform().position();
        EXPECT_TRUE(navigation.CalculatePath(farm, target, corners)) << NameOf(*place) << " cannot be reached from the farm";
        // Without corners there is no last one to measure from, and back() on an empty vector is
        // undefined. The missing path has been reported above.
        if (corners.empty())
            continue;
        // A path may end beside its target, so the gap is measured on the ground. Target (10, 1,
        // 4) and last corner (9.4, 0, 3.2) leave (0.6, 0, 0.8), a gap of 1, which must not exceed
        // the assistants' reach.
        Vector3 miss = target - corners.back();
        miss.y = 0.0f;
        EXPECT_LE(miss.magnitude(), Assistant::ReachDistance) << NameOf(*place) << ": the path ends " << miss.magnitude() << " short";
    }
}

TEST_F(SectorsTest, EveryLineRaisesItsProductToTheLastStageAndEachStageAddsToThePrice)
{
    for (Line* line : All<Line>()) {
        SCOPED_TRACE(NameOf(*line));
        // The line is unlocked directly, not through its pay point, so this test does not depend
        // on the chain of purchases.
        line->Unlock(false);
        Item* item = PrefabFactory::SpawnItem(line->StartContainer()->ItemType());
        ASSERT_NE(item, nullptr);
        item->gameObject().SetActive(true); // as a source hands it out
        // Read before the item enters the line, as the base for the comparison at the end.
        const int plainPrice = item->FinalCost();
        line->StartContainer()->AddItem(*item);
        // The item pointer is used again after the wait, so the line has to raise and deliver this
        // same item, not a replacement.
        ASSERT_TRUE(session.RunUntil([&] { return !line->FinishContainer()->CurrentItems().empty(); }, 10.0f)) << "the item arrives";
        // Stages count from 0: an item with three stages must arrive at stage 2.
        EXPECT_EQ(item->CurrentStage(), item->StageCount() - 1);
        EXPECT_GE(item->StageCount(), 2);
        // Three stages mean two raises of at least 1 each. From a plain price of 10 the final one
        // must be above 10 + 3 - 2 = 11, so 12 or more. Just the total is compared, not each
        // single raise.
        EXPECT_GT(item->FinalCost(), plainPrice + item->StageCount() - 2) << "each stage adds to the price";
    }
}

// Nothing is bought here: the state checked is what the booster has left behind by the end of
// Open().
TEST_F(SectorsWithBoosterTest, TheBoosterLocksTheFirstCountersOpensTheLaterOnesAndTheGates)
{
    for (const ScopedLogCapture::Line& line : capture.Lines())
        EXPECT_NE(line.channel, LogChannel::Error) << line.text;
    EXPECT_GT(GameManager::Instance()->Money(), 100) << "the booster's purse";
    for (const SectorPlan& sector : Sectors) {
        SCOPED_TRACE(sector.name);
        const std::string first = sector.products[0].name;
        EXPECT_FALSE(Get<PickupPoint>(PathOf(sector, first + "CounterLVL1"))->IsUnlocked());
        EXPECT_TRUE(Get<PickupPoint>(PathOf(sector, first + "CounterLVL4"))->IsUnlocked());
        EXPECT_TRUE(Get<BigDoors>(PathOf(sector, "Gate"))->IsUnlocked());
        for (const Product& product : sector.products)
            EXPECT_TRUE(Get<Line>(PathOf(sector, std::string(product.name) + "Line"))->IsUnlocked()) << product.name;
    }
}

TEST_F(SectorsTest, ThePlayerBuysTheBakeryGateWalksThroughAndCarriesACake)
{
    GameObject* gate = Piece("Bakery/Gate");
    UnlockableArea* gateArea = Get<UnlockableArea>("Bakery/GateArea");
    const Vector3 payPoint = gateArea->transform().position();
    // The far side of the gate, 2.5 further along x. The same point is the goal before and after
    // the purchase, so the gate alone decides whether the player gets there.
    const Vector3 inside = gate->transform().position() + Vector3{2.5f, 0.0f, 0.0f};
    // Start on the farm, just short of the pay point (hidden until the farm shows it).
    player->transform().SetPosition(payPoint - Vector3{0.75f, 0.0f, 0.0f});
    session.RunFrames(2);

    // WalkTo() would fail the test when the player is stopped, and being stopped is the expected
    // result here.
    PushTowards(inside, 2.0f);
    EXPECT_LT(player->transform().position().x, gate->transform().position().x) << "the closed gate holds the player back";

    // Must cover the gate's price, or the wait below runs out of time. The amount left is compared
    // exactly, so nothing else may earn or cost money in between.
    const int purse = 5000;
    GameManager::Instance()->SetMoney(purse);
    gateArea->Show(true);
    session.StepFrame();
    WalkTo(payPoint);
    // An opened gate is deactivated, not destroyed, so the pointer taken at the start can still be
    // asked.
    ASSERT_TRUE(session.RunUntil([&] { return !gate->activeSelf(); }, 20.0f)) << "the gate opens once paid";
    EXPECT_EQ(GameManager::Instance()->Money(), purse - SectorPrice("bakeryGate"));
    auto* popup = Brindle::Menu::Find<Brindle::PopupNotifyController>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->View()->description->text(), "The bakery is open!") << "a notice tells of the new sector";
    EXPECT_FALSE(gateArea->gameObject().activeSelf()) << "a bought area hides";

    WalkTo(inside);
    const GameObject* station = Piece("Bakery/CakeStation");
    ASSERT_TRUE(station->activeSelf()) << "the gate's purchase opens the cake station";
    EXPECT_TRUE(Get<UnlockableArea>("Bakery/CakeCounterArea")->gameObject().activeSelf()) << "the cake counter's pay point shows";
    WalkTo(station->transform().position());
    // Goods are handed over some time after the player arrives, hence the wait instead of an
    // immediate check.
    ASSERT_TRUE(session.RunUntil([&] { return interactor->FindItemInInventory(ItemType::Bakery_Cake, -1) != nullptr; }, 5.0f))
        << "carrying " << interactor->GetCurrentInventoryCapacity();
}
