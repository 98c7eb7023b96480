/*
 * Keeps the shared list of enabled virtual cameras and computes the pose of each one that is
 * updated. OnEnable lists a camera, while OnDisable and the destructor unlist it, with _isListed
 * guarding against doing either twice. UpdateState moves the object toward its follow target
 * first, then turns it toward the look-at target from the new position, and records the result for
 * State().
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kMinLookDistance = 1e-4f;

// Borrowed pointers: the destructor has to unlist, or a dead camera would stay selectable.
std::vector<VirtualCamera*> gVirtualCameras;
uint64_t gNextEnableOrder = 1;

/// Share of the remaining gap to close this frame: exponential, so frame-rate independent.
float DampingFactor(float aDamping, float aDeltaTime)
{
    if (aDamping <= 0.0f)
        return 1.0f;
    // With damping 0.5 and a step of 0.1 this is 1 - e^-0.2, about 0.18; two steps of 0.05 leave
    // the same remainder. A negative step counts as 0 and closes nothing.
    return 1.0f - std::exp(-std::max(aDeltaTime, 0.0f) / aDamping);
}

} // namespace

VirtualCamera::~VirtualCamera() { Unlist(); }

void VirtualCamera::UpdateState(float aDeltaTime)
{
    // Returns before the snap flag is consumed, so a snap requested after this frame's update
    // still takes effect next frame.
    if (_lastUpdateFrame == Time::frameCount())
        return;
    _lastUpdateFrame = Time::frameCount();
    const bool isSnapping = _isSnapPending;
    _isSnapPending = false;

    Transform& own = transform();
    Vector3 position = own.position();
    Quaternion rotation = own.rotation();
    if (const Transform* target = follow()) {
        const Vector3 desired = target->position() + _followOffset;
        position = isSnapping ? desired : Vector3::LerpUnclamped(position, desired, DampingFactor(_followDamping, aDeltaTime));
    }
    if (const Transform* target = lookAt()) {
        const Vector3 direction = target->position() + _lookAtOffset - position;
        // Too close to the target there is no usable direction, so the rotation stays as it was.
        if (direction.sqrMagnitude() > kMinLookDistance * kMinLookDistance) {
            const Quaternion desired = Quaternion::LookRotation(direction);
            rotation = isSnapping ? desired : Quaternion::Slerp(rotation, desired, DampingFactor(_lookAtDamping, aDeltaTime));
        }
    }
    own.SetPositionAndRotation(position, rotation);
    _state = {position, rotation, _fieldOfView};
}

const std::vector<VirtualCamera*>& VirtualCamera::enabledCameras() noexcept { return gVirtualCameras; }

void VirtualCamera::OnEnable()
{
    _enableOrder = gNextEnableOrder++;
    _isSnapPending = true;
    if (_isListed)
        return;
    gVirtualCameras.push_back(this);
    _isListed = true;
}

void VirtualCamera::OnDisable() { Unlist(); }

void VirtualCamera::Unlist() noexcept
{
    if (!_isListed)
        return;
    // Erase-remove keeps the remaining cameras in the order they were enabled.
    gVirtualCameras.erase(std::remove(gVirtualCameras.begin(), gVirtualCameras.end(), this), gVirtualCameras.end());
    _isListed = false;
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& aType)
{
    aType.Field("priority", &VirtualCamera::_priority)
        .Field("follow", &VirtualCamera::_follow)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("followOffset", &VirtualCamera::_followOffset)
        .Field("followDamping", &VirtualCamera::_followDamping)
        .Field("lookAtOffset", &VirtualCamera::_lookAtOffset)
        .Field("lookAtDamping", &VirtualCamera::_lookAtDamping)
        .Field("fieldOfView", &VirtualCamera::_fieldOfView);
}

} // namespace Engine
