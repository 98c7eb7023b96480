#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

/// One key of an animation curve. Tangents are slopes (value units per time unit); an
/// infinite tangent on either side of a segment makes that segment hold its first value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float aTime, float aValue) : time(aTime), value(aValue) {}
    constexpr Keyframe(float aTime, float aValue, float aInTangent, float aOutTangent)
        : time(aTime), value(aValue), inTangent(aInTangent), outTangent(aOutTangent) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

/// A value over time made of keys joined by cubic Hermite segments. Evaluation is clamped
/// to the end keys: before the first key it gives the first value, after the last key the
/// last value; an empty curve gives 0 and a single key its value. Keys are kept sorted by
/// time. Evaluate allocates nothing and may be called every frame.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> aKeys);
    AnimationCurve(std::initializer_list<Keyframe> aKeys);

    /// Straight line from (aTimeStart, aValueStart) to (aTimeEnd, aValueEnd).
    [[nodiscard]] static AnimationCurve Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    /// S-shaped curve between two keys with flat tangents: slow at both ends.
    [[nodiscard]] static AnimationCurve EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    /// Flat curve of aValue between two keys at aTimeStart and aTimeEnd.
    [[nodiscard]] static AnimationCurve Constant(float aTimeStart, float aTimeEnd, float aValue);

    /// The curve's value at aTime (any time; clamped to the end keys as described above).
    [[nodiscard]] float Evaluate(float aTime) const noexcept;

    /// Inserts a key in time order after any key of the same time; returns its index.
    std::size_t AddKey(Keyframe aKey);
    /// Removes the key at aIndex; an index out of range logs an error and changes nothing.
    void RemoveKey(std::size_t aIndex);
    [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return _keys; }
    [[nodiscard]] std::size_t KeyCount() const noexcept { return _keys.size(); }

    bool operator==(const AnimationCurve&) const = default;

private:
    void SortKeys();

    std::vector<Keyframe> _keys;
};

} // namespace Engine
