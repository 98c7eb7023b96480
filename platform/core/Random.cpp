/*
 * Serves random numbers from one file-wide generator that moves on one step per 32-bit draw, so
 * the number and order of calls decide what later calls return. Floats are built from those draws
 * and points from the floats, with rejection loops that use a varying number of draws.
 */
#include "platform/core/Random.h"

namespace Engine {
namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t increment = 0xda3e39cb94b95bdbULL;

    uint32_t Next() noexcept
    {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((~rotation + 1u) & 31u));
    }
};

Pcg32 gGenerator;

} // namespace

void Random::InitState(uint64_t aSeed) noexcept
{
    gGenerator.state = 0;
    // The increment must be odd for the full period, so the low bit is forced. The shift drops the
    // seed's top bit, which still counts when the seed is added to the state.
    gGenerator.increment = (aSeed << 1u) | 1u;
    (void)gGenerator.Next();
    gGenerator.state += aSeed;
    (void)gGenerator.Next();
}

uint32_t Random::NextUInt() noexcept { return gGenerator.Next(); }

float Random::value() noexcept { return static_cast<float>(gGenerator.Next() >> 8) / 16777215.0f; }

float Random::Range(float aMin, float aMax) noexcept { return aMin + (aMax - aMin) * value(); }

int Random::Range(int aMin, int aMax) noexcept
{
    if (aMax <= aMin)
        return aMin;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(aMax) - aMin);
    // The high half of the product scales the draw without a division: with a span of 10, a draw
    // of 0x80000000 gives 5 and the largest draw gives 9, so aMax is not reached.
    return static_cast<int>(aMin + static_cast<int64_t>((static_cast<uint64_t>(gGenerator.Next()) * span) >> 32u));
}

Vector3 Random::insideUnitSphere() noexcept
{
    for (;;) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.sqrMagnitude() <= 1.0f)
            return point;
    }
}

Vector2 Random::insideUnitCircle() noexcept
{
    for (;;) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.sqrMagnitude() <= 1.0f)
            return point;
    }
}

Vector3 Random::onUnitSphere() noexcept
{
    for (;;) {
        const Vector3 point = insideUnitSphere();
        // Points very near the centre are redrawn, because normalizing so short a vector is
        // imprecise or impossible.
        if (point.sqrMagnitude() > 1e-4f)
            return point.normalized();
    }
}

} // namespace Engine
