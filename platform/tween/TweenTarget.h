#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Engine {

/// Bytes of pooled storage for a tween's getter, setter and values (no heap is used).
inline constexpr std::size_t TweenTargetCapacity = 128;
/// Targets up to this size sit beside the tween's clock, the rest in its slot's cold part;
/// a float, vector, colour or rotation target with one-pointer captures fits.
inline constexpr std::size_t TweenTargetInlineCapacity = 56;

/// The property a tween drives: reads its start value, writes interpolated values. Lives
/// inside its pool slot; the pool constructs and destroys it.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const TweenTarget&) = delete;
    TweenTarget& operator=(const TweenTarget&) = delete;
    virtual ~TweenTarget() = default;

    /// Reads the start value through the getter; a relative tween then offsets its end value by it.
    virtual void CaptureStart(bool aRelative) = 0;
    /// Writes the value at eased fraction aFraction: the start at 0, the end at 1,
    /// extrapolated outside [0, 1] (Back and Elastic overshoot).
    virtual void Apply(float aFraction) = 0;
    /// Writes the end value exactly as given, so a finished tween rests on it.
    virtual void ApplyEnd() = 0;
};

/// How a tweenable type interpolates and how a relative end value is offset by the start.
template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Interpolate(float aFrom, float aTo, float aFraction) noexcept { return aFrom + (aTo - aFrom) * aFraction; }
    static float Offset(float aStart, float aOffset) noexcept { return aStart + aOffset; }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Interpolate(Vector2 aFrom, Vector2 aTo, float aFraction) noexcept { return aFrom + (aTo - aFrom) * aFraction; }
    static Vector2 Offset(Vector2 aStart, Vector2 aOffset) noexcept { return aStart + aOffset; }
};

template <>
struct TweenValue<Vector3> {
    static Vector3 Interpolate(Vector3 aFrom, Vector3 aTo, float aFraction) noexcept { return aFrom + (aTo - aFrom) * aFraction; }
    static Vector3 Offset(Vector3 aStart, Vector3 aOffset) noexcept { return aStart + aOffset; }
};

template <>
struct TweenValue<Color> {
    static Color Interpolate(Color aFrom, Color aTo, float aFraction) noexcept { return Color::LerpUnclamped(aFrom, aTo, aFraction); }
    static Color Offset(Color aStart, Color aOffset) noexcept { return aStart + aOffset; }
};

/// Rotations take the shortest arc and extrapolate along it for overshooting eases.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Interpolate(Quaternion aFrom, Quaternion aTo, float aFraction) noexcept
    {
        return Quaternion::SlerpUnclamped(aFrom, aTo, aFraction);
    }
    /// A relative rotation end is applied after the start rotation.
    static Quaternion Offset(Quaternion aStart, Quaternion aOffset) noexcept { return aStart * aOffset; }
};

/// A property reached through a getter (returning T) and a setter (taking T).
template <typename T, typename Getter, typename Setter>
class PropertyTweenTarget final : public TweenTarget {
public:
    PropertyTweenTarget(Getter aGetter, Setter aSetter, T aEnd)
        : _getter(std::move(aGetter)), _setter(std::move(aSetter)), _end(aEnd) {}

    void CaptureStart(bool aRelative) override
    {
        _start = static_cast<T>(_getter());
        if (aRelative)
            _end = TweenValue<T>::Offset(_start, _end);
    }

    void Apply(float aFraction) override { _setter(TweenValue<T>::Interpolate(_start, _end, aFraction)); }
    void ApplyEnd() override { _setter(_end); }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
};

} // namespace Engine
