#pragma once

#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

/// Pays a sale in money pickups: splits the amount into at most `Denomination()` pickups
/// and throws them from a point with a random spread (Engine::Random, so seeded runs
/// throw alike).
class MoneyLauncher {
public:
    MoneyLauncher() = delete;

    /// The values of one launch, first to last.
    struct Split {
        std::array<int32_t, 5> values{};
        int32_t count = 0;
    };

    /// The largest number of pickups one launch throws.
    [[nodiscard]] static constexpr int32_t Denomination() noexcept { return _denomination; }

    /// How aCount is paid: nothing for 0 or less; below Denomination() that many pickups
    /// worth 1; otherwise Denomination() pickups worth aCount / Denomination(), the last one
    /// also carrying the remainder (23 -> 4, 4, 4, 4, 7).
    [[nodiscard]] static Split SplitCount(int32_t aCount) noexcept;

    /// Throws money worth aCount from aPosition: each pickup comes from the money pool,
    /// placed at aPosition plus offsets each drawn in [-0.5, 0.5], turned at random, and
    /// launched along aDirection plus the same offsets with a power drawn in [10, 25].
    /// Nothing for aCount of 0 or less; a pickup the pool cannot give is skipped (logged).
    ///
    /// A stage left alone must not fill with money: once `MaxWaitingNearby` collectable
    /// pickups lie within `WaitingRadius` of aPosition, nothing more is thrown there and
    /// the values are added to those pickups instead, one after another, so the cash is
    /// all still there to collect.
    static void Launch(Engine::Vector3 aPosition, Engine::Vector3 aDirection, int32_t aCount);

    static constexpr float MaxOffset = 0.5f;
    static constexpr float MinPower = 10.0f;
    static constexpr float MaxPower = 25.0f;
    /// Collectable pickups around a launch point beyond which launches there add to them.
    static constexpr int32_t MaxWaitingNearby = 40;
    /// World units around a launch point that count as its heap of money.
    static constexpr float WaitingRadius = 6.0f;

private:
    static constexpr int32_t _denomination = 5;
};
