/*
 * Runs a recipe line that takes items only in complete sets, one request to every start segment at
 * a time. Initialize gathers the segments, movers and machine from the children, gives them their
 * speeds and starts the Business routine. After each delay that routine calls TakeMatchedSet,
 * which checks all trays before it touches one and lets the device's animation show whether the
 * line is working. Boosts change the speeds and the delay together and restart the routine.
 */
#include "production/lines/Multiline.h"

#include "contracts/CacheCore.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/conveyors/ConveyorMover.h"
#include "production/conveyors/FinishConveyor.h"
#include "production/conveyors/StartConveyor.h"
#include "production/lines/DeviceWorking.h"
#include "production/lines/FactoryMachine.h"

void Multiline::AddCached() { CacheCore::AddCached(this); }

void Multiline::RemoveCached() { CacheCore::RemoveCached(this); }

void Multiline::Start()
{
    _hasStarted = true;
    Initialize();
}

void Multiline::OnEnable()
{
    // Deactivation stops routines; a recipe line switched back on takes sets again.
    if (_hasStarted)
        RestartBusiness();
}

void Multiline::OnDestroy()
{
    _unlockTween.Kill();
    // The cache was given a raw pointer by AddCached, so the line is taken out before it is gone.
    RemoveCached();
}

void Multiline::Initialize()
{
    // Initialising returns the line to base speed and delay, also when it was boosted before.
    _currentConveyorSpeed = _conveyorSpeed;
    _currentContainerCheckDelay = _containerCheckDelay;

    // Initialize can run again after the unlock animation. Clearing first keeps segments from
    // being listed twice or staying listed after they left the hierarchy.
    _multilineConveyors.clear();
    GetComponentsInChildren(_multilineConveyors);
    _finishConveyors.clear();
    GetComponentsInChildren(_finishConveyors);
    _conveyorMovers.clear();
    GetComponentsInChildren(_conveyorMovers);
    _machine = GetComponentInChildren<FactoryMachine>();
    if (_machine == nullptr)
        Engine::LogConsole::LogError("Multiline " + gameObject().name() + ": no FactoryMachine among its children");

    for (MultilineConveyor* segment : _multilineConveyors)
        segment->Initialize(_conveyorSpeed, _coefficientOfSpeedIncrease);
    for (ConveyorMover* mover : _conveyorMovers)
        mover->Initialize(_currentConveyorSpeed, static_cast<float>(_coefficientOfSpeedIncrease));

    RestartBusiness();
    if (_deviceWorking != nullptr) {
        // The device starts out animated. The first pass of the routine, one delay later, decides
        // whether it goes on.
        _deviceWorking->Animate(true);
        SetDeviceSpeed();
    }
}

void Multiline::EnableBoost()
{
    _currentConveyorSpeed = _conveyorSpeed * static_cast<float>(_coefficientOfSpeedIncrease);
    for (MultilineConveyor* segment : _multilineConveyors)
        segment->EnableBoost();
    for (ConveyorMover* mover : _conveyorMovers)
        mover->EnableBoost();
    // The delay is halved whatever the coefficient is: with coefficient 3, speed 1 and a delay of
    // 1 second, the boosted line runs at speed 3 with a delay of 0.5 seconds.
    _currentContainerCheckDelay = _containerCheckDelay * 0.5f;
    SetDeviceSpeed();
    RestartBusiness();
}

void Multiline::DisableBoost()
{
    _currentConveyorSpeed = _conveyorSpeed;
    for (MultilineConveyor* segment : _multilineConveyors)
        segment->DisableBoost();
    for (ConveyorMover* mover : _conveyorMovers)
        mover->DisableBoost();
    _currentContainerCheckDelay = _containerCheckDelay;
    SetDeviceSpeed();
    RestartBusiness();
}

void Multiline::Run()
{
    for (MultilineConveyor* segment : _multilineConveyors)
        segment->MovingItemsByConveyor();
}

void Multiline::RestartBusiness()
{
    // At most one intake routine may run, or sets would be taken more often than the delay allows.
    StopRoutine(_businessCoroutine);
    if (!gameObject().activeInHierarchy())
        return;
    _businessCoroutine = StartRoutine(Business());
}

