/*
 * Creates the three advert formats when the component wakes and gives them what they share: the
 * network service, unit keys, tracking and the retry wait. What the static methods read sits in
 * one process-wide record, apart from the component, so it can be queried with no component alive.
 * Awake fills that record before building the formats, because the rewarded one consults it while
 * being constructed, and raises the ready event last. OnDestroy takes the formats down before
 * giving up the record's current and ready marks.
 */
#include "monetization/ads/AdWrapper.h"

#include "framework/A.h"
#include "monetization/ads/AdBanner.h"
#include "monetization/ads/AdInterstitial.h"
#include "monetization/ads/AdRewarded.h"
#include "monetization/analytics/StatsWrapper.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Brindle {
namespace {

constexpr const char* Sender = "[AdWrapper]";

// Outlives any single component. OnDestroy resets only current and isReady, so ready listeners, a
// written settings asset and the interstitial spacing carry over to the next wrapper.
struct WrapperState {
    Kiln::Core::Event<> eventReady;
    AdWrapper* current = nullptr;
    bool isReady = false;
    AdSettings* settings = nullptr;
    bool isUseDelayBetweenInterstitials = false;
    float delayBetweenInterstitials = 25.0f;
};

// Built on first use, so static calls work before any wrapper exists and do not depend on the
// order in which globals are initialized.
WrapperState& Shared()
{
    static WrapperState state;
    return state;
}

/// The longest wait between reload attempts is 2^6 seconds.
constexpr int kMaxReloadExponent = 6;

} // namespace

AdWrapper::AdWrapper() = default;
AdWrapper::~AdWrapper() = default;

void AdWrapper::Describe(Engine::TypeBuilder<AdWrapper>& aType)
{
    aType.Field("hideRewarded", &AdWrapper::hideRewarded)
        .Field("hideBanner", &AdWrapper::hideBanner)
        .Field("hideInterstitial", &AdWrapper::hideInterstitial);
}

Kiln::Core::Event<>& AdWrapper::EventReady() { return Shared().eventReady; }

bool AdWrapper::IsReady()
{
    // The warning is logged on every call while not ready, so polling this method fills the log.
    if (!Shared().isReady)
        A::Warning("Not ready yet!", Sender);
    return Shared().isReady;
}

AdWrapper* AdWrapper::Current() noexcept { return Shared().current; }

AdBanner* AdWrapper::Banner()
{
    AdBanner* banner = Shared().current != nullptr ? Shared().current->_bannerOwned.get() : nullptr;
    // The condition passed is the one that must not hold: a null banner trips the assert. Null is
    // still returned afterwards, so callers need their own check. Rewarded and Interstitial work
    // the same way.
    A::Assert(banner == nullptr, "Banner not initialized!", Sender, nullptr, true);
    return banner;
}

AdRewarded* AdWrapper::Rewarded()
{
    AdRewarded* rewarded = Shared().current != nullptr ? Shared().current->_rewardedOwned.get() : nullptr;
    A::Assert(rewarded == nullptr, "Rewarded not initialized!", Sender, nullptr, true);
    return rewarded;
}

AdInterstitial* AdWrapper::Interstitial()
{
    AdInterstitial* interstitial = Shared().current != nullptr ? Shared().current->_interstitialOwned.get() : nullptr;
    A::Assert(interstitial == nullptr, "Interstitial not initialized!", Sender, nullptr, true);
    return interstitial;
}

AdSettings* AdWrapper::Settings()
{
    // Loaded assets live as long as their world, so only a written asset is kept here.
    AdSettings* settings = Shared().settings;
    if (settings == nullptr) {
        // Reached on each call as long as no asset was given to SetSettings, since the loaded
        // pointer is not stored. A thrown load error is logged here and ends as a null result,
        // which trips the assert below.
        try {
            settings = Engine::Resources::Load<AdSettings>(AdSettings::ResourcePath);
        } catch (const std::exception& aError) {
            A::Error(std::string("Error getting Settings: ") + aError.what(), Sender);
        }
    }
    A::Assert(settings == nullptr, "Can't load AdSettings!", Sender, nullptr, true);
    return settings;
}

void AdWrapper::SetSettings(AdSettings* aSettings) { Shared().settings = aSettings; }

bool AdWrapper::IsUseDelayBetweenInterstitials() noexcept { return Shared().isUseDelayBetweenInterstitials; }
void AdWrapper::SetIsUseDelayBetweenInterstitials(bool aIsUse) noexcept { Shared().isUseDelayBetweenInterstitials = aIsUse; }
float AdWrapper::DelayBetweenInterstitials() noexcept { return Shared().delayBetweenInterstitials; }
void AdWrapper::SetDelayBetweenInterstitials(float aSeconds) noexcept { Shared().delayBetweenInterstitials = aSeconds; }

// All three key methods look the settings up afresh, read the android identifiers and give an
// empty string when there are no settings.
std::string AdWrapper::BannerKey() const
{
    const AdSettings* settings = Settings();
    return settings != nullptr ? settings->android.banner : std::string();
}

std::string AdWrapper::InterstitialKey() const
{
    const AdSettings* settings = Settings();
    return settings != nullptr ? settings->android.interstitial : std::string();
}

