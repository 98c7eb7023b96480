/*
 * Gives the tween equations and the enumerator names an out-of-line entry point, so callers need
 * only the enum's header.
 */
#include "platform/tween/Ease.h"

#include "platform/tween/EaseEquations.h"

#include <cstddef>
#include <iterator>

namespace Engine {

float EvaluateEase(Ease aEase, float aTime) noexcept
{
    return EaseEquations::Evaluate(aEase, aTime);
}

const char* EaseName(Ease aEase) noexcept
{
    // The order must match the Ease enumerators, because the value is the index: OutQuad is 5 and
    // Names[5] is "OutQuad".
    static constexpr const char* Names[] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
        "Curve",
    };
    const auto index = static_cast<std::size_t>(aEase);
    return index < std::size(Names) ? Names[index] : "Unknown";
}

} // namespace Engine
