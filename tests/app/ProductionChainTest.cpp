// One whole production chain from the bootstrap scene, played only through the touch
// stick: the player takes flour from a source, feeds it to a line whose machine raises
// it, collects the products at the line's end, sells an order of ten at a customer
// counter and walks over the money thrown, which the magnet pulls in. The in-game cash
// counter ends on the starting cash plus the order's price.
//
// The level (data-chain/Scenes/ChainTest.json), seen from above, +z up the screen:
//
//     z  5   FlourSource (0, 5)
//        3                       OutputTray (6, 3)
//        0   Player (0, 0)       Machine (6, 0)       Counter (12, 0)
//       -3.5                     InputTray (6, -3.5)
//
// The player exchanges every 0.25 s and the line takes from its tray every 0.25 s with a
// belt of 4 units per second, so the chain runs in a few seconds of game time.

#include "contracts/CacheCore.h"
#include "framework/core/KilnEngine.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/Line.h"
#include "production/money/Money.h"
#include "production/sales/CustomerContainer.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/ButtonsBar.h"
#include "shell/screens/ingame/CashBar.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/ingame/InGameView.h"
#include "shell/ui/UIButtonTrigger.h"
#include "wiring/GameTypes.h"
#include "wiring/player/PlayerInteractor.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace Engine;

namespace {

constexpr float Step = 0.02f;
constexpr uint64_t Seed = 20240611;
/// The stick's deflection on every walk: 0.6 of the rim, 6 units per second.
constexpr float Deflection = 0.6f;
/// How close to its target a walk must end; every trigger on the way is wider than this.
constexpr float Arrival = 0.3f;
constexpr int OrderSize = 10;

class ProductionChainTest : public testing::Test {
protected:
    void SetUp() override
    {
        Random::InitState(Seed);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f)) << "the level loads";
        world.RunFrames(30, Step); // the stick is switched on once play begins

        player = GameObject::Find("Stage/Player");
        interactor = player->GetComponent<PlayerInteractor>();
        line = GameObject::Find("Stage/FlourLine")->GetComponent<Line>();
        counter = GameObject::Find("Stage/FlourShop/Counter")->GetComponent<CustomerContainer>();
        ASSERT_NE(interactor, nullptr);
        ASSERT_NE(GameObject::Find("Stage/FlourSource"), nullptr);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(Stick(), nullptr);
        ASSERT_NE(Display(), nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    template <typename Condition>
    bool RunUntil(Condition aCondition, float aSeconds)
    {
        return session.RunUntil(aCondition, aSeconds);
    }
    [[nodiscard]] static TouchStickController* Stick() { return TestSupport::GameSession::Stick(); }
    [[nodiscard]] static Brindle::InGameController* Display() { return TestSupport::GameSession::Display(); }
    [[nodiscard]] static std::string CashCounterText() { return Display()->View()->cashBar->label->text(); }

    /// Money pickups lying on the floor; aFirst (when given) is set to the first one's position.
    static int MoneyOnTheFloor(Vector3* aFirst)
    {
        int count = 0;
        for (const Handle<GameObject>& money : ObjectPooler::Instance()->GetAllPooledObjects(0)) {
            if (!money || !money->activeSelf())
                continue;
            if (count == 0 && aFirst != nullptr)
                *aFirst = money->transform().position();
            ++count;
        }
        return count;
    }
    [[nodiscard]] static bool AllMoneyLiesStill()
    {
        for (const Handle<GameObject>& money : ObjectPooler::Instance()->GetAllPooledObjects(0))
            if (money && money->activeSelf() && !money->GetComponent<Money>()->IsFrozen())
                return false;
        return true;
    }

    [[nodiscard]] Vector3 Position() const { return player->transform().position(); }
    [[nodiscard]] int Carried() const { return interactor->GetCurrentInventoryCapacity(); }

    /// Walks the player in a straight line to aTarget with a held stick drag.
    void WalkTo(Vector3 aTarget) { ASSERT_TRUE(session.WalkTo(player->transform(), aTarget, Deflection, Arrival)); }

    TestSupport::GameSession session{"data-chain", Step};
    World& world = session.World();
    ScriptedInput& script = session.Script();
    GameObject* player = nullptr;
    PlayerInteractor* interactor = nullptr;
    Line* line = nullptr;
    CustomerContainer* counter = nullptr;
};

} // namespace

