#pragma once

#include "contracts/AssistantTargets.h"
#include "contracts/LoopInterfaces.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "production/conveyors/IBoostable.h"

#include <vector>

class ConveyorMover;
class FactoryMachine;
class FinishConveyor;
class MultilineConveyor;
class StartConveyor;

namespace Brindle {
class DeviceWorking;
}

/// A recipe line: several input trays, each on its own start segment, feed one
/// `FactoryMachine`. Every `_currentContainerCheckDelay` seconds the intake routine takes
/// one item from every start segment's tray, in list order, but only when every tray
/// holds one: inputs are consumed in matched sets. The machine's look runs while sets keep
/// coming and stops when a tray is empty.
///
/// A full output tray (the tray of a finish segment among its children) bounds the
/// line: while it is full no set is taken and the machine's look stops; items
/// already on the segments finish their trip.
///
/// The stage loop moves the segments (`Run`); exactly one intake routine runs while the
/// object is active, restarted by every initialisation, boost change and reactivation. The
/// recipe line must be the first behaviour of its object (floor buttons boost an object's
/// first behaviour). Assistants read it as an IAssistantRecipeLine: its machine's product and
/// its start segments' input trays (gathered when the line initialises).
class Multiline : public Engine::Behaviour, public IBoostable, public IUpdateRun, public IAssistantRecipeLine {
public:
    /// Seconds of the unlock pop.
    static constexpr float UnlockDuration = 1.0f;

    /// Base speed and delay, the segments, belt looks and machine gathered from the
    /// children and initialised, the intake restarted, the machine's look started.
    void Initialize();
    /// Speed × the boost coefficient on the line, its segments and belt looks; intake
    /// delay × 0.5; the intake's wait begins anew.
    void EnableBoost() override;
    /// Everything back to base; the intake's wait begins anew.
    void DisableBoost() override;
    /// Pops the line in from zero scale (1 s, bounce) and initialises it when done. Meant
    /// for an unlock event in data.
    void PlayUnlockAnimation();
    /// One frame of movement of every segment, in hierarchy order.
    void Run() override;
    void AddCached() override;
    void RemoveCached() override;

    [[nodiscard]] const std::vector<StartConveyor*>& StartConveyors() const noexcept { return _startConveyors; }
    [[nodiscard]] FactoryMachine* Machine() const noexcept { return _machine; }
    [[nodiscard]] const std::vector<MultilineConveyor*>& MultilineConveyors() const noexcept { return _multilineConveyors; }
    [[nodiscard]] float CurrentConveyorSpeed() const noexcept { return _currentConveyorSpeed; }
    [[nodiscard]] float CurrentContainerCheckDelay() const noexcept { return _currentContainerCheckDelay; }
    [[nodiscard]] bool IsIntakeRunning() const noexcept { return _businessCoroutine.IsRunning(); }

    [[nodiscard]] bool HasMachine() const noexcept override { return _machine != nullptr; }
    [[nodiscard]] ItemType MachineItemType() const override;
    [[nodiscard]] int StartTrayCount() const noexcept override { return static_cast<int>(_startConveyors.size()); }
    /// nullptr for an index out of range, a missing segment or a segment without a tray.
    [[nodiscard]] IAssistantTray* StartTray(int aIndex) const override;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<Multiline>& aType);

private:
    Engine::Routine Business();
    void RestartBusiness();
    void TakeMatchedSet();
    [[nodiscard]] bool EveryTrayHoldsAnItem() const;
    [[nodiscard]] bool AnOutputIsFull() const;
    void AnimateDevice(bool aValue);
    void SetDeviceSpeed();

    std::vector<StartConveyor*> _startConveyors;
    FactoryMachine* _machine = nullptr;
    Brindle::DeviceWorking* _deviceWorking = nullptr; ///< optional
    float _conveyorSpeed = 1.0f;                      ///< world units per second
    float _currentConveyorSpeed = 1.0f;
    int _coefficientOfSpeedIncrease = 2;
    float _containerCheckDelay = 1.0f; ///< seconds between matched sets
    float _currentContainerCheckDelay = 1.0f;
    std::vector<MultilineConveyor*> _multilineConveyors;
    std::vector<FinishConveyor*> _finishConveyors; ///< the segments that end in an output tray
    std::vector<ConveyorMover*> _conveyorMovers;
    Engine::RoutineHandle _businessCoroutine;
    bool _hasStarted = false;
    Engine::Tween _unlockTween;
};
