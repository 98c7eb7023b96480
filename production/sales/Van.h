#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <vector>

class CustomerContainer;

/// The delivery van of a pickup point. When an order completes the driver walks into the
/// van, the van drives 10 units back and returns empty, and the driver walks back to the
/// counter: the counter is closed for the whole cycle (4 s). Every move is a tween that
/// starts when the one before it ends.
///
/// `_driverWaypoints[0]` is the driver's place at the counter, the last one is inside the
/// van. The van body's place is where it stands when the van wakes. Animator parameters:
/// the driver's "Movement" (float, 1 walking, 0 standing), the van's "OpenDoors" and
/// "CloseDoors" (triggers).
class Van : public Engine::Behaviour {
public:
    /// Seconds of each part of the cycle.
    static constexpr float ArrivalDuration = 2.0f; ///< the first drive to the place
    static constexpr float StepDuration = 1.0f;    ///< every later drive and walk
    static constexpr float TurnDuration = 0.125f;
    /// How far back the van drives, in world units.
    static constexpr float DriveDistance = 10.0f;

    /// Closes aContainer, brings the van in from 10 units back (2 s) and walks the driver
    /// out (1 s); then resets the counter's grid, opens it and opens the doors.
    void Initialize(CustomerContainer& aContainer);
    /// One delivery: closes the counter and the doors; the driver walks in, the van drives
    /// off, takes the counter's items back to the pool, returns, and the driver walks out;
    /// then the counter opens with an empty grid and the doors open.
    void Process(CustomerContainer& aContainer);
    /// Opens the doors when the van animator is active.
    void OpenDoors();
    void CloseDoors();

    /// True from Initialize or Process until the counter opens again.
    [[nodiscard]] bool IsBusy() const noexcept { return _step != Step::Idle; }
    /// The van body's place (world).
    [[nodiscard]] Engine::Vector3 VanPlace() const;

    void Awake() override;

    static void Describe(Engine::TypeBuilder<Van>& aType)
    {
        aType.Field("_vanOrigin", &Van::_vanOrigin)
            .Field("_driverOrigin", &Van::_driverOrigin)
            .Field("_vanAnimator", &Van::_vanAnimator)
            .Field("_driverAnimator", &Van::_driverAnimator)
            .Field("_driverWaypoints", &Van::_driverWaypoints)
            .Method("OpenDoors", &Van::OpenDoors)
            .Method("CloseDoors", &Van::CloseDoors);
    }

private:
    enum class Step { Idle, Arriving, DriverOut, DriverIn, DrivingOff, Returning, DriverBack };

    /// Starts aStep's tween; its completion runs the step after it.
    void Begin(Step aStep);
    void Advance();
    void Finish();
    void DriveTo(Engine::Vector3 aLocalPosition, float aDuration, Engine::Ease aEase);
    void WalkDriverTo(const Engine::Transform* aWaypoint, bool aIsTurning, bool aIsAnimatorForced);
    void StopAll();
    void SetDriverMovement(float aValue, bool aIsForced);
    [[nodiscard]] Engine::Vector3 BackLocalPosition() const;
    [[nodiscard]] const Engine::Transform* FirstWaypoint() const;
    [[nodiscard]] const Engine::Transform* LastWaypoint() const;

    Engine::Transform* _vanOrigin = nullptr;    ///< the van body
    Engine::Transform* _driverOrigin = nullptr; ///< the driver
    Engine::Animator* _vanAnimator = nullptr;
    Engine::Animator* _driverAnimator = nullptr;
    std::vector<Engine::Transform*> _driverWaypoints;

    CustomerContainer* _container = nullptr; ///< the counter of the running cycle
    Step _step = Step::Idle;
    bool _isProcessing = false; ///< the running cycle is a delivery (animator calls forced)
    Engine::Vector3 _placeLocalPosition;       ///< the van body's place, in its parent's space
    Engine::Quaternion _placeLocalRotation;
    Engine::Tween _vanTween;
    Engine::Tween _driverTween;
    Engine::Tween _driverTurnTween;
};