TEST_F(ProductionChainTest, FlourHarvestedFedToALineCollectedAndSoldEndsOnTheCashCounterAsStartingCashPlusTheOrder)
{
    const float startTime = Time::time();
    const int startingCash = GameManager::Instance()->Money();
    ConveyorContainer& inputTray = *line->StartContainer();
    ConveyorContainer& outputTray = *line->FinishContainer();
    EXPECT_FALSE(interactor->IsDropButtonShown());

    // Harvest: a full stack of raw flour from the source.
    WalkTo({0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(RunUntil([&] { return Carried() == OrderSize; }, 5.0f)) << "carrying " << Carried();
    EXPECT_TRUE(interactor->IsDropButtonShown()) << "picking up shows the drop button";

    // Feed the line: down the left side, then along to its input tray.
    WalkTo({0.0f, 0.0f, -3.5f});
    WalkTo({6.0f, 0.0f, -3.5f});
    ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 5.0f)) << "carrying " << Carried();
    EXPECT_FALSE(interactor->IsDropButtonShown()) << "nothing carried: the drop button hides";

    // Collect the products: round the machine to the output tray and wait there.
    WalkTo({3.0f, 0.0f, -3.5f});
    WalkTo({3.0f, 0.0f, 3.0f});
    WalkTo({6.0f, 0.0f, 3.0f});
    ASSERT_TRUE(RunUntil([&] { return Carried() == OrderSize; }, 8.0f)) << "carrying " << Carried();
    EXPECT_TRUE(inputTray.CurrentItems().empty());
    EXPECT_TRUE(outputTray.CurrentItems().empty());
    int orderPrice = 0;
    for (const Item* item : interactor->Inventories()[0]->CurrentItems()) {
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Flour);
        EXPECT_EQ(item->CurrentStage(), 1) << "raised by the line's machine";
        orderPrice += item->FinalCost();
    }
    EXPECT_EQ(orderPrice, OrderSize * (4 + 2)) << "flour costs 4, its stage 1 adds 2";

    // Sell: across to the counter, where the tenth item completes the order.
    WalkTo({12.0f, 0.0f, 3.0f});
    WalkTo({12.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 5.0f)) << "carrying " << Carried();
    EXPECT_EQ(GameManager::Instance()->Money(), startingCash) << "the money lies on the floor until collected";
    EXPECT_FALSE(counter->IsEnabled()) << "the front customer takes the order";

    // Collect the money thrown in front of the counter: once it lies still, walk to each
    // pickup still on the floor; the magnet takes it and any others in reach.
    ASSERT_TRUE(RunUntil([] { return AllMoneyLiesStill(); }, 5.0f));
    for (int walk = 0; walk < 5; ++walk) {
        Vector3 pickup;
        if (MoneyOnTheFloor(&pickup) == 0)
            break;
        WalkTo({pickup.x, 0.0f, Position().z});
        WalkTo({pickup.x, 0.0f, pickup.z});
        world.RunFrames(20, Step);
    }
    EXPECT_EQ(MoneyOnTheFloor(nullptr), 0);
    world.RunFrames(10, Step);
    EXPECT_TRUE(counter->IsEnabled()) << "open for the next order";
    EXPECT_TRUE(counter->CurrentItems().empty());
    EXPECT_EQ(GameManager::Instance()->Money(), startingCash + orderPrice);
    EXPECT_EQ(CashCounterText(), std::to_string(startingCash + orderPrice));

    const float chainSeconds = Time::time() - startTime;
    EXPECT_LT(chainSeconds, 30.0f);
    RecordProperty("ChainSeconds", std::to_string(chainSeconds));
    RecordProperty("OrderPrice", std::to_string(orderPrice));
}

TEST_F(ProductionChainTest, ATapOnTheInGameDropButtonSendsEveryCarriedItemBackToThePool)
{
    // The lobby's play step shows the display in the full game; here the test does.
    Display()->Show();
    const Brindle::ButtonsBar& buttons = *Display()->View()->buttonsBar;
    WalkTo({0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(RunUntil([&] { return Carried() >= 3; }, 3.0f));
    WalkTo({0.0f, 0.0f, 0.0f});
    world.RunFrames(20, Step); // the bar slides in
    ASSERT_GE(Carried(), 3);
    ASSERT_TRUE(buttons.IsHasHandlers()) << "carrying: the drop button listens";

    Vector3 corners[4];
    buttons.btnDrop->Widget()->GetWorldCorners(corners);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const UIRoot* root = GameObject::Find("UI Root")->GetComponent<UIRoot>();
    script.AtFrame(Time::frameCount() + 1).Tap(1, root->UIToScreen({centre.x, centre.y}));
    world.RunFrames(3, Step);
    EXPECT_EQ(Carried(), 0);
    EXPECT_FALSE(interactor->IsDropButtonShown());
    EXPECT_FALSE(buttons.IsHasHandlers()) << "nothing carried: the drop button stops listening";
    EXPECT_LT(Vector3::Distance(Position(), {0.0f, 0.0f, 0.0f}), Arrival) << "the tap does not walk the player";
}
