#pragma once

#include "contracts/IStoredUnlockable.h"
#include "contracts/IUnlockable.h"
#include "contracts/SavedUnlockable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "production/conveyors/IBoostable.h"

#include <vector>

class ConveyorContainer;
class Item;

/// A single-input production line: every `_currentContainerCheckDelay` seconds its intake
/// routine takes the last placed item off the input tray onto the belt; the belt carries
/// every item under `_conveyorOrigin` along the origin's forward direction, through the
/// machines standing over it, into the output tray.
///
/// A full output tray (one with a limit or a number of layers, see ConveyorContainer)
/// bounds the line: while it is full the intake takes nothing, so the line stops producing
/// until a carrier takes from the tray. Items already on the belt finish their trip and
/// land on the tray all the same (nothing is lost), so a tray may end up above its
/// capacity by what the belt was carrying.
///
/// Locked, the line's object is inactive and nothing runs; unlocked, the intake routine and
/// the belt run. Exactly one intake routine runs while the object is active: every
/// initialisation, boost change and reactivation stops the running one and starts anew.
/// Saved by the line loader: `ID` and `IsUnlocked`. The line must be the first behaviour of
/// its object (floor buttons boost an object's first behaviour).
class Line : public Engine::Behaviour, public IUnlockable, public IBoostable, public SavedUnlockable, public IStoredLine {
public:
    /// Seconds an item takes from the input tray to the belt's origin.
    static constexpr float MoveDuration = 0.125f;
    /// Items closer than this (world units) to the output tray drop into it.
    static constexpr float FinishDistance = 1.0f;

    /// Unlocked: the object is activated, marked for saving (whatever aSaveData says) and
    /// initialised.
    void Unlock(bool aSaveData) override;
    /// Locked: the object is deactivated and marked for saving.
    void Lock(bool aSaveData) override;
    /// Both trays' grids reset, base speed and delay, the intake routine restarted.
    void Initialize();
    /// Pops the line in from zero scale (1 s, bounce) and initialises it when done. Meant
    /// for an unlock event in data.
    void PlayUnlockAnimation();
    /// Belt speed × 2 and intake delay × 0.5; the intake's wait begins anew.
    void EnableBoost() override;
    /// Base speed and delay; the intake's wait begins anew.
    void DisableBoost() override;

    [[nodiscard]] ConveyorContainer* StartContainer() const noexcept { return _startContainer; }
    [[nodiscard]] ConveyorContainer* FinishContainer() const noexcept { return _finishContainer; }
    [[nodiscard]] Engine::Transform* ConveyorOrigin() const noexcept { return _conveyorOrigin; }
    [[nodiscard]] float CurrentConveyorSpeed() const noexcept { return _currentConveyorSpeed; }
    [[nodiscard]] float CurrentContainerCheckDelay() const noexcept { return _currentContainerCheckDelay; }
    [[nodiscard]] bool IsIntakeRunning() const noexcept { return _businessCoroutine.IsRunning(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<Line>& aType);

private:
    Engine::Routine Business();
    void RestartBusiness();
    void TakeItem();

    Engine::Transform* _conveyorOrigin = nullptr;
    ConveyorContainer* _startContainer = nullptr;
    ConveyorContainer* _finishContainer = nullptr;
    float _conveyorSpeed = 1.0f; ///< world units per second
    float _currentConveyorSpeed = 1.0f;
    float _containerCheckDelay = 1.0f; ///< seconds between takes from the input tray
    float _currentContainerCheckDelay = 1.0f;
    Engine::RoutineHandle _businessCoroutine;
    bool _hasStarted = false;
    Engine::Tween _unlockTween;
    std::vector<Item*> _beltItems; ///< scratch of the belt pass, reused every frame
};
