/*
 * Evaluates a curve through timed keys by cubic Hermite interpolation. The constructors sort the
 * keys by time and AddKey inserts in place, because Evaluate finds its segment by binary search
 * and needs that order. Outside the keys the curve holds its first or last value.
 */
#include "platform/animation/AnimationCurve.h"

#include "platform/log/LogConsole.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Engine {
namespace {

float EvaluateSegment(const Keyframe& aFrom, const Keyframe& aTo, float aTime) noexcept
{
    const float span = aTo.time - aFrom.time;
    // Keys at the same time leave nothing to interpolate, and this avoids dividing by zero.
    if (span <= 0.0f)
        return aTo.value;
    // An infinite tangent on either side makes the segment a step that holds the earlier value
    // until the next key. In the formula below it could produce NaN.
    if (std::isinf(aFrom.outTangent) || std::isinf(aTo.inTangent))
        return aFrom.value;
    const float s = (aTime - aFrom.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, while s runs from 0 to 1, so they are scaled by span.
    // From (0, 0) to (2, 10) at time 0.5, s is 0.25: zero tangents give 1.5625, and tangents of 5
    // give 2.5, the straight line.
    return h00 * aFrom.value + h10 * span * aFrom.outTangent + h01 * aTo.value + h11 * span * aTo.inTangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> aKeys) : _keys(std::move(aKeys))
{
    SortKeys();
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> aKeys) : _keys(aKeys)
{
    SortKeys();
}

AnimationCurve AnimationCurve::Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd)
{
    const float span = aTimeEnd - aTimeStart;
    // Equal times get slope 0 instead of a division by zero. Reversed times still work: (4, 10) to
    // (2, 0) has slope 5, and sorting then swaps the keys.
    const float slope = span != 0.0f ? (aValueEnd - aValueStart) / span : 0.0f;
    return AnimationCurve{Keyframe{aTimeStart, aValueStart, slope, slope}, Keyframe{aTimeEnd, aValueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd)
{
    // The tangents are left to Keyframe's defaults; the ease at both ends depends on these being
    // zero.
    return AnimationCurve{Keyframe{aTimeStart, aValueStart}, Keyframe{aTimeEnd, aValueEnd}};
}

AnimationCurve AnimationCurve::Constant(float aTimeStart, float aTimeEnd, float aValue)
{
    return AnimationCurve{Keyframe{aTimeStart, aValue}, Keyframe{aTimeEnd, aValue}};
}

float AnimationCurve::Evaluate(float aTime) const noexcept
{
    if (_keys.empty())
        return 0.0f;
    if (aTime <= _keys.front().time)
        return _keys.front().value;
    if (aTime >= _keys.back().time)
        return _keys.back().value;
    // First key strictly after aTime; the guards above keep it inside (0, size).
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), aTime,
                                       [](float aValue, const Keyframe& aKey) { return aValue < aKey.time; });
    return EvaluateSegment(*(next - 1), *next, aTime);
}

std::size_t AnimationCurve::AddKey(Keyframe aKey)
{
    // The search lands after keys of equal time: adding time 1 to keys at 0, 1, 2 returns index 2.
    // Later keys move up by one, so indices held by callers shift.
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), aKey.time,
                                     [](float aValue, const Keyframe& aOther) { return aValue < aOther.time; });
    const auto inserted = _keys.insert(at, aKey);
    return static_cast<std::size_t>(inserted - _keys.begin());
}

void AnimationCurve::RemoveKey(std::size_t aIndex)
{
    if (aIndex >= _keys.size()) {
        LogConsole::LogError("AnimationCurve: cannot remove key " + std::to_string(aIndex) + ", the curve has " +
                             std::to_string(_keys.size()) + " keys");
        return;
    }
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(aIndex));
}

void AnimationCurve::SortKeys()
{
    // A stable sort keeps keys of equal time in the order given, matching where AddKey puts them.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& aA, const Keyframe& aB) { return aA.time < aB.time; });
}

} // namespace Engine
