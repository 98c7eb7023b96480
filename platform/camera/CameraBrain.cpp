/*
 * Each LateUpdate picks one winner among the enabled virtual cameras, has it update its pose, and
 * writes that pose, mixed with a stored starting pose while a blend runs, to this object's
 * transform and Camera. GoLive prepares a change before the new camera updates: it captures the
 * real pose and requests a snap, so the blend alone smooths the move. _hadLive survives a spell
 * without virtual cameras, so the next one to appear blends from the resting pose.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void CameraBrain::Start()
{
    if (const Camera* camera = GetComponent<Camera>())
        _baseFieldOfView = camera->fieldOfView();
}

void CameraBrain::LateUpdate()
{
    const float deltaTime = _ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    VirtualCamera* best = SelectLive();
    if (best == nullptr) {
        _live.Reset();
        _isBlending = false;
        return;
    }
    if (best != _live.Get())
        GoLive(*best);
    best->UpdateState(deltaTime);

    // A copy, so the fallback and the blend below leave the virtual camera's recorded state
    // untouched.
    CameraPose pose = best->State();
    if (pose.fieldOfView <= 0.0f)
        pose.fieldOfView = _baseFieldOfView;
    if (_isBlending) {
        _blendElapsed += deltaTime;
        // Also catches a blend time set to 0 in mid-blend, before the division below.
        if (_blendElapsed >= _blendTime) {
            _isBlending = false;
        } else {
            const float weight = Ease(_blendElapsed / _blendTime);
            pose.position = Vector3::LerpUnclamped(_blendFrom.position, pose.position, weight);
            pose.rotation = Quaternion::Slerp(_blendFrom.rotation, pose.rotation, weight);
            pose.fieldOfView = Mathf::LerpUnclamped(_blendFrom.fieldOfView, pose.fieldOfView, weight);
        }
    }
    Apply(pose);
}

VirtualCamera* CameraBrain::SelectLive() noexcept
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : VirtualCamera::enabledCameras()) {
        if (best == nullptr || candidate->priority() > best->priority() ||
            (candidate->priority() == best->priority() && candidate->enableOrder() > best->enableOrder()))
            best = candidate;
    }
    return best;
}

void CameraBrain::GoLive(VirtualCamera& aCamera)
{
    _isBlending = _hadLive && _blendStyle != CameraBlendStyle::Cut && _blendTime > 0.0f;
    if (_isBlending) {
        // Captured before UpdateState runs, which would move this same transform if the virtual
        // camera sits on the brain's object.
        _blendFrom = CurrentPose();
        _blendElapsed = 0.0f;
    }
    aCamera.SnapToTargets();
    _live = Handle<VirtualCamera>(&aCamera);
    _hadLive = true;
}

CameraPose CameraBrain::CurrentPose() const
{
    const Camera* camera = GetComponent<Camera>();
    return {transform().position(), transform().rotation(), camera != nullptr ? camera->fieldOfView() : _baseFieldOfView};
}

float CameraBrain::Ease(float aProgress) const noexcept
{
    const float t = Mathf::Clamp01(aProgress);
    if (_blendStyle == CameraBlendStyle::Linear)
        return t;
    // Smoothstep, with zero slope at both ends: progress 0.25 gives 0.0625 * 2.5 = 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::Apply(const CameraPose& aPose)
{
    transform().SetPositionAndRotation(aPose.position, aPose.rotation);
    // The base angle is 0 until Start or a setter fills it; the camera then keeps its own.
    if (Camera* camera = GetComponent<Camera>(); camera != nullptr && aPose.fieldOfView > 0.0f)
        camera->SetFieldOfView(aPose.fieldOfView);
}

void CameraBrain::Describe(TypeBuilder<CameraBrain>& aType)
{
    aType.Field("blendTime", &CameraBrain::_blendTime)
        .Field("blendStyle", &CameraBrain::_blendStyle)
        .Field("ignoreTimeScale", &CameraBrain::_ignoreTimeScale);
}

} // namespace Engine
