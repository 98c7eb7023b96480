#include "production/conveyors/ConveyorMover.h"

void ConveyorMover::Awake()
{
    _t = &transform();
    // A belt that no recipe line initialises (a single-input line's) runs at its own speed.
    _currentSpeed = _speed;
}

void ConveyorMover::Initialize(float aSpeed, float aSpeedMultiplier)
{
    _speed = 2.0f * aSpeed;
    _currentSpeed = 2.0f * aSpeed;
    _speedMultiplier = aSpeedMultiplier;
}

void ConveyorMover::Update() { _timeScale = _currentSpeed * _speedScale * (isInvert ? -1.0f : 1.0f); }

void ConveyorMover::EnableBoost() { _currentSpeed = _speed * _speedMultiplier; }

void ConveyorMover::DisableBoost() { _currentSpeed = _speed; }
