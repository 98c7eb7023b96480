/*
 * Drives a helper through an endless routine: take the current target, walk until it is within
 * reach, interact, and stay on it while the interaction succeeds. When the list runs out, the
 * target finder is asked for a new one. `_targets` and `_targetIndex` live outside the routine, so
 * a restart resumes where the last one stopped. Locking and unlocking switch the whole object on
 * or off, and every start of the routine goes through `Initialize`.
 */
#include "assistants/Assistant.h"

#include "assistants/AssistantMovement.h"
#include "assistants/IAssistantExtention.h"
#include "contracts/AssistantTargets.h"
#include "gameplay/inventory/IInteractable.h"
#include "gameplay/inventory/Inventory.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "platform/tween/Ease.h"
#include "production/containers/ItemContainer.h"

#include <algorithm>
#include <string>

void Assistant::Describe(Engine::TypeBuilder<Assistant>& aType)
{
    aType.Field("_id", IdField())
        .Field("_isUnlocked", IsUnlockedField())
        .Field("_movement", &Assistant::_movement)
        .Field("_assistantType", &Assistant::_assistantType)
        .Field("_itemType", &Assistant::_itemType)
        .Field("_actionDelay", &Assistant::_actionDelay)
        .Field("_isEnabled", &Assistant::_isEnabled);
    DescribeUnlockable(aType);
    aType.Method("Initialize", &Assistant::Initialize).Method("PlayUnlockAnimation", &Assistant::PlayUnlockAnimation);
}

void Assistant::OnEnable() { Initialize(); }

void Assistant::Start()
{
    // Looked up before `Unlock` below restarts the routine, because `FindTargets` can do nothing
    // but log an error without it.
    _assistantExtention = GetComponent<IAssistantExtention>();
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(false);
}

void Assistant::Unlock(bool)
{
    _isUnlocked = true;
    gameObject().SetActive(true);
    _needSaveObject = true;
    // Needed when the object was active already; after a fresh activation it merely replaces the
    // routine that `OnEnable` started.
    Initialize();
}

void Assistant::Lock(bool)
{
    _isUnlocked = false;
    gameObject().SetActive(false);
    ClearInventory();
    _needSaveObject = true;
}

void Assistant::Initialize()
{
    // Stopping comes before the active check, so an inactive object ends up with no routine. Two
    // routines at once would both advance `_targetIndex`.
    StopRoutine(_businessCoroutine);
    if (gameObject().activeInHierarchy())
        _businessCoroutine = StartRoutine(Work());
}

void Assistant::PlayUnlockAnimation()
{
    // A second call while the pop-in runs first restores the scale, so the one remembered
    // is the assistant's own and not a point of the running animation.
    _unlockTween.Kill(true);
    Engine::Transform* body = &transform();
    // Copied before the scale is zeroed, since this is the value the tween has to end on.
    const Engine::Vector3 scale = body->localScale();
    body->SetLocalScale(Engine::Vector3::zero());
    _unlockTween = Engine::Tween::To([body] { return body->localScale(); }, [body](Engine::Vector3 aScale) { body->SetLocalScale(aScale); },
                                     scale, 1.0f)
                       .SetEase(Engine::Ease::OutBounce)
                       .SetLink(this)
                       .OnComplete([this] { Initialize(); });
}

void Assistant::FindTargets()
{
    if (_assistantExtention == nullptr) {
        Engine::LogConsole::LogError(std::string(gameObject().name()) + " the extension of the asistent is missing on the object, add it ");
        // The list stays empty, so an enabled assistant asks again after its delay and the error
        // repeats.
        return;
    }
    _assistantExtention->FindTargets(*this);
}

void Assistant::SetDestination(Engine::Vector3 aPosition)
{
    if (_movement != nullptr)
        _movement->SetDestination(aPosition);
}

void Assistant::ClearDestination()
{
    if (_movement != nullptr)
        _movement->ClearDestination();
}

