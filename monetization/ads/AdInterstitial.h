#pragma once

#include "framework/core/Event.h"

#include <functional>
#include <string>
#include <string_view>

namespace Brindle {

class AdWrapper;

/// The full-screen advert between moments of play. Ready when the network has one and,
/// with spacing on, more than `AdWrapper::DelayBetweenInterstitials()` seconds have passed
/// since the last one closed (spacing applies only after a first close). Reloads after
/// every close or failed display; a failed load is retried after the wrapper's growing wait.
class AdInterstitial {
public:
    using Callback = std::function<void()>;

    Kiln::Core::Event<> EventReady;
    Kiln::Core::Event<> EventOpened;
    Kiln::Core::Event<> EventClosed;

    explicit AdInterstitial(AdWrapper& aWrapper);
    ~AdInterstitial();
    AdInterstitial(const AdInterstitial&) = delete;
    AdInterstitial& operator=(const AdInterstitial&) = delete;

    [[nodiscard]] bool IsReady() const;
    /// Seconds since the application started of the last close; -1 before the first.
    [[nodiscard]] float LastInterstitialTime() const noexcept { return _lastInterstitialTime; }
    [[nodiscard]] int RetryAttempt() const noexcept { return _retryAttempt; }

    void Request(bool aForce);
    void Show(std::string_view aPlaceName);
    void Show() { Show("Unnamed"); }

    /// One-shot callbacks: each runs at most once, at its moment, and is then cleared.
    AdInterstitial& OnReady(Callback aCallback);
    AdInterstitial& OnOpened(Callback aCallback);
    AdInterstitial& OnClosed(Callback aCallback);
    AdInterstitial& ClearCallbacks();

private:
    void OnLoaded(const std::string& aNetwork);
    void OnDisplayed(const std::string& aNetwork);
    void OnHidden();
    void OnDisplayFailed(int aCode, const std::string& aNetwork);
    void OnLoadFailed(int aCode, const std::string& aMessage);
    void OnClicked();
    static void Fire(Callback& aCallback);

    int _retryAttempt = 0;
    AdWrapper* _wrapper;
    std::string _placeName;
    float _lastInterstitialTime = -1.0f;
    Callback _readyCallback;
    Callback _openedCallback;
    Callback _closedCallback;
    static constexpr const char* _selfName = "[AdInterstitial]";
};

} // namespace Brindle