Engine::Routine Multiline::Business()
{
    while (true) {
        co_await Engine::WaitForSeconds{_currentContainerCheckDelay};
        TakeMatchedSet();
    }
}

void Multiline::TakeMatchedSet()
{
    // All or nothing: with trays holding 2, 1 and 0 items nothing is taken and the device halts
    // until the third tray is filled.
    if (!EveryTrayHoldsAnItem() || AnOutputIsFull()) {
        AnimateDevice(false);
        return;
    }
    // No null check is needed, since EveryTrayHoldsAnItem has already refused a set with an unset
    // segment.
    for (StartConveyor* segment : _startConveyors)
        segment->TakeItemFromStartContainer();
    AnimateDevice(true);
}

bool Multiline::EveryTrayHoldsAnItem() const
{
    // A line without start segments has no set to take.
    if (_startConveyors.empty())
        return false;
    for (const StartConveyor* segment : _startConveyors) {
        const ConveyorContainer* tray = segment != nullptr ? segment->Container() : nullptr;
        if (tray == nullptr || tray->CurrentItems().empty())
            return false;
    }
    return true;
}

bool Multiline::AnOutputIsFull() const
{
    for (const FinishConveyor* segment : _finishConveyors) {
        // One full tray holds up the whole line, even if other outputs have room. A finish segment
        // without a tray does not count as full.
        const ConveyorContainer* tray = segment->Container();
        if (tray != nullptr && tray->IsFull())
            return true;
    }
    return false;
}

void Multiline::AnimateDevice(bool aValue)
{
    if (_deviceWorking != nullptr)
        _deviceWorking->Animate(aValue);
}

void Multiline::SetDeviceSpeed()
{
    // Only the field is written. DeviceWorking notices the difference in its own Update and passes
    // it on to its mover and rotators.
    if (_deviceWorking != nullptr)
        _deviceWorking->speed = _currentConveyorSpeed;
}

void Multiline::PlayUnlockAnimation()
{
    // Finishing an earlier pop first restores the full scale. Read in mid-bounce, a smaller scale
    // would be remembered as the target and the line would stay that size.
    _unlockTween.Kill(true);
    Engine::Transform* line = &transform();
    const Engine::Vector3 scale = line->localScale();
    line->SetLocalScale(Engine::Vector3::zero());
    _unlockTween = Engine::Tween::To([line] { return line->localScale(); }, [line](Engine::Vector3 aScale) { line->SetLocalScale(aScale); },
                                     scale, UnlockDuration)
                       .SetEase(Engine::Ease::OutBounce)
                       .SetLink(&gameObject())
                       .OnComplete([this] { Initialize(); });
}

void Multiline::Describe(Engine::TypeBuilder<Multiline>& aType)
{
    aType.Field("_startConveyors", &Multiline::_startConveyors)
        .Field("_deviceWorking", &Multiline::_deviceWorking)
        .Field("_conveyorSpeed", &Multiline::_conveyorSpeed)
        .Field("_coefficientOfSpeedIncrease", &Multiline::_coefficientOfSpeedIncrease)
        .Field("_containerCheckDelay", &Multiline::_containerCheckDelay)
        .Method("PlayUnlockAnimation", &Multiline::PlayUnlockAnimation)
        .Method("EnableBoost", &Multiline::EnableBoost)
        .Method("DisableBoost", &Multiline::DisableBoost);
}

// Without a machine this returns the zero value of ItemType, so the result alone does not tell a
// caller that the machine is absent.
ItemType Multiline::MachineItemType() const { return _machine != nullptr ? _machine->ItemType() : ItemType{}; }

IAssistantTray* Multiline::StartTray(int aIndex) const
{
    // The range is checked before the cast, as a negative index would turn into a huge unsigned
    // one. Null stands for a bad index as well as for an unset segment.
    if (aIndex < 0 || aIndex >= StartTrayCount())
        return nullptr;
    const StartConveyor* conveyor = _startConveyors[static_cast<size_t>(aIndex)];
    return conveyor != nullptr ? conveyor->Container() : nullptr;
}
