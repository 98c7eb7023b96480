#pragma once

#include "assistants/AssistantType.h"
#include "contracts/IStoredUnlockable.h"
#include "contracts/IUnlockable.h"
#include "contracts/ItemType.h"
#include "contracts/SavedUnlockable.h"
#include "gameplay/inventory/Interactor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <vector>

class AssistantMovement;
class IAssistantExtention;
class Inventory;

/// A bought helper that walks the stage on its own and carries items as the player does.
/// Its target finder (the `IAssistantExtention` on the same object) fills `Targets`; the
/// work routine walks to each target in turn over the navmesh and interacts with it once
/// every `_actionDelay` seconds for as long as the target accepts.
///
/// Locked: object inactive, inventories empty, no routine. Unlocked: object active, one
/// work routine running; it restarts on every activation, on `Unlock` and at the end of
/// the unlock animation, each restart stopping the previous one. The targets and the
/// current target survive a restart. Saved under "assistants": `ID` and `IsUnlocked`.
class Assistant : public Interactor, public IUnlockable, public SavedUnlockable, public IStoredAssistant {
public:
    /// Distance (world units) within which a target counts as reached.
    static constexpr float ReachDistance = 1.0f;

    /// Unlocked, active, marked for saving (whatever aSaveData says), routine restarted.
    void Unlock(bool aSaveData) override;
    /// Locked, inactive (the routine stops), every inventory emptied into the pool, marked
    /// for saving (whatever aSaveData says).
    void Lock(bool aSaveData) override;
    /// Stops the running work routine, if any, and starts a new one when the object is
    /// active in the scene.
    void Initialize();
    /// Pops the assistant in: its scale from zero back to the current one over 1 s
    /// (bounce ease-out), then `Initialize`. Bound to the paying area's events.
    void PlayUnlockAnimation();
    /// Asks the target finder for new targets; logs an error when there is none.
    void FindTargets();
    /// Sends the assistant towards a world point over the navmesh.
    void SetDestination(Engine::Vector3 aPosition);
    /// Stops the assistant and drops its path.
    void ClearDestination();
    /// One interaction with aTarget through its IInteractable, offered only when it can
    /// succeed: a source while the assistant has room, a `Pickup` tray while it has room,
    /// a `Place` tray or a counter while it carries an item of their type. True when an
    /// item moved.
    bool Interact(Engine::GameObject& aTarget);

    [[nodiscard]] AssistantMovement* Movement() const noexcept { return _movement; }
    void SetMovement(AssistantMovement* aMovement) noexcept { _movement = aMovement; }
    [[nodiscard]] ::AssistantType AssistantType() const noexcept { return _assistantType; }
    [[nodiscard]] ::ItemType ItemType() const noexcept { return _itemType; }
    void SetItemType(::ItemType aType) noexcept { _itemType = aType; }
    /// The target objects in visiting order. A target that is destroyed reads as missing
    /// and is passed over.
    [[nodiscard]] const std::vector<Engine::Handle<Engine::GameObject>>& Targets() const noexcept { return _targets; }
    void SetTargets(const std::vector<Engine::Handle<Engine::GameObject>>& aTargets);
    /// Appends aTarget to the targets (the finders' way of adding one).
    void AddTarget(Engine::GameObject& aTarget);
    /// True when aTarget is among the targets.
    [[nodiscard]] bool HasTarget(const Engine::GameObject& aTarget) const;
    /// Index of the current target in `Targets`.
    [[nodiscard]] int TargetIndex() const noexcept { return _targetIndex; }
    /// The first inventory, or nullptr without any.
    [[nodiscard]] ::Inventory* Inventory() const noexcept { return _inventories.empty() ? nullptr : _inventories.front(); }
    [[nodiscard]] IAssistantExtention* Extention() const noexcept { return _assistantExtention; }
    /// True while a work routine runs.
    [[nodiscard]] bool IsWorking() const noexcept { return _businessCoroutine.IsRunning(); }

    void OnEnable() override;
    void Start() override;

    static void Describe(Engine::TypeBuilder<Assistant>& aType);

private:
    [[nodiscard]] Engine::Routine Work();
    [[nodiscard]] Engine::GameObject* CurrentTarget() const;
    /// True once the current target is within reach, or gone.
    [[nodiscard]] bool HasReachedCurrentTarget() const;
    [[nodiscard]] bool IsWithinReach(const Engine::GameObject& aTarget) const;
    /// On to the next target; after the last one the list is emptied.
    void MoveToNextTarget();

    IAssistantExtention* _assistantExtention = nullptr;
    AssistantMovement* _movement = nullptr;
    ::AssistantType _assistantType = ::AssistantType::Porter;
    ::ItemType _itemType = ::ItemType::Bakery_Cake;
    float _actionDelay = 0.5f; ///< seconds between two steps of the work routine
    bool _isEnabled = true;    ///< when false the work routine ends after its first step
    std::vector<Engine::Handle<Engine::GameObject>> _targets;
    int _targetIndex = 0;
    Engine::RoutineHandle _businessCoroutine;
    Engine::Tween _unlockTween;
};
