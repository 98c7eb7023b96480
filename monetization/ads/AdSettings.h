#pragma once

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>

namespace Brindle {

/// The ad network's unit identifiers for one platform.
struct PlatformKey {
    std::string rewarded;
    std::string interstitial;
    std::string banner;

    static void Describe(Engine::TypeBuilder<PlatformKey>& aType)
    {
        aType.Field("rewarded", &PlatformKey::rewarded)
            .Field("interstitial", &PlatformKey::interstitial)
            .Field("banner", &PlatformKey::banner);
    }
};

/// The advertising settings, a data asset at "Brindle/AdSettings". This build reads `android`.
class AdSettings : public Engine::Object {
public:
    static constexpr std::string_view ResourcePath = "Brindle/AdSettings";

    bool debugModeMaxSdk = false;  ///< the SDK logs verbosely and shows its debugger
    bool trackStats = true;        ///< advertising events go to analytics
    std::string sdkKey;            ///< the mediation SDK key
    PlatformKey ios;
    PlatformKey android;
    bool isUseDelayBetweenInterstitials = false;
    float delayBetweenInterstitials = 25.0f; ///< seconds

    [[nodiscard]] std::string_view DisplayName() const override { return "AdSettings"; }

    static void Describe(Engine::TypeBuilder<AdSettings>& aType)
    {
        aType.Field("debugModeMaxSdk", &AdSettings::debugModeMaxSdk)
            .Field("trackStats", &AdSettings::trackStats)
            .Field("sdkKey", &AdSettings::sdkKey)
            .Field("ios", &AdSettings::ios)
            .Field("android", &AdSettings::android)
            .Field("isUseDelayBetweenInterstitials", &AdSettings::isUseDelayBetweenInterstitials)
            .Field("delayBetweenInterstitials", &AdSettings::delayBetweenInterstitials);
    }
};

} // namespace Brindle
