#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Kiln::Extensions {

class Vector3Extension {
public:
    [[nodiscard]] static Engine::Vector3 SetX(const Engine::Vector3& aVector, float aX) noexcept;
    [[nodiscard]] static Engine::Vector3 SetY(const Engine::Vector3& aVector, float aY) noexcept;
    [[nodiscard]] static Engine::Vector3 SetZ(const Engine::Vector3& aVector, float aZ) noexcept;
    /// aPivot + aRotation * (aVector - aPivot).
    [[nodiscard]] static Engine::Vector3 RotateAroundPivot(const Engine::Vector3& aVector, const Engine::Vector3& aPivot,
                                                           const Engine::Quaternion& aRotation);
    /// The same with Euler angles in degrees.
    [[nodiscard]] static Engine::Vector3 RotateAroundPivot(const Engine::Vector3& aVector, const Engine::Vector3& aPivot,
                                                           const Engine::Vector3& aEulerDegrees);
    /// Angle in degrees between the two vectors seen from above (x and z only, normalized),
    /// negative when from.z * to.x - from.x * to.z < 0. A vector without a horizontal part
    /// normalizes to zero, which gives 90.
    [[nodiscard]] static float AngleY(const Engine::Vector3& aFrom, const Engine::Vector3& aTo) noexcept;
    /// AngleY from +z, positive when turning toward +x.
    [[nodiscard]] static float AngleY(const Engine::Vector3& aVector) noexcept;
};

} // namespace Kiln::Extensions
