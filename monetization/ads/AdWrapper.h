#pragma once

#include "framework/core/Event.h"
#include "monetization/ads/AdId.h"
#include "monetization/ads/AdSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/scene/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AdNetwork;
}

namespace Brindle {

class AdBanner;
class AdInterstitial;
class AdRewarded;

/// The one way to adverts: owns the banner, the interstitial and the rewarded formats over
/// the ad network, starts them at its creation and sends advertising events to analytics
/// when the settings allow. One per game; the formats live as long as the component.
class AdWrapper : public Engine::Behaviour {
public:
    AdWrapper();
    ~AdWrapper() override;

    bool hideRewarded = false;     ///< switches the rewarded format off
    bool hideBanner = false;       ///< switches the banner off
    bool hideInterstitial = false; ///< switches the interstitial off

    Kiln::Core::Event<bool> EventPause; ///< the application paused (true) or resumed
    static Kiln::Core::Event<>& EventReady();

    [[nodiscard]] static std::string_view Version() noexcept { return "1.4.2m"; }
    /// False (with the warning "Not ready yet!") before the component woke.
    [[nodiscard]] static bool IsReady();
    [[nodiscard]] static AdWrapper* Current() noexcept;
    /// Assert when the format does not exist yet.
    [[nodiscard]] static AdBanner* Banner();
    [[nodiscard]] static AdRewarded* Rewarded();
    [[nodiscard]] static AdInterstitial* Interstitial();
    /// Loads "Brindle/AdSettings" on first use; asserts when it can't be loaded.
    [[nodiscard]] static AdSettings* Settings();
    static void SetSettings(AdSettings* aSettings);

    /// Spacing of interstitials: written at start from the settings and later from remote
    /// configuration.
    [[nodiscard]] static bool IsUseDelayBetweenInterstitials() noexcept;
    static void SetIsUseDelayBetweenInterstitials(bool aIsUse) noexcept;
    [[nodiscard]] static float DelayBetweenInterstitials() noexcept; ///< seconds
    static void SetDelayBetweenInterstitials(float aSeconds) noexcept;

    [[nodiscard]] std::string BannerKey() const;
    [[nodiscard]] std::string InterstitialKey() const;
    [[nodiscard]] std::string RewardedKey() const;

    /// ("code", aCode) and ("place", aPlaceName).
    void Track(AdId aId, int aCode, std::string_view aPlaceName) const;
    void Track(AdId aId, std::string_view aKey, std::string_view aValue) const;
    void Track(AdId aId) const;

    /// Pause or resume of the application: EventPause, then the log line.
    void OnApplicationPause(bool aIsPaused);
    /// Waits 2^min(6, attempt) seconds and then calls aRequest; used by every format.
    void StartReload(int aAttempt, std::function<void()> aRequest);

    /// The wait before reload attempt aAttempt (1 = first), in seconds.
    [[nodiscard]] static float ReloadDelay(int aAttempt) noexcept;

    [[nodiscard]] Engine::AdNetwork& Network() const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<AdWrapper>& aType);

private:
    Engine::Routine Reload(float aSeconds, std::function<void()> aRequest);

    std::unique_ptr<AdInterstitial> _interstitialOwned;
    std::unique_ptr<AdRewarded> _rewardedOwned;
    std::unique_ptr<AdBanner> _bannerOwned;
    int _pauseListener = 0; ///< OnApplicationPause on the application's background changes
};

} // namespace Brindle
