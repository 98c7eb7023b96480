#pragma once

#include "platform/camera/Ray.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {

template <typename T> class TypeBuilder;

/// A view of the world for the renderer: a perspective or orthographic projection from the
/// object's pose, looking along its forward (+z) with its up (+y) up.
///
/// Coordinates: viewport points run from (0, 0) at the bottom-left of the screen to (1, 1) at
/// the top-right; screen points are the same in pixels of `Screen`. The z of both is the
/// distance in world units in front of the camera, measured along its forward direction.
///
/// Matrices follow the renderer's (GL) conventions: the view matrix maps world space to a
/// camera space that looks down -z; the projection maps camera space to clip space.
class Camera : public Behaviour {
public:
    /// The tag that marks the camera returned by `main()`.
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    Camera() = default;
    ~Camera() override;

    /// The first enabled camera (in the order cameras were enabled) whose object is tagged
    /// "MainCamera", or nullptr. Cached: the look-up runs again only after the cached camera
    /// is disabled, destroyed or retagged, or when no camera matched last time.
    [[nodiscard]] static Camera* main();
    /// Every enabled camera, in the order they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& allCameras() noexcept;

    [[nodiscard]] bool orthographic() const noexcept { return _orthographic; }
    void SetOrthographic(bool aOrthographic) noexcept { _orthographic = aOrthographic; }
    /// Vertical field of view in degrees, clamped to [0.01, 179] (perspective only).
    [[nodiscard]] float fieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float aDegrees) noexcept;
    /// Half the view's height in world units (orthographic only); at least 0.0001.
    [[nodiscard]] float orthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float aSize) noexcept;
    /// Distances of the clip planes in world units; near at least 0.0001, far beyond near.
    [[nodiscard]] float nearClipPlane() const noexcept { return _nearClipPlane; }
    void SetNearClipPlane(float aDistance) noexcept;
    [[nodiscard]] float farClipPlane() const noexcept { return _farClipPlane; }
    void SetFarClipPlane(float aDistance) noexcept;
    /// Width over height: the screen's unless set.
    [[nodiscard]] float aspect() const noexcept;
    /// Fixes the aspect (values of 0 or below return to the screen's).
    void SetAspect(float aAspect) noexcept { _aspect = aAspect; }
    void ResetAspect() noexcept { _aspect = 0.0f; }
    /// Draw order among cameras: lower depths draw first.
    [[nodiscard]] float depth() const noexcept { return _depth; }
    void SetDepth(float aDepth) noexcept { _depth = aDepth; }
    [[nodiscard]] Color backgroundColor() const noexcept { return _backgroundColor; }
    void SetBackgroundColor(Color aColor) noexcept { _backgroundColor = aColor; }
    [[nodiscard]] int pixelWidth() const noexcept;
    [[nodiscard]] int pixelHeight() const noexcept;

    /// World to camera space. Follows the object's position and rotation (scale is ignored)
    /// unless replaced by SetWorldToCameraMatrix.
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    /// Replaces the view matrix (camera shake) until ResetWorldToCameraMatrix.
    void SetWorldToCameraMatrix(const Matrix4x4& aMatrix) noexcept;
    void ResetWorldToCameraMatrix() noexcept { _hasCustomView = false; }
    [[nodiscard]] bool hasCustomWorldToCameraMatrix() const noexcept { return _hasCustomView; }
    [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    /// Camera to clip space, from the lens settings unless replaced by SetProjectionMatrix.
    [[nodiscard]] Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& aMatrix) noexcept;
    void ResetProjectionMatrix() noexcept { _hasCustomProjection = false; }

    /// See the class comment for the coordinate systems. A point behind the camera gets a
    /// negative z; its x and y are then mirrored, as the projection gives them.
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 aWorldPoint) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 aWorldPoint) const;
    /// The world point at viewport (x, y) and z world units in front of the camera.
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 aViewportPoint) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 aScreenPoint) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 aScreenPoint) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 aViewportPoint) const;
    /// The ray from the near plane through a screen point (z is ignored).
    [[nodiscard]] Ray ScreenPointToRay(Vector3 aScreenPoint) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector3 aViewportPoint) const;

    static void Describe(TypeBuilder<Camera>& aType);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist() noexcept;

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _aspect = 0.0f; ///< 0: the screen's
    float _depth = 0.0f;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool _hasCustomView = false;
    bool _hasCustomProjection = false;
    Matrix4x4 _customView;
    Matrix4x4 _customProjection;
    bool _isListed = false;
};

} // namespace Engine
