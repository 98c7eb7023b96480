#include "autoplay/Autoplay.h"

#include "tutorial/TutorialManager.h"

#include "assistants/AssistantSearch.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "gameplay/items/PrefabFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UIRoot.h"
#include "production/animals/Animal.h"
#include "production/containers/ItemContainer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/Line.h"
#include "production/lines/Multiline.h"
#include "production/money/Money.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/TrashBox.h"
#include "progression/areas/UnlockableArea.h"
#include "shell/core/Menu.h"
#include "tutorial/TutorialManager.h"
#include "wiring/player/PlayerInteractor.h"
#include "wiring/player/PlayerMovement.h"

#include "framework/core/KilnEngine.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// How the autoplay plays; tuned by watching whole runs.
constexpr float kWaypointReach = 0.35f;    ///< metres from a path corner that count as there
constexpr float kArrival = 0.3f;           ///< metres from the trigger's centre that count as arrived
constexpr float kApproachSeconds = 1.5f;   ///< the last straight walk onto a trigger, at most
constexpr float kStuckSeconds = 2.0f;      ///< no progress on a walk this long: the target is out of reach
constexpr float kAvoidSeconds = 20.0f;     ///< how long an unreachable or useless target is left alone
constexpr float kPatience = 2.5f;          ///< seconds a wait goes on without any change
constexpr float kBuyPatience = 4.0f;       ///< an area's fill takes two seconds before money moves
constexpr float kMoneyWait = 0.6f;         ///< seconds at money on the floor for the magnet
constexpr float kNearbySupply = 7.0f;      ///< metres within which more of the carried type is worth fetching
constexpr float kFeedBonus = 1.5f;         ///< what an item fed to a machine or animal is worth over its own price
constexpr float kExchangeSeconds = 1.0f;   ///< one item's exchange at a trigger
constexpr int kTrayBacklog = 12;           ///< a Place tray holding this many needs no more for now
constexpr float kIdleSeconds = 0.5f;       ///< with nothing to do, the stage is read again after this

[[nodiscard]] float FlatDistance(Engine::Vector3 aFrom, Engine::Vector3 aTo)
{
    const float x = aTo.x - aFrom.x;
    const float z = aTo.z - aFrom.z;
    return std::sqrt(x * x + z * z);
}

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

[[nodiscard]] bool HasRoom(const ConveyorContainer& aTray)
{
    return !aTray.IsFull();
}

} // namespace

std::string_view Autoplay::NameOf(TaskKind aKind) noexcept
{
    switch (aKind) {
    case TaskKind::None: return "idle";
    case TaskKind::Buy: return "buying";
    case TaskKind::CollectMoney: return "collecting money";
    case TaskKind::Take: return "taking";
    case TaskKind::Give: return "delivering";
    case TaskKind::Trash: return "trashing";
    }
    return "idle";
}

void Autoplay::Poll(std::vector<Engine::PointerEvent>& aEvents)
{
    _now = Engine::Time::time();
    const float rim = StickRimPixels();
    if (rim <= 0.0f || !FindPlayer()) {
        _stick.Stop();
        _stick.Poll(aEvents, rim, Engine::Time::unscaledTime());
        return;
    }
    if (_task.kind == TaskKind::None && _now >= _nextDecision)
        Decide();
    if (_task.kind != TaskKind::None) {
        _phaseTime += Engine::Time::deltaTime();
        if (_phase == Phase::Waiting)
            Wait();
        else
            Walk();
    }
    _stick.Poll(aEvents, rim, Engine::Time::unscaledTime());
}

// ---------------------------------------------------------------------------------------
// Reading the stage

bool Autoplay::FindPlayer()
{
    if (_player.Get() != nullptr && _player.Get()->gameObject().activeInHierarchy())
        return true;
    static std::vector<PlayerInteractor*> players;
    players.clear();
    AssistantSearch::Collect(players);
    if (players.empty())
        return false;
    _player = players.front();
    _playerTransform = &players.front()->transform();
    if (const auto* movement = players.front()->GetComponent<PlayerMovement>())
        _speed = std::max(1.0f, movement->MovementSpeed());
    _task = {};
    return true;
}

float Autoplay::StickRimPixels() const
{
    const TouchStickController* stick = Brindle::Menu::Find<TouchStickController>();
    if (stick == nullptr || stick->View() == nullptr || !stick->View()->IsEnabled() || stick->UiRoot() == nullptr)
        return 0.0f; // no stick to play with yet
    const Engine::UIRoot& root = *stick->UiRoot();
    const float radius = stick->View()->radius;
    return root.UIToScreen({radius, 0.0f}).x - root.UIToScreen({0.0f, 0.0f}).x;
}

void Autoplay::Survey()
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

int Autoplay::Carried() const { return _player.Get() != nullptr ? _player.Get()->GetCurrentInventoryCapacity() : 0; }

int Autoplay::Capacity() const { return _player.Get() != nullptr ? _player.Get()->GetInventoryCapacity() : 0; }

