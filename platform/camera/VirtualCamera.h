#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

template <typename T> class TypeBuilder;

/// What a virtual camera asks of the real camera: a world pose and a vertical field of
/// view in degrees (0 or below: keep the real camera's own).
struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 0.0f;
};

/// A camera position the rig can cut or blend to. The `CameraBrain` on the real camera
/// makes the enabled virtual camera of highest priority live and copies its pose.
///
/// While live, once per frame (driven by the brain), the virtual camera moves its own
/// object: with a follow target it moves toward the target's position plus `followOffset`
/// (a world-space offset); with a look-at target it turns toward the target's position plus
/// `lookAtOffset`. Damping is a time constant in seconds: each frame closes 1 - e^(-dt/damping)
/// of the gap, so 0 is rigid. Without targets the object's own pose is used as placed.
/// A virtual camera that goes live jumps straight to its targets: the brain's blend smooths
/// the change.
class VirtualCamera : public Behaviour {
public:
    VirtualCamera() = default;
    ~VirtualCamera() override;

    /// Higher priorities win; among equal priorities the one enabled last wins.
    [[nodiscard]] int priority() const noexcept { return _priority; }
    void SetPriority(int aPriority) noexcept { _priority = aPriority; }

    /// Targets are borrowed; a destroyed target reads as none.
    [[nodiscard]] Transform* follow() const noexcept { return _follow.Get(); }
    void SetFollow(Transform* aTarget) noexcept { _follow = Handle<Transform>(aTarget); }
    [[nodiscard]] Transform* lookAt() const noexcept { return _lookAt.Get(); }
    void SetLookAt(Transform* aTarget) noexcept { _lookAt = Handle<Transform>(aTarget); }

    [[nodiscard]] Vector3 followOffset() const noexcept { return _followOffset; }
    void SetFollowOffset(Vector3 aOffset) noexcept { _followOffset = aOffset; }
    [[nodiscard]] float followDamping() const noexcept { return _followDamping; }
    void SetFollowDamping(float aSeconds) noexcept { _followDamping = aSeconds; }
    [[nodiscard]] Vector3 lookAtOffset() const noexcept { return _lookAtOffset; }
    void SetLookAtOffset(Vector3 aOffset) noexcept { _lookAtOffset = aOffset; }
    [[nodiscard]] float lookAtDamping() const noexcept { return _lookAtDamping; }
    void SetLookAtDamping(float aSeconds) noexcept { _lookAtDamping = aSeconds; }
    /// Degrees; 0 or below keeps the real camera's field of view.
    [[nodiscard]] float fieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float aDegrees) noexcept { _fieldOfView = aDegrees; }

    /// The pose computed by the last UpdateState.
    [[nodiscard]] const CameraPose& State() const noexcept { return _state; }
    /// Moves the object toward its targets by aDeltaTime seconds of damping and records the
    /// pose. Runs at most once per frame; later calls in the same frame do nothing.
    void UpdateState(float aDeltaTime);
    /// The next UpdateState jumps to the targets without damping.
    void SnapToTargets() noexcept { _isSnapPending = true; }

    /// Every enabled virtual camera, in the order they were enabled.
    [[nodiscard]] static const std::vector<VirtualCamera*>& enabledCameras() noexcept;
    /// Increases each time a virtual camera is enabled; breaks priority ties.
    [[nodiscard]] uint64_t enableOrder() const noexcept { return _enableOrder; }

    static void Describe(TypeBuilder<VirtualCamera>& aType);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist() noexcept;

    int _priority = 10;
    Handle<Transform> _follow;
    Handle<Transform> _lookAt;
    Vector3 _followOffset{0.0f, 10.0f, -10.0f};
    float _followDamping = 0.0f;
    Vector3 _lookAtOffset;
    float _lookAtDamping = 0.0f;
    float _fieldOfView = 0.0f;

    CameraPose _state;
    bool _isSnapPending = true;
    int64_t _lastUpdateFrame = -1;
    uint64_t _enableOrder = 0;
    bool _isListed = false;
};

} // namespace Engine
