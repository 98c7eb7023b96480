#include "autoplay/TaskChooser.h"

#include "assistants/AssistantSearch.h"
#include "autoplay/FlatDistance.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "gameplay/items/PrefabFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "production/animals/Animal.h"
#include "production/containers/ItemContainer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/Line.h"
#include "production/lines/Multiline.h"
#include "production/money/Money.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/TrashBox.h"
#include "progression/areas/UnlockableArea.h"
#include "tutorial/TutorialManager.h"
#include "wiring/player/PlayerInteractor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How the autoplay chooses; tuned by watching whole runs.
constexpr float kAvoidSeconds = 20.0f;   ///< how long an unreachable or useless target is left alone
constexpr float kNearbySupply = 7.0f;    ///< metres within which more of the carried type is worth fetching
constexpr float kFeedBonus = 1.5f;       ///< what an item fed to a machine or animal is worth over its own price
constexpr float kExchangeSeconds = 1.0f; ///< one item's exchange at a trigger
constexpr int kTrayBacklog = 12;         ///< a Place tray holding this many needs no more for now
constexpr float kMoneyReachHeight = 2.0f; ///< metres above or below the player within the magnet's reach

/// Where a carrier stands to use aObject: the centre of its trigger on the floor, or the
/// object's own position when it has no trigger.
[[nodiscard]] Engine::Vector3 TriggerPoint(const Engine::GameObject& aObject)
{
    static std::vector<Engine::Collider*> colliders;
    colliders.clear();
    aObject.GetComponents(colliders);
    for (const Engine::Collider* collider : colliders)
        if (collider->isTrigger() && collider->enabled()) {
            Engine::Vector3 point = collider->bounds().center;
            point.y = 0.0f;
            return point;
        }
    Engine::Vector3 point = aObject.transform().position();
    point.y = 0.0f;
    return point;
}

[[nodiscard]] int TrayCount(const ConveyorContainer& aTray) { return static_cast<int>(aTray.CurrentItems().size()); }

/// True when a Pickup tray under a recipe line holds a backlog: more input only piles up.
[[nodiscard]] bool IsBackedUp(const Engine::GameObject& aLine)
{
    static std::vector<ConveyorContainer*> trays;
    trays.clear();
    aLine.GetComponentsInChildren(trays);
    return std::any_of(trays.begin(), trays.end(), [](const ConveyorContainer* aTray) {
        return aTray->ActionType() == ConveyorContainerActionType::Pickup && TrayCount(*aTray) >= kTrayBacklog;
    });
}

} // namespace

AutoplayTask TaskChooser::Choose(const PlayerInteractor& aPlayer, float aSpeed, float aNow)
{
    _player = &aPlayer;
    _here = aPlayer.transform().position();
    _speed = aSpeed;
    _now = aNow;
    Survey();
    // The tutorial's steps first, as a new player takes them; any area when nothing else is left to do.
    if (ChooseArea(true) || ChooseMoney() || ChooseDelivery() || ChooseSupply(std::nullopt) || ChooseArea(false))
        return _choice;
    return {};
}

void TaskChooser::Avoid(Engine::GameObject& aObject, float aNow) { _avoided.push_back({&aObject, aNow + kAvoidSeconds}); }

bool TaskChooser::IsAvoided(const Engine::GameObject& aObject) const
{
    return std::any_of(_avoided.begin(), _avoided.end(), [&](const Avoided& aAvoided) { return aAvoided.object.Get() == &aObject; });
}

std::array<int, ItemTypeCount> TaskChooser::CarriedCounts(const PlayerInteractor& aPlayer)
{
    std::array<int, ItemTypeCount> counts{};
    for (const Inventory* inventory : aPlayer.Inventories())
        for (const Item* item : inventory->CurrentItems())
            ++counts[static_cast<size_t>(item->Type())];
    return counts;
}

// ---------------------------------------------------------------------------------------
// Reading the stage

void TaskChooser::Survey()
{
    _areas.clear();
    _money.clear();
    _sources.clear();
    _trays.clear();
    _counters.clear();
    _bins.clear();
    AssistantSearch::Collect(_areas);
    AssistantSearch::Collect(_money);
    AssistantSearch::Collect(_sources);
    AssistantSearch::Collect(_trays);
    AssistantSearch::Collect(_counters);
    AssistantSearch::Collect(_bins);
    std::erase_if(_avoided, [this](const Avoided& aAvoided) { return aAvoided.until <= _now || aAvoided.object.Get() == nullptr; });
}

