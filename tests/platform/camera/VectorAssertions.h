#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace CameraTestSupport {

/// Passes when every component of the two vectors differs by at most aTolerance.
inline testing::AssertionResult Near(Engine::Vector3 aActual, Engine::Vector3 aExpected, float aTolerance = 1e-3f)
{
    if (std::fabs(aActual.x - aExpected.x) <= aTolerance && std::fabs(aActual.y - aExpected.y) <= aTolerance &&
        std::fabs(aActual.z - aExpected.z) <= aTolerance)
        return testing::AssertionSuccess();
    std::ostringstream text;
    text << "(" << aActual.x << ", " << aActual.y << ", " << aActual.z << ") is not within " << aTolerance << " of ("
         << aExpected.x << ", " << aExpected.y << ", " << aExpected.z << ")";
    return testing::AssertionFailure() << text.str();
}

/// Passes when the rotations differ by at most aDegrees.
inline testing::AssertionResult Near(Engine::Quaternion aActual, Engine::Quaternion aExpected, float aDegrees = 0.1f)
{
    const float angle = Engine::Quaternion::Angle(aActual, aExpected);
    if (angle <= aDegrees)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

} // namespace CameraTestSupport
