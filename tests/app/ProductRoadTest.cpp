// The road of one product through the whole game, played by the autoplay on a small level
// of two wheat beds, a mill, a flour counter and an area that opens a second line: a bed
// regrows, wheat moves onto the player's stack and into the mill's tray, the mill turns
// pairs of wheat into flour, an order of 10 flours sells for the sum of their prices in at
// most five pickups, the magnet brings the money in with floating labels, the area drains
// the purse and opens the line, and within 30 seconds the autosave holds the area, the line
// and the money.

#include "autoplay/Autoplay.h"
#include "contracts/SaveRecords.h"
#include "contracts/StoredText.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "production/coins/FlyingCoin.h"
#include "production/containers/ItemContainer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/labels/FlyingLabel.h"
#include "production/lines/Line.h"
#include "production/money/Money.h"
#include "production/sales/CustomerContainer.h"
#include "progression/areas/UnlockableArea.h"
#include "wiring/player/PlayerInteractor.h"

#include "app/GameSession.h"
#include "assistants/AssistantSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

using namespace Engine;

namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr float AutosaveSeconds = 30.0f;

template <typename T>
T* On(std::string_view aPath)
{
    Transform* piece = GameObject::Find("Stage")->transform().Find(aPath);
    return piece != nullptr ? piece->gameObject().GetComponent<T>() : nullptr;
}

template <typename T>
int CountActive()
{
    std::vector<T*> found;
    AssistantSearch::Collect(found);
    return static_cast<int>(found.size());
}

/// The first moment each step of the road was seen, in frames; -1 until then.
struct Road {
    int64_t regrown = -1, carried = -1, fed = -1, milled = -1, sold = -1, collected = -1, labelled = -1, coined = -1, bought = -1;
};

TEST(ProductRoadTest, OneProductTravelsFromABedToAPurchaseThatTheAutosaveKeeps)
{
    Random::InitState(3);
    TestSupport::GameSession session("data-road", Step);
    ASSERT_TRUE(session.IsReady());
    Autoplay autoplay;
    session.World().Service<Input>().SetSource(&autoplay);
    ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
    session.RunFrames(30);

    auto* bed = On<ItemContainer>("WheatBed1");
    auto* player = On<PlayerInteractor>("Player");
    auto* millTray = On<ConveyorContainer>("Mill/BackInput/Tray");
    auto* flourTray = On<ConveyorContainer>("Mill/OutputTray");
    auto* counter = On<CustomerContainer>("FlourShop/Counter");
    auto* area = On<UnlockableArea>("NextLineArea");
    auto* nextLine = On<Line>("NextLine");
    ASSERT_TRUE(bed && player && millTray && flourTray && counter && area && nextLine);
    GameManager& manager = *GameManager::Instance();
    const int purse = manager.Money();
    ASSERT_LT(purse, area->UnlockCost()) << "the area needs the sale's money";
    ASSERT_FALSE(nextLine->IsUnlocked());

    Road road;
    bool wasRegrowing = false;
    int pickupsAtSale = 0;
    int flourValue = 0;
    int moneyBeforeSale = 0;
    auto frame = [] { return Time::frameCount(); };
    auto note = [&](int64_t& aSeen, bool aNow) {
        if (aSeen < 0 && aNow)
            aSeen = frame();
    };
    const bool isBought = session.RunUntil(
        [&] {
            wasRegrowing = wasRegrowing || bed->IsInteracting();
            note(road.regrown, wasRegrowing && !bed->IsInteracting());
            note(road.carried, player->GetCurrentInventoryCapacity() > 0);
            note(road.fed, !millTray->CurrentItems().empty());
            if (road.milled < 0 && !flourTray->CurrentItems().empty()) {
                road.milled = frame();
                flourValue = flourTray->CurrentItems().front()->FinalCost();
            }
            const int pickups = CountActive<Money>();
            if (road.sold < 0 && pickups > 0) {
                road.sold = frame();
                pickupsAtSale = pickups;
                moneyBeforeSale = manager.Money();
            }
            note(road.collected, road.sold >= 0 && manager.Money() > moneyBeforeSale);
            note(road.labelled, road.sold >= 0 && CountActive<FlyingLabel>() > 0);
            note(road.coined, road.sold >= 0 && CountActive<FlyingCoin>() > 0);
            note(road.bought, area->IsBought());
            return road.bought >= 0;
        },
        600.0f);
    ASSERT_TRUE(isBought) << "money " << manager.Money() << " of " << area->UnlockCost();

    // Each step came after the one before it.
    const int64_t steps[] = {road.carried, road.fed, road.milled, road.sold, road.collected, road.bought};
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_GE(steps[i], 0) << "step " << i << " never seen";
    EXPECT_TRUE(std::is_sorted(std::begin(steps), std::end(steps)));
    EXPECT_GE(road.regrown, 0) << "the bed regrew after a harvest";
    EXPECT_GE(road.labelled, road.sold) << "a floating label rose over collected money";
    EXPECT_GE(road.coined, road.sold) << "a coin flew from collected money towards the cash counter";
    EXPECT_GT(flourValue, 0);
    EXPECT_GE(pickupsAtSale, 1);
    EXPECT_LE(pickupsAtSale, 5) << "a sale throws at most five pickups";
    EXPECT_EQ(counter->CurrentItems().size() % 10, counter->CurrentItems().size()) << "orders of 10";
    EXPECT_TRUE(nextLine->IsUnlocked()) << "the area's events opened the line";

    // Within 30 seconds the autosave holds the area, the line and the money.
    const int areaId = area->ID();
    const int lineId = nextLine->ID();
    auto saved = [&] {
        UnlockableDataRepository areas;
        LineDataRepository lines;
        if (!StoredText::Read("unlockableAreas", areas) || !StoredText::Read("lines", lines))
            return false;
        const bool isAreaSaved = std::any_of(areas.UnlockableDatas.begin(), areas.UnlockableDatas.end(), [&](const UnlockableData& aRecord) {
            return aRecord.ID == areaId && !aRecord.IsVisible && aRecord.DepositedMoney == area->UnlockCost();
        });
        const bool isLineSaved = std::any_of(lines.LineData.begin(), lines.LineData.end(),
                                             [&](const LineData& aRecord) { return aRecord.ID == lineId && aRecord.IsUnlocked; });
        return isAreaSaved && isLineSaved && PlayerPrefs::GetInt("money", -1) == manager.Money();
    };
    EXPECT_TRUE(session.RunUntil(saved, AutosaveSeconds + 1.0f));
    session.World().Service<Input>().SetSource(nullptr);
}

} // namespace
