/*
 * Builds changed copies of 3D vectors and measures signed horizontal angles; the shorter overloads
 * convert their arguments and forward to the full ones.
 */
#include "framework/extensions/Vector3Extension.h"

#include "framework/utils/KilnAngle.h"
#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>

namespace Kiln::Extensions {

Engine::Vector3 Vector3Extension::SetX(const Engine::Vector3& aVector, float aX) noexcept { return {aX, aVector.y, aVector.z}; }
Engine::Vector3 Vector3Extension::SetY(const Engine::Vector3& aVector, float aY) noexcept { return {aVector.x, aY, aVector.z}; }
Engine::Vector3 Vector3Extension::SetZ(const Engine::Vector3& aVector, float aZ) noexcept { return {aVector.x, aVector.y, aZ}; }

Engine::Vector3 Vector3Extension::RotateAroundPivot(const Engine::Vector3& aVector, const Engine::Vector3& aPivot,
                                                    const Engine::Quaternion& aRotation)
{
    // Rotation acts about the origin, so the pivot is subtracted first and added back last: (2, 0,
    // 0) turned 180 degrees about y around (1, 0, 0) gives (0, 0, 0).
    return aPivot + aRotation * (aVector - aPivot);
}

Engine::Vector3 Vector3Extension::RotateAroundPivot(const Engine::Vector3& aVector, const Engine::Vector3& aPivot,
                                                    const Engine::Vector3& aEulerDegrees)
{
    return RotateAroundPivot(aVector, aPivot, Engine::Quaternion::Euler(aEulerDegrees));
}

float Vector3Extension::AngleY(const Engine::Vector3& aFrom, const Engine::Vector3& aTo) noexcept
{
    const Engine::Vector2 from = Engine::Vector2(aFrom.x, aFrom.z).normalized();
    const Engine::Vector2 to = Engine::Vector2(aTo.x, aTo.z).normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    const float angle = std::acos(std::clamp(Engine::Vector2::Dot(from, to), -1.0f, 1.0f)) * Utils::KilnAngle::Rad2Deg;
    // acos only yields 0 to 180, so the sign comes from the cross term: +z to +x gives 1 and +90,
    // +x to +z gives -1 and -90. Opposite vectors give 0 and so +180.
    return aFrom.z * aTo.x - aFrom.x * aTo.z < 0.0f ? -angle : angle;
}

float Vector3Extension::AngleY(const Engine::Vector3& aVector) noexcept { return AngleY({0.0f, 0.0f, 1.0f}, aVector); }

} // namespace Kiln::Extensions