std::array<int, ItemTypeCount> Autoplay::CarriedCounts() const
{
    std::array<int, ItemTypeCount> counts{};
    for (const Inventory* inventory : _player.Get()->Inventories())
        for (const Item* item : inventory->CurrentItems())
            ++counts[static_cast<size_t>(item->Type())];
    return counts;
}

float Autoplay::StageZeroValue(ItemType aType)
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

bool Autoplay::IsAvoided(const Engine::GameObject& aObject) const
{
    return std::any_of(_avoided.begin(), _avoided.end(), [&](const Avoided& aAvoided) { return aAvoided.object.Get() == &aObject; });
}

float Autoplay::FeedValue(const ConveyorContainer& aTray, ItemType aType)
{
    if (aTray.ActionType() != ConveyorContainerActionType::Place || aTray.ItemType() != aType || !HasRoom(aTray)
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

bool Autoplay::BestTaker(ItemType aType, float aValue, Engine::Vector3 aFrom, Taker& aTaker)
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

bool Autoplay::HasTakerFor(ItemType aType) const
{
    for (const CustomerContainer* counter : _counters)
        if (counter->IsEnabled() && counter->ItemType() == aType)
            return true;
    for (const ConveyorContainer* tray : _trays)
        if (tray->ActionType() == ConveyorContainerActionType::Place && tray->ItemType() == aType)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Choosing

void Autoplay::Decide()
{
    Survey();
    // The tutorial's steps first, as a new player takes them; any area when nothing else is left to do.
    if (ChooseArea(true) || ChooseMoney() || ChooseDelivery() || ChooseSupply(std::nullopt) || ChooseArea(false))
        return;
    _stick.Stop();
    _nextDecision = _now + kIdleSeconds; // nothing to do: look again in a moment
}

bool Autoplay::ChooseArea(bool aFollowsTutorial)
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
    Begin(TaskKind::Buy, best->gameObject(), ItemType::Agriculture_Wheat);
    return true;
}

bool Autoplay::ChooseMoney()
{
    const Engine::Vector3 here = _playerTransform->position();
    Money* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Money* money : _money) {
        // Money far below or above the floor (falling, or on a roof) is out of the magnet's reach.
        if (!money->CanBePickedUp() || IsAvoided(money->gameObject()) || std::abs(money->transform().position().y - here.y) > 2.0f)
            continue;
        const float distance = FlatDistance(here, money->transform().position());
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = money;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return false;
    Begin(TaskKind::CollectMoney, nearest->gameObject(), ItemType::Agriculture_Wheat);
    return true;
}

bool Autoplay::ChooseDelivery()
{
    const std::array<int, ItemTypeCount> carried = CarriedCounts();
    const int total = Carried();
    if (total == 0)
        return false;
    // The carried type whose best taker is worth the most per second of walking.
    Taker best;
    ItemType bestType{};
    for (int i = 0; i < ItemTypeCount; ++i) {
        const auto type = static_cast<ItemType>(i);
        Taker taker;
        if (carried[static_cast<size_t>(i)] > 0 && BestTaker(type, StageZeroValue(type), _playerTransform->position(), taker)
            && taker.score > best.score) {
            best = taker;
            bestType = type;
        }
    }
    const int room = Capacity() - total;
    if (best.object != nullptr) {
        // Fill up on the same type first when a ready supply is close and the taker has room.
        const int wanted = std::min(best.room, Capacity());
        if (room > 0 && carried[static_cast<size_t>(bestType)] < wanted && ChooseSupply(bestType))
            return true;
        Begin(TaskKind::Give, *best.object, bestType);
        return true;
    }
    if (room > 0 || _bins.empty())
        return false; // nobody takes these now: other work meanwhile, with the room left
    // Hands full of what nobody takes: the most carried type goes to the trash.
    const auto most = static_cast<ItemType>(std::max_element(carried.begin(), carried.end()) - carried.begin());
    Begin(TaskKind::Trash, _bins.front()->gameObject(), most);
    return true;
}

bool Autoplay::ChooseSupply(std::optional<ItemType> aNearbyType)
{
    const Engine::Vector3 here = _playerTransform->position();
    const int room = Capacity() - Carried();
    if (room <= 0)
        return false;

    Engine::GameObject* best = nullptr;
    ItemType bestType{};
    float bestScore = 0.0f;
    auto consider = [&](Engine::GameObject& aObject, ItemType aType, int aItems, float aValuePerItem, float aTakeSeconds) {
        if (aItems <= 0 || IsAvoided(aObject) || (aNearbyType && aType != *aNearbyType))
            return;
        const Engine::Vector3 at = TriggerPoint(aObject);
        const float toSupply = FlatDistance(here, at);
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
    Begin(TaskKind::Take, *best, bestType);
    return true;
}

void Autoplay::Begin(TaskKind aKind, Engine::GameObject& aTarget, ItemType aType)
{
    _task = {aKind, &aTarget, TriggerPoint(aTarget), aType};
    if (_trace) {
        const bool isItemTask = aKind == TaskKind::Take || aKind == TaskKind::Give || aKind == TaskKind::Trash;
        const std::string_view typeName = isItemTask ? Engine::EnumNames<ItemType>::names[static_cast<size_t>(aType)] : "";
        char line[160];
        std::snprintf(line, sizeof line, "%8.1f s  %s %s%s%.*s%s, carrying %d", _now, NameOf(aKind).data(), aTarget.name().c_str(),
                      isItemTask ? " (" : "", static_cast<int>(typeName.size()), typeName.data(), isItemTask ? ")" : "", Carried());
        _trace(line);
    }
    ++_taskCount;
    _phase = Phase::Walking;
    _phaseTime = 0.0f;
    _corner = 0;
    _path.clear();
    auto* navigation = Engine::World::Current().FindService<Engine::NavigationWorld>();
    const Engine::Vector3 from = _playerTransform->position();
    if (navigation == nullptr || !navigation->CalculatePath(from, _task.point, _path) || _path.empty())
        _path.assign(1, _task.point); // off the mesh or no full path: walk straight and see
    _bestDistance = std::numeric_limits<float>::max();
    _progressTime = _now;
}

// ---------------------------------------------------------------------------------------
// Doing

void Autoplay::Walk()
{
    Engine::GameObject* target = _task.target.Get();
    if (target == nullptr || !target->activeInHierarchy()) {
        Finish(false);
        return;
    }
    const Engine::Vector3 here = _playerTransform->position();
    const size_t corner = _corner;
    while (_corner < _path.size() && FlatDistance(here, _path[_corner]) < kWaypointReach)
        ++_corner;
    if (_corner >= _path.size() && _phase == Phase::Walking) {
        _phase = Phase::Approaching; // the path's end; the trigger may lie a little beyond it
        _phaseTime = 0.0f;
    }
    if (_corner != corner)
        _bestDistance = std::numeric_limits<float>::max(); // a new waypoint: progress is measured afresh

    const Engine::Vector3 goal = _phase == Phase::Walking ? _path[_corner] : _task.point;
    const float distance = FlatDistance(here, goal);
    if (_phase == Phase::Approaching && (distance < kArrival || _phaseTime > kApproachSeconds)) {
        _stick.Stop();
        _phase = Phase::Waiting;
        _phaseTime = 0.0f;
        _lastChangeTime = _now;
        _watched = Watched();
        return;
    }
    if (distance < _bestDistance - 0.05f) {
        _bestDistance = distance;
        _progressTime = _now;
    } else if (_now - _progressTime > kStuckSeconds) {
        _stick.Stop();
        Finish(true);
        return;
    }
    // Full deflection on the way; slower on the last leg so the stop lands on the trigger.
    const bool isLastLeg = _phase == Phase::Approaching || _corner + 1 >= _path.size();
    const float deflection = isLastLeg ? std::clamp(distance / 1.5f, 0.35f, 1.0f) : 1.0f;
    _stick.Steer(Engine::Vector2{goal.x - here.x, goal.z - here.z} / std::max(distance, 1e-4f) * deflection);
}

int Autoplay::Watched() const
{
    if (_task.kind != TaskKind::Buy)
        return Carried();
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Money() : 0;
}

void Autoplay::Wait()
{
    _stick.Stop();
    Engine::GameObject* target = _task.target.Get();
    const int watched = Watched();
    if (watched != _watched) {
        _watched = watched;
        _lastChangeTime = _now;
    }
    const float quiet = _now - _lastChangeTime;
    bool isDone = false;
    bool isUseless = false;
    switch (_task.kind) {
    case TaskKind::Buy: {
        const auto* area = target != nullptr ? target->GetComponent<UnlockableArea>() : nullptr;
        isDone = area == nullptr || area->IsBought() || !target->activeInHierarchy();
        isUseless = !isDone && quiet > kBuyPatience;
        break;
    }
    case TaskKind::CollectMoney:
        isDone = target == nullptr || !target->activeInHierarchy() || _phaseTime > kMoneyWait;
        isUseless = _phaseTime > kMoneyWait * 4.0f;
        break;
    case TaskKind::Take:
        isDone = Carried() >= Capacity() || target == nullptr || !target->activeInHierarchy();
        isUseless = !isDone && quiet > kPatience;
        break;
    case TaskKind::Give:
    case TaskKind::Trash:
        isDone = CarriedCounts()[static_cast<size_t>(_task.type)] == 0;
        isUseless = !isDone && quiet > kPatience;
        break;
    case TaskKind::None: isDone = true; break;
    }
    if (isDone || isUseless) {
        // A wait that moved nothing at all leaves the target alone for a while.
        const bool movedNothing = isUseless && _lastChangeTime <= _now - _phaseTime + 1e-4f;
        Finish(movedNothing);
        return;
    }
}

void Autoplay::Finish(bool aAvoidTarget)
{
    if (aAvoidTarget)
        if (Engine::GameObject* target = _task.target.Get())
            Avoid(*target, kAvoidSeconds);
    _task = {};
    _phase = Phase::Walking;
    _phaseTime = 0.0f;
}

void Autoplay::Avoid(Engine::GameObject& aObject, float aSeconds) { _avoided.push_back({&aObject, _now + aSeconds}); }
