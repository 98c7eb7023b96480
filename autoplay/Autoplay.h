#pragma once

#include "autoplay/StickDriver.h"
#include "contracts/ItemType.h"
#include "platform/core/Object.h"
#include "platform/input/InputSource.h"
#include "platform/math/Vector3.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class ConveyorContainer;
class CustomerContainer;
class Interactor;
class ItemContainer;
class Money;
class PlayerInteractor;
class TrashBox;
class UnlockableArea;

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

/// A player made of code. It plays through the same input stream a person uses: it is the
/// world's input source and only ever moves one finger on the touch stick. Each frame it
/// reads the stage (areas, sources, trays, counters, money on the floor, what the player
/// carries), and when it has nothing to do it picks the next task:
///
///  1. buy the cheapest visible area whose remaining price the purse covers (while the
///     tutorial runs, only the area it points at, unless nothing else is left to do);
///  2. pick up money lying on the floor;
///  3. with items in hand: gather more of the same type from a ready supply close by, else
///     hand them to the best taker (a counter, or a tray whose machine or animal has use
///     for them), else drop them in the trash box;
///  4. with empty hands: take from the supply whose trip earns the most per second.
///
/// A task walks along a navigation-mesh path to the target's trigger, lets go of the stick
/// and waits there as a person would, until the exchange is over (full hands, empty hands,
/// the area bought) or nothing has changed for a while. A target that cannot be reached is
/// left alone for a while. Every choice is a pure function of the stage's state, so a run
/// is as deterministic as the game under it.
class Autoplay final : public Engine::InputSource {
public:
    enum class TaskKind { None, Buy, CollectMoney, Take, Give, Trash };

    void Poll(std::vector<Engine::PointerEvent>& aEvents) override;

    [[nodiscard]] TaskKind CurrentTask() const noexcept { return _task.kind; }
    [[nodiscard]] static std::string_view NameOf(TaskKind aKind) noexcept;
    /// Tasks started since the run began.
    [[nodiscard]] int TaskCount() const noexcept { return _taskCount; }
    /// aTrace gets one line per task started (time, task, target); empty: none.
    void SetTrace(std::function<void(std::string_view)> aTrace) { _trace = std::move(aTrace); }

private:
    enum class Phase { Walking, Approaching, Waiting };

    struct Task {
        TaskKind kind = TaskKind::None;
        Engine::Handle<Engine::GameObject> target;
        Engine::Vector3 point; ///< where on the floor the target's trigger is
        ItemType type = ItemType::Agriculture_Wheat;
    };

    /// A place that takes items of some type, with what delivering one there is worth.
    struct Taker {
        Engine::GameObject* object = nullptr;
        float valuePerItem = 0.0f;
        int room = 0;
        float score = 0.0f; ///< money per second of the trip from where it was measured
    };

    /// A place to leave alone until a time.
    struct Avoided {
        Engine::Handle<Engine::GameObject> object;
        float until = 0.0f;
    };

    // Reading the stage.
    bool FindPlayer();
    void Survey();
    [[nodiscard]] int Carried() const;
    [[nodiscard]] int Capacity() const;
    /// Carried items per type.
    [[nodiscard]] std::array<int, ItemTypeCount> CarriedCounts() const;
    [[nodiscard]] float StageZeroValue(ItemType aType);
    [[nodiscard]] bool IsAvoided(const Engine::GameObject& aObject) const;
    /// The best taker of aType for items worth aValue each, measured from aFrom; false when none.
    [[nodiscard]] bool BestTaker(ItemType aType, float aValue, Engine::Vector3 aFrom, Taker& aTaker);
    /// What one delivered item of aType at tray aTray ends up worth, or 0 when the consumer
    /// behind the tray has no use for more.
    [[nodiscard]] float FeedValue(const ConveyorContainer& aTray, ItemType aType);
    [[nodiscard]] bool HasTakerFor(ItemType aType) const;

    // Choosing.
    void Decide();
    /// With aFollowsTutorial, only the area the running tutorial points at.
    bool ChooseArea(bool aFollowsTutorial);
    bool ChooseMoney();
    bool ChooseDelivery();
    /// Takes from the most rewarding supply; with aNearbyType, only from a ready supply of
    /// that type close by.
    bool ChooseSupply(std::optional<ItemType> aNearbyType);
    void Begin(TaskKind aKind, Engine::GameObject& aTarget, ItemType aType);

    // Doing.
    void Walk();
    void Wait();
    /// What the wait watches: the purse while buying, else the items carried.
    [[nodiscard]] int Watched() const;
    void Finish(bool aAvoidTarget);
    void Avoid(Engine::GameObject& aObject, float aSeconds);
    [[nodiscard]] float StickRimPixels() const;

    std::function<void(std::string_view)> _trace;
    StickDriver _stick;
    Task _task;
    Phase _phase = Phase::Walking;
    std::vector<Engine::Vector3> _path;
    size_t _corner = 0;
    float _phaseTime = 0.0f;      ///< seconds in the current phase
    float _lastChangeTime = 0.0f; ///< when what the task waits on last changed
    int _watched = 0;             ///< the value the wait watches (items carried, money)
    float _bestDistance = 0.0f;   ///< closest approach to the current waypoint, for stuck checks
    float _progressTime = 0.0f;   ///< when the walk last got closer
    float _now = 0.0f;
    float _nextDecision = 0.0f;
    int _taskCount = 0;

    Engine::Handle<PlayerInteractor> _player;
    Engine::Transform* _playerTransform = nullptr;
    float _speed = 10.0f;

    std::vector<Avoided> _avoided;
    std::array<float, ItemTypeCount> _values{}; ///< stage-0 price per type; 0 until read

    // Survey buffers, refilled before each choice.
    std::vector<UnlockableArea*> _areas;
    std::vector<Money*> _money;
    std::vector<ItemContainer*> _sources;
    std::vector<ConveyorContainer*> _trays;
    std::vector<CustomerContainer*> _counters;
    std::vector<TrashBox*> _bins;
};
