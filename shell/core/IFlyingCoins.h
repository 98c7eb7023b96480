#pragma once

#include "framework/core/Event.h"
#include "platform/math/Vector3.h"

#include <functional>

namespace Brindle {

/// What the shell's screens need of the flying coins: a burst from one UI point to
/// another, its events and its one-shot completion.
class IFlyingCoins {
public:
    virtual ~IFlyingCoins() = default;
    /// Raised as each coin bursts out and as each arrives.
    [[nodiscard]] virtual Kiln::Core::Event<>& CoinSpawnEvent() = 0;
    [[nodiscard]] virtual Kiln::Core::Event<>& CoinCollectEvent() = 0;
    /// aAmount coins from aFrom to aTo, UI points with the origin at the screen's centre.
    virtual void SpawnUiCoins(int aAmount, Engine::Vector3 aFrom, Engine::Vector3 aTo) = 0;
    /// The one-shot callback of the batch's last arrival.
    virtual void OnCoinsComplete(std::function<void()> aCallback) = 0;
};

} // namespace Brindle
