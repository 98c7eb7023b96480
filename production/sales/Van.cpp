/*
 * Runs the van's cycles as a chain of steps, with `_step` as the state that links them. Begin
 * starts the timed tween of a step, its completion calls Advance, and Advance begins the next step
 * until Finish goes back to Idle and reopens the counter. Initialize enters the chain at Arriving
 * and Process at DriverIn. Awake has to record the body's place first, because drives are worked
 * out from that record and not from where the body currently is. A missing body, driver or
 * waypoint drops the movement but keeps the timing.
 */
#include "production/sales/Van.h"

#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "production/sales/CustomerContainer.h"

// Keeps the place in the parent's space, read before Initialize moves the body away from it.
// Without a body both values stay at their defaults.
void Van::Awake()
{
    if (_vanOrigin == nullptr) {
        Engine::LogConsole::LogError("Van " + gameObject().name() + ": no _vanOrigin; the cycle keeps its timing without a body to move");
        return;
    }
    _placeLocalPosition = _vanOrigin->localPosition();
    _placeLocalRotation = _vanOrigin->localRotation();
}

// Works from the recorded place, so the answer stays the same while the body is driving away or
// back.
Engine::Vector3 Van::VanPlace() const
{
    if (_vanOrigin == nullptr)
        return transform().position();
    const Engine::Transform* parent = _vanOrigin->parent();
    return parent != nullptr ? parent->TransformPoint(_placeLocalPosition) : _placeLocalPosition;
}

// Steps back along the body's own recorded heading. If forward is +z, a place of (3, 0, 5) with no
// rotation gives (3, 0, -5).
Engine::Vector3 Van::BackLocalPosition() const
{
    return _placeLocalPosition - (_placeLocalRotation * Engine::Vector3::forward()) * DriveDistance;
}

const Engine::Transform* Van::FirstWaypoint() const
{
    return _driverWaypoints.empty() ? nullptr : _driverWaypoints.front();
}

const Engine::Transform* Van::LastWaypoint() const
{
    return _driverWaypoints.empty() ? nullptr : _driverWaypoints.back();
}

void Van::Initialize(CustomerContainer& aContainer)
{
    // Running tweens are killed before a new cycle starts; a completion left over from the old one
    // would advance the new cycle's step.
    StopAll();
    _container = &aContainer;
    _isProcessing = false;
    aContainer.Disable();
    if (_vanOrigin != nullptr)
        _vanOrigin->SetLocalPosition(BackLocalPosition());
    // The waypoint is read after the body has moved, so a waypoint parented to the body is taken
    // at its back position.
    if (const Engine::Transform* inside = LastWaypoint(); inside != nullptr && _driverOrigin != nullptr)
        _driverOrigin->SetPosition(inside->position());
    Begin(Step::Arriving);
}

void Van::Process(CustomerContainer& aContainer)
{
    StopAll();
    _container = &aContainer;
    _isProcessing = true;
    aContainer.Disable();
    CloseDoors();
    Begin(Step::DriverIn);
}

void Van::OpenDoors()
{
    if (_vanAnimator == nullptr || !_vanAnimator->isActiveAndEnabled())
        return;
    // The opposite trigger is cleared first, so a door request that is still pending cannot undo
    // this one.
    _vanAnimator->ResetTrigger("CloseDoors");
    _vanAnimator->SetTrigger("OpenDoors");
}

// Unlike OpenDoors, this sets the trigger even when the animator is not active.
void Van::CloseDoors()
{
    if (_vanAnimator == nullptr)
        return;
    _vanAnimator->ResetTrigger("OpenDoors");
    _vanAnimator->SetTrigger("CloseDoors");
}

void Van::Begin(Step aStep)
{
    _step = aStep;
    switch (aStep) {
    case Step::Arriving:
        DriveTo(_placeLocalPosition, ArrivalDuration, Engine::Ease::OutSine);
        break;
    case Step::DriverOut:
        WalkDriverTo(FirstWaypoint(), false, false);
        break;
    case Step::DriverIn:
        WalkDriverTo(LastWaypoint(), true, true);
        break;
    case Step::DrivingOff:
        DriveTo(BackLocalPosition(), StepDuration, Engine::Ease::InSine);
        break;
    case Step::Returning:
        DriveTo(_placeLocalPosition, StepDuration, Engine::Ease::OutSine);
        break;
    case Step::DriverBack:
        WalkDriverTo(FirstWaypoint(), true, true);
        break;
    case Step::Idle:
        break;
    }
}