float TaskChooser::StageZeroValue(ItemType aType)
{
    float& value = _values[static_cast<size_t>(aType)];
    if (value > 0.0f)
        return value;
    value = 1.0f;
    if (ObjectPooler* pooler = ObjectPooler::Instance()) {
        for (const auto& handle : pooler->GetAllPooledObjects(PrefabFactory::PoolIndexOf(aType)))
            if (const Engine::GameObject* object = handle.Get())
                if (const Item* item = object->GetComponent<Item>()) {
                    value = std::max(1.0f, static_cast<float>(item->StageCost(0)));
                    break;
                }
    }
    return value;
}

float TaskChooser::FeedValue(const ConveyorContainer& aTray, ItemType aType)
{
    if (aTray.ActionType() != ConveyorContainerActionType::Place || aTray.ItemType() != aType || aTray.IsFull()
        || TrayCount(aTray) >= kTrayBacklog)
        return 0.0f;
    // The consumer behind the tray: an animal, a recipe line or a single-input line.
    ItemType product = aType;
    for (const Engine::Transform* up = aTray.transform().parent(); up != nullptr; up = up->parent()) {
        if (const Animal* animal = up->gameObject().GetComponent<Animal>(); animal != nullptr && animal->StartContainer() == &aTray) {
            const ConveyorContainer* produce = animal->FinishContainer();
            if (produce != nullptr && TrayCount(*produce) >= animal->MaximumNumberOutputItems())
                return 0.0f; // the animal stops while its produce waits
            product = animal->ProductType();
            break;
        }
        if (const Multiline* line = up->gameObject().GetComponent<Multiline>(); line != nullptr && line->HasMachine()) {
            if (IsBackedUp(up->gameObject()))
                return 0.0f; // its output waits to be collected first
            for (int i = 0; i < line->StartTrayCount(); ++i)
                if (line->StartTray(i) == static_cast<const IAssistantTray*>(&aTray))
                    product = line->MachineItemType();
            break;
        }
        if (const Line* line = up->gameObject().GetComponent<Line>(); line != nullptr && line->StartContainer() == &aTray) {
            const ConveyorContainer* output = line->FinishContainer();
            if (output != nullptr && TrayCount(*output) >= kTrayBacklog)
                return 0.0f; // its output waits to be collected first
            break;
        }
    }
    return kFeedBonus * std::max(StageZeroValue(aType), StageZeroValue(product));
}

bool TaskChooser::BestTaker(ItemType aType, float aValue, Engine::Vector3 aFrom, Taker& aTaker)
{
    float bestScore = 0.0f;
    auto consider = [&](Engine::GameObject& aObject, float aValuePerItem, int aRoom) {
        if (aValuePerItem <= 0.0f || aRoom <= 0 || IsAvoided(aObject))
            return;
        const float score = aValuePerItem / (FlatDistance(aFrom, TriggerPoint(aObject)) / _speed + kExchangeSeconds);
        if (score > bestScore) {
            bestScore = score;
            aTaker = {&aObject, aValuePerItem, aRoom, score};
        }
    };
    for (CustomerContainer* counter : _counters)
        if (counter->IsEnabled() && counter->ItemType() == aType)
            consider(counter->gameObject(), aValue, std::numeric_limits<int>::max());
    for (ConveyorContainer* tray : _trays) {
        const float feed = FeedValue(*tray, aType);
        const int room = std::min(tray->IsLimitNumberItems() ? tray->LimitNumberItems() : kTrayBacklog, tray->Capacity()) - TrayCount(*tray);
        consider(tray->gameObject(), feed, room);
    }
    return bestScore > 0.0f;
}

// ---------------------------------------------------------------------------------------
// Choosing

bool TaskChooser::ChooseArea(bool aFollowsTutorial)
{
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        return false;
    // A new player follows the tutorial: before it starts (the first touch starts it) and
    // while its marker points somewhere, the only area bought is the one it points at.
    const TutorialManager* tutorial = TutorialManager::Instance();
    const bool isGuided = aFollowsTutorial && tutorial != nullptr && tutorial->LastPassedCheckpointID() >= 0
                          && (!tutorial->HasShown() || tutorial->CurrentTarget() != nullptr);
    const Engine::Transform* marked = isGuided ? tutorial->CurrentTarget() : nullptr;
    UnlockableArea* best = nullptr;
    for (UnlockableArea* area : _areas) {
        if (!area->IsVisible() || !area->IsUnlocked() || area->RemainingCost() <= 0 || area->RemainingCost() > manager->Money()
            || IsAvoided(area->gameObject()) || (isGuided && &area->transform() != marked))
            continue;
        if (best == nullptr || area->RemainingCost() < best->RemainingCost())
            best = area;
    }
    if (best == nullptr)
        return false;
    Choice(AutoplayTask::Kind::Buy, best->gameObject(), ItemType::Agriculture_Wheat);
    return true;
}

