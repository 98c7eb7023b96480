#pragma once

#include <cstdint>

namespace Engine {

/// The standard easing equations. Each maps normalised time in [0, 1] to an eased
/// fraction that is exactly 0 at time 0 and exactly 1 at time 1; Back and Elastic leave
/// [0, 1] in between. Curve means an AnimationCurve supplies the fraction instead.
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Curve,
};

/// The eased fraction of aEase at normalised time aTime; times outside [0, 1] are clamped.
/// Ease::Curve has no equation of its own and evaluates as Linear here.
[[nodiscard]] float EvaluateEase(Ease aEase, float aTime) noexcept;

/// The enumerator's name ("OutQuad"), for logs and data files.
[[nodiscard]] const char* EaseName(Ease aEase) noexcept;

} // namespace Engine
