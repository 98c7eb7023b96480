/*
 * Converts points between world, viewport and screen space, and builds the view and projection
 * matrices those conversions use. Going forward, a point passes through the view matrix, the
 * projection and the divide by w; going back, it is unprojected onto the near and far planes and
 * placed on the line between them. Screen functions only rescale by the pixel size and reuse the
 * viewport ones. Enabled cameras are kept in a shared list, which the main camera lookup searches.
 */
#include "platform/camera/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinNear = 0.0001f;
constexpr float kMinOrthographicSize = 0.0001f;

// Holds raw pointers, so a camera must leave the list before it dies; both OnDisable and the
// destructor see to that.
std::vector<Camera*> gCameras;
Handle<Camera> gMain;

/// Clip-space coordinates of a camera-space point, before the divide by w.
struct ClipPoint {
    float x, y, w;
};

// Matrices are indexed by column, then row, with the translation in column 3. The z row is skipped
// because the caller takes depth from the camera-space point.
ClipPoint ToClip(const Matrix4x4& aProjection, Vector3 aPoint)
{
    const auto& m = aProjection.m;
    return {m[0][0] * aPoint.x + m[1][0] * aPoint.y + m[2][0] * aPoint.z + m[3][0],
            m[0][1] * aPoint.x + m[1][1] * aPoint.y + m[2][1] * aPoint.z + m[3][1],
            m[0][3] * aPoint.x + m[1][3] * aPoint.y + m[2][3] * aPoint.z + m[3][3]};
}

/// Camera-space points on the near and far planes under a normalised-device x, y.
void NearAndFar(const Matrix4x4& aProjection, float aNdcX, float aNdcY, Vector3& aNear, Vector3& aFar)
{
    const Matrix4x4 inverse = aProjection.inverse();
    aNear = inverse.MultiplyPoint({aNdcX, aNdcY, -1.0f});
    aFar = inverse.MultiplyPoint({aNdcX, aNdcY, 1.0f});
}

} // namespace

Camera::~Camera() { Unlist(); }

