/*
 * Moves items from an input tray over a belt to an output tray, with two mechanisms that run side
 * by side. The Business routine waits and calls TakeItem, which tweens one item to the belt's
 * origin and parents it there. Update then pushes whatever hangs under that origin and hands items
 * near the end to the output tray. Start chooses between Unlock and Lock, and Unlock leads through
 * Initialize to RestartBusiness, the one place where the intake routine is started.
 */
#include "production/lines/Line.h"

#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "production/conveyors/ConveyorContainer.h"

void Line::Awake()
{
    if (_conveyorOrigin == nullptr) {
        Engine::LogConsole::LogError("Line " + gameObject().name() + ": _conveyorOrigin is not set; the belt starts at the line itself");
        _conveyorOrigin = &transform();
    }
    if (_startContainer == nullptr || _finishContainer == nullptr)
        Engine::LogConsole::LogError("Line " + gameObject().name() + ": both trays must be set; the line takes and delivers nothing");
    _currentConveyorSpeed = _conveyorSpeed;
    _currentContainerCheckDelay = _containerCheckDelay;
    _beltItems.reserve(32);
}

void Line::Start()
{
    _hasStarted = true;
    // The saved state has been applied to _isUnlocked by now.
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(false);
}

void Line::OnEnable()
{
    // Deactivation stops routines; a line switched back on (with its sector, say) takes
    // items again. Before the first frame, Start decides.
    if (_hasStarted)
        RestartBusiness();
}

void Line::OnDestroy() { _unlockTween.Kill(); }

void Line::Unlock(bool /*aSaveData*/)
{
    // The line always marks itself: its unlocked state must reach the next save even when
    // the caller did not ask.
    _isUnlocked = true;
    // Activation must come before Initialize, because RestartBusiness starts no routine on an
    // inactive object. If OnEnable has already started one here, Initialize stops it and starts
    // its own.
    gameObject().SetActive(true);
    _needSaveObject = true;
    Initialize();
}

void Line::Lock(bool /*aSaveData*/)
{
    _isUnlocked = false;
    gameObject().SetActive(false);
    _needSaveObject = true;
}

void Line::Initialize()
{
    if (_startContainer != nullptr)
        _startContainer->Initialize();
    if (_finishContainer != nullptr)
        _finishContainer->Initialize();
    _currentConveyorSpeed = _conveyorSpeed;
    _currentContainerCheckDelay = _containerCheckDelay;
    RestartBusiness();
}

void Line::EnableBoost()
{
    // Both values are derived from the base fields, so repeated calls do not add up: speed 1 gives
    // 2 and a delay of 1 second gives 0.5, however often the boost is switched on.
    _currentConveyorSpeed = _conveyorSpeed * 2.0f;
    _currentContainerCheckDelay = _containerCheckDelay * 0.5f;
    RestartBusiness();
}

void Line::DisableBoost()
{
    _currentConveyorSpeed = _conveyorSpeed;
    _currentContainerCheckDelay = _containerCheckDelay;
    RestartBusiness();
}

void Line::RestartBusiness()
{
    // Stopping first keeps two intakes from running side by side. The restart also makes a changed
    // delay count at once, since a wait already begun keeps the delay it was given.
    StopRoutine(_businessCoroutine);
    if (!gameObject().activeInHierarchy())
        return;
    _businessCoroutine = StartRoutine(Business());
}

Engine::Routine Line::Business()
{
    while (true) {
        // The wait comes before the take, so the first item leaves the tray one full delay after
        // each restart.
        co_await Engine::WaitForSeconds{_currentContainerCheckDelay};
        TakeItem();
    }
}

void Line::TakeItem()
{
    // An empty or unset input tray just skips this turn, and the routine tries again after the
    // next delay. The check also guarantees that there is a last item to fetch below.
    if (_startContainer == nullptr || _startContainer->CurrentItems().empty())
        return;
    if (_finishContainer != nullptr && _finishContainer->IsFull())
        return; // the output waits for a carrier
    Item& item = *_startContainer->FindLastItem();
    _startContainer->RemoveItem(item);
    Engine::Transform* moved = &item.transform();
    Engine::Transform* origin = _conveyorOrigin;
    // Parenting waits for the end of the tween: Update moves everything under the origin and would
    // otherwise write the position in the same frames as the tween.
    Engine::Tween::To([moved] { return moved->position(); }, [moved](Engine::Vector3 aPosition) { moved->SetPosition(aPosition); },
                      origin->position(), MoveDuration)
        .SetLink(&item.gameObject())
        .OnComplete([moved, origin] { moved->SetParent(origin, true); });
}

void Line::Update()
{
    if (_finishContainer == nullptr)
        return;
    _beltItems.clear();
    _conveyorOrigin->GetComponentsInChildren(_beltItems);
    // The step is scaled by frame time, so the belt keeps its speed at any frame rate: at speed 2
    // and a frame of 0.02 seconds each item advances 0.04 units.
    const Engine::Vector3 step = _conveyorOrigin->forward() * (_currentConveyorSpeed * Engine::Time::deltaTime());
    const Engine::Vector3 finish = _finishContainer->transform().position();
    // The loop walks the collected list and not the live hierarchy, so AddItem may move an item
    // elsewhere without disturbing the pass.
    for (Item* item : _beltItems) {
        Engine::Transform& moved = item->transform();
        moved.SetPosition(moved.position() + step);
        if (Engine::Vector3::Distance(moved.position(), finish) < FinishDistance)
            _finishContainer->AddItem(*item);
    }
}

void Line::PlayUnlockAnimation()
{
    // A second call finishes the first pop (restoring the scale) before remembering it.
    _unlockTween.Kill(true);
    Engine::Transform* line = &transform();
    // The target scale must be read before the line is set to zero, or the pop would end at zero.
    const Engine::Vector3 scale = line->localScale();
    line->SetLocalScale(Engine::Vector3::zero());
    _unlockTween = Engine::Tween::To([line] { return line->localScale(); }, [line](Engine::Vector3 aScale) { line->SetLocalScale(aScale); },
                                     scale, 1.0f)
                       .SetEase(Engine::Ease::OutBounce)
                       .SetLink(&gameObject())
                       .OnComplete([this] { Initialize(); });
}

void Line::Describe(Engine::TypeBuilder<Line>& aType)
{
    aType.Field("_id", IdField())
        .Field("_isUnlocked", IsUnlockedField())
        .Field("_conveyorOrigin", &Line::_conveyorOrigin)
        .Field("_startContainer", &Line::_startContainer)
        .Field("_finishContainer", &Line::_finishContainer)
        .Field("_conveyorSpeed", &Line::_conveyorSpeed)
        .Field("_containerCheckDelay", &Line::_containerCheckDelay)
        .Method("PlayUnlockAnimation", &Line::PlayUnlockAnimation)
        .Method("EnableBoost", &Line::EnableBoost)
        .Method("DisableBoost", &Line::DisableBoost);
    DescribeUnlockable(aType);
}
