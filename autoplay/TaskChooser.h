#pragma once

#include "autoplay/AutoplayTask.h"
#include "contracts/ItemType.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

#include <array>
#include <optional>
#include <vector>

class ConveyorContainer;
class CustomerContainer;
class ItemContainer;
class Money;
class PlayerInteractor;
class TrashBox;
class UnlockableArea;

namespace Engine {
class GameObject;
} // namespace Engine

/// The autoplay's choice of what to do next. Each choice reads the stage afresh (areas,
/// sources, trays, counters, money on the floor, what the player carries) and takes the
/// first task that applies:
///
///  1. buy the cheapest visible area whose remaining price the purse covers (while the
///     tutorial runs, only the area it points at, unless nothing else is left to do);
///  2. pick up money lying on the floor;
///  3. with items in hand: gather more of the same type from a ready supply close by, else
///     hand them to the best taker (a counter, or a tray whose machine or animal has use
///     for them), else drop them in the trash box;
///  4. with empty hands: take from the supply whose trip earns the most per second.
///
/// Targets handed to Avoid are passed over for a while. A choice is a pure function of the
/// stage's state, the avoided targets and the time, so a run is as deterministic as the
/// game under it. The survey buffers are kept, so a choice allocates nothing once they
/// have grown to the stage's size.
class TaskChooser {
public:
    /// The next task for aPlayer, who walks aSpeed metres per second, at simulated time aNow
    /// (seconds); a task of kind None when nothing is worth doing now.
    [[nodiscard]] AutoplayTask Choose(const PlayerInteractor& aPlayer, float aSpeed, float aNow);
    /// Passes aObject over in the choices of the next 20 seconds from aNow: it could not be
    /// reached, or standing at it moved nothing.
    void Avoid(Engine::GameObject& aObject, float aNow);
    [[nodiscard]] bool IsAvoided(const Engine::GameObject& aObject) const;

    /// The items aPlayer carries, per type.
    [[nodiscard]] static std::array<int, ItemTypeCount> CarriedCounts(const PlayerInteractor& aPlayer);

private:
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
    void Survey();
    [[nodiscard]] float StageZeroValue(ItemType aType);
    /// The best taker of aType for items worth aValue each, measured from aFrom; false when none.
    [[nodiscard]] bool BestTaker(ItemType aType, float aValue, Engine::Vector3 aFrom, Taker& aTaker);
    /// What one delivered item of aType at tray aTray ends up worth, or 0 when the consumer
    /// behind the tray has no use for more.
    [[nodiscard]] float FeedValue(const ConveyorContainer& aTray, ItemType aType);

    // Choosing; each sets _choice and answers true when its kind of task applies.
    /// With aFollowsTutorial, only the area the running tutorial points at.
    bool ChooseArea(bool aFollowsTutorial);
    bool ChooseMoney();
    bool ChooseDelivery();
    /// Takes from the most rewarding supply; with aNearbyType, only from a ready supply of
    /// that type close by.
    bool ChooseSupply(std::optional<ItemType> aNearbyType);
    void Choice(AutoplayTask::Kind aKind, Engine::GameObject& aTarget, ItemType aType);

    // The choice under way, valid only inside Choose.
    const PlayerInteractor* _player = nullptr;
    Engine::Vector3 _here;
    float _speed = 10.0f;
    float _now = 0.0f;
    AutoplayTask _choice;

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
