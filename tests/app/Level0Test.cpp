// The real level 0 from a fresh game: it loads without an error line, holds the farm's
// opening pieces in their starting states, prices its first purchases within a fresh
// purse, and the player, steered only by the touch stick, harvests wheat at the first bed
// and buys the hen pen.

#include "gameplay/core/ConfigManager.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "gameplay/items/ItemType.h"
#include "gameplay/player/PlayerInteractor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "platform/ui/UIRoot.h"
#include "production/animals/Animal.h"
#include "production/containers/ItemContainer.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/PickupPoint.h"
#include "progression/areas/CostConfig.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/SimpleUnlockable.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace Engine;

namespace {

constexpr float Step = 0.02f;
constexpr uint64_t Seed = 20240611;
/// The stick's deflection on every walk: 0.6 of the rim, 6 units per second.
constexpr float Deflection = 0.6f;
constexpr float Arrival = 0.3f;
/// The opening the stage promises: the first purchase within two minutes of a fresh game.
constexpr float FirstPurchaseSeconds = 120.0f;

class Level0Test : public testing::Test {
protected:
    void SetUp() override
    {
        Random::InitState(Seed);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f)) << "the level loads";
        session.RunFrames(30); // the stick is switched on once play begins
        player = GameObject::Find("Stage/Player");
        interactor = player->GetComponent<PlayerInteractor>();
        ASSERT_NE(interactor, nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_NE(TestSupport::GameSession::Stick(), nullptr);
    }

    /// A stage piece by its path under "Stage", active or not.
    [[nodiscard]] static GameObject* Piece(std::string_view aPath)
    {
        GameObject* stage = GameObject::Find("Stage");
        if (stage == nullptr)
            return nullptr;
        Transform* piece = stage->transform().Find(aPath);
        return piece != nullptr ? &piece->gameObject() : nullptr;
    }
    [[nodiscard]] static UnlockableArea* Area(std::string_view aName)
    {
        GameObject* area = Piece(aName);
        return area != nullptr ? area->GetComponent<UnlockableArea>() : nullptr;
    }
    /// The price of aKey in the stage's main cost table, with its multiplier; -1 when absent.
    [[nodiscard]] static int MainPrice(std::string_view aKey)
    {
        const ::CostConfig* table = ConfigManager::Instance()->CostConfig().at(0);
        for (const CostData& entry : table->Struct)
            if (entry.Key == aKey)
                return entry.Value * table->Multiplier;
        return -1;
    }

    [[nodiscard]] Vector3 Position() const { return player->transform().position(); }
    [[nodiscard]] int Carried() const { return interactor->GetCurrentInventoryCapacity(); }

    /// Walks the player in a straight line to aTarget with a held stick drag.
    void WalkTo(Vector3 aTarget) { ASSERT_TRUE(session.WalkTo(player->transform(), aTarget, Deflection, Arrival)); }

    ScopedLogCapture capture; ///< first in: sees the bootstrap and the level load
    TestSupport::GameSession session{"data-real", Step};
    GameObject* player = nullptr;
    PlayerInteractor* interactor = nullptr;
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

TEST_F(Level0Test, TheOpeningPiecesStandInTheirStartingStates)
{
    const struct {
        const char* path;
        bool isActive;
    } pieces[] = {
        {"WheatBed1", true},       {"WheatBed2", true},     {"WheatBed3", false},     {"HenHouse", false},
        {"EggShop", false},        {"TrashBox", true},      {"Scarecrow", false},     {"HenPenArea", true},
        {"EggShopArea", false},    {"WheatBedArea", false}, {"ScarecrowArea", false},
    };
    for (const auto& piece : pieces) {
        const GameObject* object = Piece(piece.path);
        ASSERT_NE(object, nullptr) << piece.path;
        EXPECT_EQ(object->activeSelf(), piece.isActive) << piece.path;
    }
    EXPECT_EQ(Piece("WheatBed1")->GetComponent<ItemContainer>()->ItemType(), ItemType::Agriculture_Wheat);
    ASSERT_NE(Piece("HenHouse/HenPen")->GetComponent<Animal>(), nullptr);
    EXPECT_EQ(Piece("EggShop/Counter")->GetComponent<CustomerContainer>()->ItemType(), ItemType::Agriculture_Eggs);
    EXPECT_FALSE(Piece("EggShop")->GetComponent<PickupPoint>()->IsUnlocked());
}

TEST_F(Level0Test, EachAreaTakesItsPriceFromTheMainCostTable)
{
    const struct {
        const char* area;
        const char* key;
    } areas[] = {{"HenPenArea", "henPen"}, {"EggShopArea", "eggShop"}, {"WheatBedArea", "thirdWheatBed"}, {"ScarecrowArea", "scarecrow"}};
    for (const auto& entry : areas) {
        const UnlockableArea* area = Area(entry.area);
        ASSERT_NE(area, nullptr) << entry.area;
        const int price = MainPrice(entry.key);
        ASSERT_GT(price, 0) << entry.key;
        if (area->gameObject().activeSelf()) {
            EXPECT_EQ(area->UnlockCost(), price) << entry.area;
        }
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
