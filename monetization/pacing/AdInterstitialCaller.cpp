/*
 * Counts play time down to the next timed interstitial and switches the player's controls off and
 * on around it. Update starts the advert and hands over a callback, which leads to
 * ActionsAfterCalledAd to restore the controls and the delay.
 */
#include "monetization/pacing/AdInterstitialCaller.h"

#include "monetization/pacing/AdConfig.h"
#include "monetization/pacing/IPlayerControls.h"
#include "monetization/pacing/RemoteConfigInterstitialHelper.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace Brindle {
namespace {

Engine::Handle<AdInterstitialCaller> gInstance;
// Not owned: it has to be replaced or set to null before the object goes away.
IPlayerControls* gControls = nullptr;

} // namespace

void AdInterstitialCaller::Describe(Engine::TypeBuilder<AdInterstitialCaller>& aType)
{
    aType.Field("_delayTime", &AdInterstitialCaller::_delayTime);
}

AdInterstitialCaller* AdInterstitialCaller::Instance() noexcept { return gInstance.Get(); }

void AdInterstitialCaller::SetPlayerControls(IPlayerControls* aControls) noexcept { gControls = aControls; }

void AdInterstitialCaller::Awake() { gInstance = this; }

void AdInterstitialCaller::OnDestroy()
{
    if (gInstance.Get() == this)
        gInstance = {};
}

void AdInterstitialCaller::Restart() noexcept { _delayTime = static_cast<float>(AdConfig::InterstitalDelay()); }

void AdInterstitialCaller::Update()
{
    if (gControls == nullptr)
        return;
    const std::optional<int> checkpoint = gControls->LastPassedCheckpoint();
    if (!checkpoint)
        return;
    // With a configured index of 3, checkpoint 2 still returns (2 + 1 <= 3) and checkpoint 3 goes
    // on. A negative checkpoint skips this test.
    if (*checkpoint >= 0 && *checkpoint + 1 <= AdConfig::ConfigInterstitialLevelIndex())
        return;
    if (!_isInterstitialCalled)
        _delayTime -= Engine::Time::deltaTime();
    if (_delayTime > 0.0f)
        return;
    // Set before the request, so later frames stop at the check above and a callback that runs at
    // once is not overwritten.
    _delayTime = kWaitingDelay;
    gControls->DisableComponents();
    _isInterstitialCalled = true;
    // The handle lets the callback do nothing if the component was destroyed during the advert.
    RemoteConfigInterstitialHelper::CheckAndShowInterstitial(
        [handle = Engine::Handle<AdInterstitialCaller>(this)] {
            if (AdInterstitialCaller* caller = handle.Get())
                caller->ActionsAfterCalledAd();
        });
}

void AdInterstitialCaller::ActionsAfterCalledAd()
{
    _isInterstitialCalled = false;
    _delayTime = static_cast<float>(AdConfig::InterstitalDelay());
    if (gControls != nullptr)
        gControls->EnableComponents();
}

} // namespace Brindle
