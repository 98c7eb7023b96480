#pragma once

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

template <typename T> class TypeBuilder;

/// How the brain moves from one live virtual camera to the next.
enum class CameraBlendStyle : uint8_t {
    Cut,       ///< at once
    EaseInOut, ///< slow at both ends
    Linear,
};

template <>
struct EnumNames<CameraBlendStyle> {
    static constexpr std::array<std::string_view, 3> names{"Cut", "EaseInOut", "Linear"};
};

/// Drives the real camera from the virtual cameras. Each LateUpdate it makes the enabled
/// virtual camera of highest priority live, lets it follow its targets and copies its pose
/// (and field of view, when it sets one) onto its own object and `Camera`.
///
/// When the live virtual camera changes, the brain blends from the pose the real camera
/// has at that moment to the new camera's (moving) pose over `blendTime` seconds; a change
/// during a blend starts a new blend from wherever the camera is. The first virtual camera
/// to go live is cut to. With no enabled virtual camera the real camera stays where it is.
class CameraBrain : public Behaviour {
public:
    CameraBrain() = default;

    /// Seconds; 0 or below cuts.
    [[nodiscard]] float blendTime() const noexcept { return _blendTime; }
    void SetBlendTime(float aSeconds) noexcept { _blendTime = aSeconds; }
    [[nodiscard]] CameraBlendStyle blendStyle() const noexcept { return _blendStyle; }
    void SetBlendStyle(CameraBlendStyle aStyle) noexcept { _blendStyle = aStyle; }
    /// Blends and damping run on unscaled time when set (default: game time).
    [[nodiscard]] bool ignoreTimeScale() const noexcept { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool aIgnore) noexcept { _ignoreTimeScale = aIgnore; }

    /// The live virtual camera, or nullptr.
    [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const noexcept { return _live.Get(); }
    [[nodiscard]] bool IsBlending() const noexcept { return _isBlending; }
    /// The field of view given to virtual cameras that set none (at Start: the camera's own).
    [[nodiscard]] float baseFieldOfView() const noexcept { return _baseFieldOfView; }
    void SetBaseFieldOfView(float aDegrees) noexcept { _baseFieldOfView = aDegrees; }
    /// True when aCamera is the live virtual camera.
    [[nodiscard]] bool IsLive(const VirtualCamera& aCamera) const noexcept { return _live.Get() == &aCamera; }

    static void Describe(TypeBuilder<CameraBrain>& aType);

    void Start() override;
    void LateUpdate() override;

private:
    [[nodiscard]] static VirtualCamera* SelectLive() noexcept;
    [[nodiscard]] CameraPose CurrentPose() const;
    [[nodiscard]] float Ease(float aProgress) const noexcept;
    void Apply(const CameraPose& aPose);
    void GoLive(VirtualCamera& aCamera);

    float _blendTime = 0.5f;
    CameraBlendStyle _blendStyle = CameraBlendStyle::EaseInOut;
    bool _ignoreTimeScale = false;

    Handle<VirtualCamera> _live;
    bool _hadLive = false;
    bool _isBlending = false;
    float _blendElapsed = 0.0f;
    CameraPose _blendFrom;
    float _baseFieldOfView = 0.0f; ///< the real camera's own, used by virtual cameras that set none
};

} // namespace Engine