bool TaskChooser::ChooseMoney()
{
    Money* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Money* money : _money) {
        // Money far below or above the floor (falling, or on a roof) is out of the magnet's reach.
        if (!money->CanBePickedUp() || IsAvoided(money->gameObject())
            || std::abs(money->transform().position().y - _here.y) > kMoneyReachHeight)
            continue;
        const float distance = FlatDistance(_here, money->transform().position());
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = money;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return false;
    Choice(AutoplayTask::Kind::CollectMoney, nearest->gameObject(), ItemType::Agriculture_Wheat);
    return true;
}

bool TaskChooser::ChooseDelivery()
{
    const std::array<int, ItemTypeCount> carried = CarriedCounts(*_player);
    const int total = _player->GetCurrentInventoryCapacity();
    if (total == 0)
        return false;
    // The carried type whose best taker is worth the most per second of walking.
    Taker best;
    ItemType bestType{};
    for (int i = 0; i < ItemTypeCount; ++i) {
        const auto type = static_cast<ItemType>(i);
        Taker taker;
        if (carried[static_cast<size_t>(i)] > 0 && BestTaker(type, StageZeroValue(type), _here, taker) && taker.score > best.score) {
            best = taker;
            bestType = type;
        }
    }
    const int capacity = _player->GetInventoryCapacity();
    const int room = capacity - total;
    if (best.object != nullptr) {
        // Fill up on the same type first when a ready supply is close and the taker has room.
        const int wanted = std::min(best.room, capacity);
        if (room > 0 && carried[static_cast<size_t>(bestType)] < wanted && ChooseSupply(bestType))
            return true;
        Choice(AutoplayTask::Kind::Give, *best.object, bestType);
        return true;
    }
    if (room > 0 || _bins.empty())
        return false; // nobody takes these now: other work meanwhile, with the room left
    // Hands full of what nobody takes: the most carried type goes to the trash.
    const auto most = static_cast<ItemType>(std::max_element(carried.begin(), carried.end()) - carried.begin());
    Choice(AutoplayTask::Kind::Trash, _bins.front()->gameObject(), most);
    return true;
}

bool TaskChooser::ChooseSupply(std::optional<ItemType> aNearbyType)
{
    const int room = _player->GetInventoryCapacity() - _player->GetCurrentInventoryCapacity();
    if (room <= 0)
        return false;

    Engine::GameObject* best = nullptr;
    ItemType bestType{};
    float bestScore = 0.0f;
    auto consider = [&](Engine::GameObject& aObject, ItemType aType, int aItems, float aValuePerItem, float aTakeSeconds) {
        if (aItems <= 0 || IsAvoided(aObject) || (aNearbyType && aType != *aNearbyType))
            return;
        const Engine::Vector3 at = TriggerPoint(aObject);
        const float toSupply = FlatDistance(_here, at);
        if (aNearbyType && toSupply > kNearbySupply)
            return;
        Taker taker;
        if (!BestTaker(aType, aValuePerItem, at, taker))
            return;
        const int moved = std::min({aItems, room, taker.room});
        const float seconds = (toSupply + FlatDistance(at, TriggerPoint(*taker.object))) / _speed + aTakeSeconds
                              + static_cast<float>(moved) * kExchangeSeconds;
        const float score = static_cast<float>(moved) * taker.valuePerItem / seconds;
        if (score > bestScore) {
            bestScore = score;
            best = &aObject;
            bestType = aType;
        }
    };
    for (ItemContainer* source : _sources) {
        if (source->IsInteracting())
            continue; // regrowing
        const bool isGrowing = source->ModifaerItemContainer() != nullptr;
        consider(source->gameObject(), source->ItemType(), isGrowing ? 1 : room, StageZeroValue(source->ItemType()),
                 isGrowing ? kExchangeSeconds : static_cast<float>(room) * kExchangeSeconds);
    }
    for (ConveyorContainer* tray : _trays) {
        if (tray->ActionType() != ConveyorContainerActionType::Pickup || tray->CurrentItems().empty())
            continue;
        float value = 0.0f;
        for (const Item* item : tray->CurrentItems())
            value += static_cast<float>(item->FinalCost());
        const int items = TrayCount(*tray);
        consider(tray->gameObject(), tray->ItemType(), items, value / static_cast<float>(items), 0.0f);
    }
    if (best == nullptr)
        return false;
    Choice(AutoplayTask::Kind::Take, *best, bestType);
    return true;
}

void TaskChooser::Choice(AutoplayTask::Kind aKind, Engine::GameObject& aTarget, ItemType aType)
{
    _choice = {aKind, &aTarget, TriggerPoint(aTarget), aType};
}