std::string AdWrapper::RewardedKey() const
{
    const AdSettings* settings = Settings();
    return settings != nullptr ? settings->android.rewarded : std::string();
}

void AdWrapper::Track(AdId aId, int aCode, std::string_view aPlaceName) const
{
    const AdSettings* settings = Settings();
    // Missing settings count as tracking switched off, in this and the other two overloads.
    if (settings == nullptr || !settings->trackStats)
        return;
    StatsWrapper::Track(aId, {{"code", std::to_string(aCode)}, {"place", std::string(aPlaceName)}});
}

void AdWrapper::Track(AdId aId, std::string_view aKey, std::string_view aValue) const
{
    const AdSettings* settings = Settings();
    if (settings == nullptr || !settings->trackStats)
        return;
    StatsWrapper::Track(aId, aKey, aValue);
}

void AdWrapper::Track(AdId aId) const
{
    const AdSettings* settings = Settings();
    if (settings == nullptr || !settings->trackStats)
        return;
    StatsWrapper::Track(aId);
}

Engine::AdNetwork& AdWrapper::Network() const { return Engine::World::Current().Service<Engine::AdNetwork>(); }

float AdWrapper::ReloadDelay(int aAttempt) noexcept
{
    // Doubles per attempt up to the cap: attempt 1 gives 2 seconds, 3 gives 8, 6 gives 64, and 9
    // is cut to 6 and also gives 64.
    return std::pow(2.0f, static_cast<float>(std::min(kMaxReloadExponent, aAttempt)));
}

void AdWrapper::StartReload(int aAttempt, std::function<void()> aRequest)
{
    // With the object inactive no wait begins, so aRequest is not called for this attempt.
    if (!gameObject().activeInHierarchy())
        return;
    StartRoutine(Reload(ReloadDelay(aAttempt), std::move(aRequest)));
}

// Both parameters are taken by value because the coroutine's frame must own them across the wait;
// a reference to the caller's function could dangle by the time it resumes.
Engine::Routine AdWrapper::Reload(float aSeconds, std::function<void()> aRequest)
{
    // Real time: the wait goes on while a card holds the game's time still.
    co_await Engine::WaitForSecondsRealtime{aSeconds};
    aRequest();
}

void AdWrapper::OnApplicationPause(bool aIsPaused)
{
    EventPause.Invoke(aIsPaused);
    A::Verbose(std::string("Application Pause: ") + (aIsPaused ? "True" : "False"), Sender);
}

void AdWrapper::Awake()
{
    WrapperState& state = Shared();
    // Must precede the formats: the constructor of AdRewarded requests a video at once, and that
    // request is dropped while isReady is false.
    state.current = this;
    state.isReady = true;
    if (const AdSettings* settings = Settings()) {
        // Copied into the shared record, so a later setter call changes the spacing without
        // touching the asset. Without settings the record keeps its present values, at first off
        // and 25 seconds.
        state.isUseDelayBetweenInterstitials = settings->isUseDelayBetweenInterstitials;
        state.delayBetweenInterstitials = settings->delayBetweenInterstitials;
    }
    const AdSettings* settings = Settings();
    const bool isDebug = settings != nullptr && settings->debugModeMaxSdk;
    Engine::AdNetwork& network = Network();
    // The callback holds only a copy of the flag and looks the network up again when it runs, so
    // it does not depend on Awake's locals.
    network.InitializeSdk([isDebug] {
        if (!isDebug)
            return;
        A::Verbose("Entered in debug mode.", Sender);
        Engine::World::Current().Service<Engine::AdNetwork>().ShowMediationDebugger();
    });
    network.SetSdkKey(settings != nullptr ? settings->sdkKey : std::string());
    network.SetVerboseLogging(isDebug);
    A::Verbose("Initialized. Version " + std::string(Version()), Sender);
    A::Verbose("Ad network version " + std::string(Engine::AdNetwork::SdkVersion()), Sender);
    _interstitialOwned = std::make_unique<AdInterstitial>(*this);
    _rewardedOwned = std::make_unique<AdRewarded>(*this);
    _bannerOwned = std::make_unique<AdBanner>(*this);
    _bannerOwned->Show();
    // The listener captures this, and the number returned is what OnDestroy uses to remove it.
    _pauseListener = Engine::Application::AddPauseListener([this](bool aIsPaused) { OnApplicationPause(aIsPaused); });
    // Raised last, so a listener can already reach Banner, Rewarded and Interstitial without
    // tripping their asserts.
    state.eventReady.Invoke();
}

void AdWrapper::OnDestroy()
{
    Engine::Application::RemovePauseListener(_pauseListener);
    _pauseListener = 0;
    // Released here while the component is still whole, since the destructor of AdRewarded calls
    // back into the wrapper to reach the network.
    _bannerOwned.reset();
    _rewardedOwned.reset();
    _interstitialOwned.reset();
    WrapperState& state = Shared();
    // If another wrapper has become current since, the shared marks belong to it and stay
    // untouched.
    if (state.current != this)
        return;
    // A later world starts the wrapper afresh.
    state.current = nullptr;
    state.isReady = false;
}

} // namespace Brindle