void Van::Advance()
{
    switch (_step) {
    case Step::Arriving:
        Begin(Step::DriverOut);
        break;
    case Step::DriverIn:
        // The driver stops walking before the van pulls away; the call is forced, so an inactive
        // animator gets the value too.
        SetDriverMovement(0.0f, true);
        Begin(Step::DrivingOff);
        break;
    case Step::DrivingOff:
        // Out of sight: the goods are delivered.
        if (_container != nullptr)
            _container->Clear();
        Begin(Step::Returning);
        break;
    case Step::Returning:
        Begin(Step::DriverBack);
        break;
    // Both cycles end here: 2 + 1 = 3 seconds after Initialize, or four steps of 1 second after
    // Process.
    case Step::DriverOut:
    case Step::DriverBack:
        SetDriverMovement(0.0f, _isProcessing);
        Finish();
        break;
    case Step::Idle:
        break;
    }
}

void Van::Finish()
{
    // Idle is set first, so IsBusy is already false for whatever the container or the doors set
    // off.
    _step = Step::Idle;
    if (_container != nullptr) {
        _container->Enable();
        _container->Initialize();
    }
    OpenDoors();
}

void Van::DriveTo(Engine::Vector3 aLocalPosition, float aDuration, Engine::Ease aEase)
{
    Engine::Transform* body = _vanOrigin;
    if (body == nullptr) {
        // Without a body the cycle still takes its time, so the counter's closing stays the same.
        _vanTween = Engine::Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, aDuration).SetLink(this).OnComplete([this] { Advance(); });
        return;
    }
    _vanTween = Engine::Tween::To([body] { return body->localPosition(); }, [body](Engine::Vector3 aValue) { body->SetLocalPosition(aValue); },
                                  aLocalPosition, aDuration)
                    .SetEase(aEase)
                    .SetLink(this)
                    .OnComplete([this] { Advance(); });
}

void Van::WalkDriverTo(const Engine::Transform* aWaypoint, bool aIsTurning, bool aIsAnimatorForced)
{
    Engine::Transform* driver = _driverOrigin;
    if (driver == nullptr || aWaypoint == nullptr) {
        // With no driver or waypoint, an empty tween takes the same time, so Advance still runs
        // and the cycle does not stall.
        _driverTween = Engine::Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, StepDuration).SetLink(this).OnComplete([this] { Advance(); });
        return;
    }
    const Engine::Vector3 target = aWaypoint->position();
    if (aIsTurning) {
        const Engine::Vector3 from = driver->position();
        const Engine::Vector3 flat{target.x - from.x, 0.0f, target.z - from.z};
        // Height is left out so the driver stays upright. A target straight above or below gives a
        // zero vector, which has no direction to look in, so the turn is skipped.
        if (flat.sqrMagnitude() > 1e-8f) {
            // The turn runs beside the walk and has no completion of its own: at 0.125 seconds it
            // ends well within the 1 second walk, which alone advances the cycle.
            _driverTurnTween = Engine::Tween::To([driver] { return driver->rotation(); },
                                                 [driver](Engine::Quaternion aValue) { driver->SetRotation(aValue); },
                                                 Engine::Quaternion::LookRotation(flat), TurnDuration)
                                   .SetLink(this);
        }
    }
    SetDriverMovement(1.0f, aIsAnimatorForced);
    _driverTween = Engine::Tween::To([driver] { return driver->position(); }, [driver](Engine::Vector3 aValue) { driver->SetPosition(aValue); },
                                     target, StepDuration)
                       .SetEase(Engine::Ease::Linear)
                       .SetLink(this)
                       .OnComplete([this] { Advance(); });
}

void Van::StopAll()
{
    _vanTween.Kill();
    _driverTween.Kill();
    _driverTurnTween.Kill();
    _step = Step::Idle;
}

void Van::SetDriverMovement(float aValue, bool aIsForced)
{
    if (_driverAnimator == nullptr)
        return;
    if (!aIsForced && !_driverAnimator->isActiveAndEnabled())
        return;
    _driverAnimator->SetFloat("Movement", aValue);
}
