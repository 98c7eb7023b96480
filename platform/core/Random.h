#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace Engine {

/// The process's one seedable generator (PCG32). The same seed gives the same
/// sequence on every machine, so seeded runs are reproducible.
class Random {
public:
    static void InitState(uint64_t aSeed) noexcept;
    [[nodiscard]] static uint32_t NextUInt() noexcept;
    /// Uniform in [0, 1].
    [[nodiscard]] static float value() noexcept;
    /// Uniform float in [aMin, aMax].
    [[nodiscard]] static float Range(float aMin, float aMax) noexcept;
    /// Uniform integer in [aMin, aMax); aMin when the range is empty.
    [[nodiscard]] static int Range(int aMin, int aMax) noexcept;
    [[nodiscard]] static Vector3 insideUnitSphere() noexcept;
    [[nodiscard]] static Vector2 insideUnitCircle() noexcept;
    [[nodiscard]] static Vector3 onUnitSphere() noexcept;
};

} // namespace Engine
