#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace Brindle {

class IPlayerControls;

/// The timer of interstitials during play. Once the tutorial has passed the checkpoint
/// `AdConfig::ConfigInterstitialLevelIndex()` (or reports a negative one), `_delayTime`
/// counts down on game time while not stopped; at zero the player's controls go off, an
/// interstitial shows, and when it is over the controls come back and a full
/// `AdConfig::InterstitalDelay()` begins. Without a tutorial nothing counts down.
/// The single live instance is `Instance()`.
class AdInterstitialCaller : public Engine::Behaviour {
public:
    /// Countdown value while an interstitial is being shown.
    static constexpr float kWaitingDelay = 9999.0f;

    [[nodiscard]] static AdInterstitialCaller* Instance() noexcept;
    /// The game's player controls and tutorial progress; null: none (the timer stays frozen).
    static void SetPlayerControls(IPlayerControls* aControls) noexcept;

    void Init(float aDelayTime) noexcept { _delayTime = aDelayTime; }
    /// The countdown halts (a rewarded advert runs).
    void StopTime() noexcept { _isInterstitialCalled = true; }
    /// The countdown resumes.
    void StartTime() noexcept { _isInterstitialCalled = false; }
    /// A full AdConfig::InterstitalDelay() begins.
    void Restart() noexcept;
    /// Ends a timed interstitial: the countdown starts over and the controls come back.
    void ActionsAfterCalledAd();

    [[nodiscard]] float DelayTime() const noexcept { return _delayTime; } ///< seconds left
    void SetDelayTime(float aSeconds) noexcept { _delayTime = aSeconds; }
    [[nodiscard]] bool IsInterstitialCalled() const noexcept { return _isInterstitialCalled; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<AdInterstitialCaller>& aType);

private:
    float _delayTime = 60.0f; ///< seconds until the next timed interstitial
    bool _isInterstitialCalled = false;
};

} // namespace Brindle