Camera* Camera::main()
{
    // The cached camera counts only while it is enabled and still tagged; otherwise the list is
    // searched again and the earliest enabled match wins.
    if (Camera* cached = gMain.Get(); cached != nullptr && cached->isActiveAndEnabled() && cached->CompareTag(kMainCameraTag))
        return cached;
    gMain.Reset();
    for (Camera* camera : gCameras)
        if (camera->CompareTag(kMainCameraTag)) {
            gMain = Handle<Camera>(camera);
            return camera;
        }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() noexcept { return gCameras; }

void Camera::SetFieldOfView(float aDegrees) noexcept { _fieldOfView = std::clamp(aDegrees, kMinFieldOfView, kMaxFieldOfView); }
void Camera::SetOrthographicSize(float aSize) noexcept { _orthographicSize = std::max(aSize, kMinOrthographicSize); }
void Camera::SetNearClipPlane(float aDistance) noexcept { _nearClipPlane = std::max(aDistance, kMinNear); }
// Stored unchecked, since its lower limit depends on the near plane; projectionMatrix applies that
// limit.
void Camera::SetFarClipPlane(float aDistance) noexcept { _farClipPlane = aDistance; }

float Camera::aspect() const noexcept { return _aspect > 0.0f ? _aspect : Screen::aspect(); }
int Camera::pixelWidth() const noexcept { return Screen::width(); }
int Camera::pixelHeight() const noexcept { return Screen::height(); }

Matrix4x4 Camera::worldToCameraMatrix() const
{
    if (_hasCustomView)
        return _customView;
    const Transform& own = transform();
    // Scale is left out, so an object's own scaling does not stretch the view.
    Matrix4x4 view = Matrix4x4::TRS(own.position(), own.rotation(), Vector3::one()).inverse();
    // The object looks along +z; camera space looks down -z.
    for (auto& column : view.m)
        column[2] = -column[2];
    return view;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& aMatrix) noexcept
{
    _customView = aMatrix;
    _hasCustomView = true;
}

Matrix4x4 Camera::projectionMatrix() const
{
    if (_hasCustomProjection)
        return _customProjection;
    // Data may hold any values; the matrix is built from sane ones.
    const float nearPlane = std::max(_nearClipPlane, kMinNear);
    // Keeps the far plane beyond the near one, so the depth range is never empty: near 0.3 with
    // far 0 gives about 0.3004.
    const float farPlane = std::max(_farClipPlane, nearPlane * 1.001f + kMinNear);
    const float widthOverHeight = aspect();
    if (_orthographic) {
        const float size = std::max(_orthographicSize, kMinOrthographicSize);
        // The size is half the visible height: size 5 at an aspect of 2 shows 20 by 10 units.
        return Matrix4x4::Orthographic(-size * widthOverHeight, size * widthOverHeight, -size, size, nearPlane, farPlane);
    }
    const float fieldOfView = std::clamp(_fieldOfView, kMinFieldOfView, kMaxFieldOfView);
    return Matrix4x4::Perspective(fieldOfView, widthOverHeight, nearPlane, farPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& aMatrix) noexcept
{
    _customProjection = aMatrix;
    _hasCustomProjection = true;
}

Vector3 Camera::WorldToViewportPoint(Vector3 aWorldPoint) const
{
    const Vector3 cameraPoint = worldToCameraMatrix().MultiplyPoint3x4(aWorldPoint);
    const ClipPoint clip = ToClip(projectionMatrix(), cameraPoint);
    // A w of 0 would divide by zero, so x and y are then left undivided.
    const float inverseW = clip.w != 0.0f ? 1.0f / clip.w : 1.0f;
    // Maps -1..1 to 0..1, so the centre is 0.5. The returned z is the distance in front of the
    // camera in world units, negative behind it, and not a normalised depth.
    return {(clip.x * inverseW + 1.0f) * 0.5f, (clip.y * inverseW + 1.0f) * 0.5f, -cameraPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 aWorldPoint) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(aWorldPoint));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 aViewportPoint) const
{
    Vector3 nearPoint;
    Vector3 farPoint;
    NearAndFar(projectionMatrix(), aViewportPoint.x * 2.0f - 1.0f, aViewportPoint.y * 2.0f - 1.0f, nearPoint, farPoint);
    // Along the line through both planes, the point whose depth is the asked distance.
    const float span = farPoint.z - nearPoint.z;
    // Camera space looks down -z, so a distance d lies at z = -d. With planes at z -1 and -101, a
    // distance of 11 gives (-11 + 1) / -100 = 0.1. The unclamped lerp also accepts distances
    // outside the two planes.
    const float along = span != 0.0f ? (-aViewportPoint.z - nearPoint.z) / span : 0.0f;
    const Vector3 cameraPoint = Vector3::LerpUnclamped(nearPoint, farPoint, along);
    return cameraToWorldMatrix().MultiplyPoint3x4(cameraPoint);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 aScreenPoint) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(aScreenPoint));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 aScreenPoint) const
{
    return {aScreenPoint.x / static_cast<float>(pixelWidth()), aScreenPoint.y / static_cast<float>(pixelHeight()),
            aScreenPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 aViewportPoint) const
{
    return {aViewportPoint.x * static_cast<float>(pixelWidth()), aViewportPoint.y * static_cast<float>(pixelHeight()),
            aViewportPoint.z};
}

Ray Camera::ScreenPointToRay(Vector3 aScreenPoint) const
{
    return ViewportPointToRay(ScreenToViewportPoint(aScreenPoint));
}

// The ray starts on the near plane rather than at the camera's position, and the point's z is
// ignored. Taking the direction from near to far point works for perspective and orthographic
// views alike.
Ray Camera::ViewportPointToRay(Vector3 aViewportPoint) const
{
    Vector3 nearPoint;
    Vector3 farPoint;
    NearAndFar(projectionMatrix(), aViewportPoint.x * 2.0f - 1.0f, aViewportPoint.y * 2.0f - 1.0f, nearPoint, farPoint);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 origin = toWorld.MultiplyPoint3x4(nearPoint);
    return Ray(origin, toWorld.MultiplyPoint3x4(farPoint) - origin);
}

void Camera::OnEnable()
{
    if (_isListed)
        return;
    gCameras.push_back(this);
    _isListed = true;
}

void Camera::OnDisable() { Unlist(); }

// Does nothing when the camera is not listed, so the destructor can follow OnDisable; the order of
// the remaining cameras is kept.
void Camera::Unlist() noexcept
{
    if (!_isListed)
        return;
    gCameras.erase(std::remove(gCameras.begin(), gCameras.end(), this), gCameras.end());
    _isListed = false;
}

// Binds the fields themselves rather than the setters, so loaded values skip the setters' limits
// and projectionMatrix has to apply them again.
void Camera::Describe(TypeBuilder<Camera>& aType)
{
    aType.Field("orthographic", &Camera::_orthographic)
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("depth", &Camera::_depth)
        .Field("backgroundColor", &Camera::_backgroundColor);
}

} // namespace Engine