bool Assistant::Interact(Engine::GameObject& aTarget)
{
    auto* interactable = aTarget.GetComponent<IInteractable>();
    if (interactable == nullptr)
        return false;
    // A source is matched first and asks only for room; what the assistant already carries does
    // not matter.
    if (dynamic_cast<ItemContainer*>(interactable) != nullptr)
        return CheckInventoryAvailability() && interactable->Interact(*this);
    if (const auto* tray = dynamic_cast<const IAssistantTray*>(interactable)) {
        // The tray's action picks the one condition that counts. At a `Pickup` tray with full
        // inventories both flags are false, so the call is refused and `Work` moves on.
        const bool canTake = tray->ActionType() == ConveyorContainerActionType::Pickup && CheckInventoryAvailability();
        const bool canGive = tray->ActionType() == ConveyorContainerActionType::Place && FindItemInInventory(tray->ItemType(), 0) != nullptr;
        return (canTake || canGive) && interactable->Interact(*this);
    }
    if (const auto* counter = dynamic_cast<const IAssistantCounter*>(interactable))
        return FindItemInInventory(counter->ItemType(), 0) != nullptr && interactable->Interact(*this);
    return false;
}

void Assistant::SetTargets(const std::vector<Engine::Handle<Engine::GameObject>>& aTargets)
{
    // The index is kept if the new list reaches that far: index 2 stays with five targets, but
    // becomes 0 with two.
    _targets = aTargets;
    if (_targetIndex >= static_cast<int>(_targets.size()))
        _targetIndex = 0;
}

void Assistant::AddTarget(Engine::GameObject& aTarget) { _targets.emplace_back(&aTarget); }

bool Assistant::HasTarget(const Engine::GameObject& aTarget) const
{
    const Engine::ObjectId id = aTarget.Id();
    return std::any_of(_targets.begin(), _targets.end(), [id](const Engine::Handle<Engine::GameObject>& aHandle) { return aHandle.Id() == id; });
}

Engine::Routine Assistant::Work()
{
    if (!_isEnabled)
        co_return;
    co_await Engine::WaitForSeconds{_actionDelay};
    while (true) {
        if (_targets.empty()) {
            FindTargets();
            // Without this end a disabled assistant with nothing to do would search again
            // at once, forever, inside one frame.
            if (!_isEnabled)
                co_return;
            co_await Engine::WaitForSeconds{_actionDelay};
            // Targets just found are visited in the next pass; if there were none, that pass
            // searches again.
            continue;
        }
        // From here the index is inside the list, so a null `CurrentTarget` means the object
        // itself is gone.
        if (_targetIndex < 0 || _targetIndex >= static_cast<int>(_targets.size()))
            _targetIndex = 0;
        if (Engine::GameObject* target = CurrentTarget(); target != nullptr && !IsWithinReach(*target)) {
            SetDestination(target->transform().position());
            // Checked once per frame: an unreachable target keeps the assistant waiting
            // without holding up the frame.
            co_await Engine::WaitUntil{[this] { return HasReachedCurrentTarget(); }};
        }
        // Halts the walk before interacting, and also drops the path when the target vanished on
        // the way.
        ClearDestination();
        // Read again because the wait may have lasted many frames, in which the target can be
        // destroyed or the list replaced.
        Engine::GameObject* target = CurrentTarget();
        // A success keeps the index, so the same target is used again after the delay. With room
        // for three items, a source that gives one each time serves three passes; the fourth is
        // refused and the next target follows.
        if (target == nullptr || !Interact(*target))
            MoveToNextTarget();
        if (!_isEnabled)
            co_return;
        co_await Engine::WaitForSeconds{_actionDelay};
    }
}

Engine::GameObject* Assistant::CurrentTarget() const
{
    if (_targetIndex < 0 || _targetIndex >= static_cast<int>(_targets.size()))
        return nullptr;
    return _targets[static_cast<size_t>(_targetIndex)].Get();
}

bool Assistant::HasReachedCurrentTarget() const
{
    const Engine::GameObject* target = CurrentTarget();
    // A missing target counts as reached, otherwise the wait in `Work` would never end.
    return target == nullptr || IsWithinReach(*target);
}

bool Assistant::IsWithinReach(const Engine::GameObject& aTarget) const
{
    return Engine::Vector3::Distance(aTarget.transform().position(), transform().position()) <= ReachDistance;
}

void Assistant::MoveToNextTarget()
{
    // With three targets the index goes 0, 1, 2, and the next call empties the list, which makes
    // `Work` search anew. The cast to int matters for an empty list: the bound becomes -1 instead
    // of wrapping to a huge unsigned number.
    if (_targetIndex < static_cast<int>(_targets.size()) - 1) {
        ++_targetIndex;
        return;
    }
    _targets.clear();
    _targetIndex = 0;
}
