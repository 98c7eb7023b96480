#pragma once

#include <cstdint>

namespace Brindle {

/// The two remote-configured numbers of the timed interstitial; both 0 until set.
class AdConfig {
public:
    /// The tutorial checkpoint from which timed interstitials run.
    [[nodiscard]] static int32_t ConfigInterstitialLevelIndex() noexcept { return _configInterstitialLevelIndex; }
    /// Seconds between timed interstitials.
    [[nodiscard]] static int32_t InterstitalDelay() noexcept { return _interstitalDelay; }
    static void Init(int32_t aConfigInterstitialLevelIndex, int32_t aInterstitalDelay) noexcept
    {
        _configInterstitialLevelIndex = aConfigInterstitialLevelIndex;
        _interstitalDelay = aInterstitalDelay;
    }

private:
    static inline int32_t _configInterstitialLevelIndex = 0;
    static inline int32_t _interstitalDelay = 0;
};

} // namespace Brindle
