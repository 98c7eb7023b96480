#pragma once

#include "platform/math/Vector3.h"

#include <cmath>

/// Metres between aFrom and aTo seen from above (heights ignored): how far a walk on the
/// floor goes.
[[nodiscard]] inline float FlatDistance(Engine::Vector3 aFrom, Engine::Vector3 aTo)
{
    const float x = aTo.x - aFrom.x;
    const float z = aTo.z - aFrom.z;
    return std::sqrt(x * x + z * z);
}
