#pragma once

#include "framework/core/Event.h"

#include <functional>
#include <string>
#include <string_view>

namespace Brindle {

class AdWrapper;

/// The full-screen advert a player chooses to watch for a reward. A show that ends with
/// the reward raises success, one closed before it (or failing to display) raises failure;
/// then close. Reloads after every close; a failed load is retried after the wrapper's
/// growing wait.
class AdRewarded {
public:
    using Callback = std::function<void()>;

    Kiln::Core::Event<> EventReady;
    Kiln::Core::Event<> EventOpened;
    Kiln::Core::Event<> EventClosed;
    Kiln::Core::Event<> EventSuccess;
    Kiln::Core::Event<> EventFailure;
    Kiln::Core::Event<> EventClick;

    explicit AdRewarded(AdWrapper& aWrapper);
    ~AdRewarded();
    AdRewarded(const AdRewarded&) = delete;
    AdRewarded& operator=(const AdRewarded&) = delete;

    [[nodiscard]] bool IsReady() const;
    /// The last show's reward arrived.
    [[nodiscard]] bool IsGotReward() const noexcept { return _isRewardedSuccess; }
    [[nodiscard]] int RetryAttempt() const noexcept { return _retryAttempt; }

    void Request(bool aForce);
    void Show(std::string_view aPlaceName);
    void Show() { Show("Unnamed"); }

    /// One-shot callbacks: each runs at most once, at its moment, and is then cleared.
    AdRewarded& OnReady(Callback aCallback);
    AdRewarded& OnOpened(Callback aCallback);
    AdRewarded& OnClosed(Callback aCallback);
    AdRewarded& OnSuccess(Callback aCallback);
    AdRewarded& OnFailure(Callback aCallback);
    AdRewarded& OnClick(Callback aCallback);
    AdRewarded& ClearCallbacks();

private:
    void OnLoaded();
    void OnDisplayed(const std::string& aUnit);
    void OnHidden();
    void OnDisplayFailed(int aCode, const std::string& aNetwork);
    void OnLoadFailed(int aCode, const std::string& aMessage);
    void OnClicked(const std::string& aNetwork);
    static void Fire(Callback& aCallback);

    Callback _readyCallback;
    Callback _openedCallback;
    Callback _closedCallback;
    Callback _successCallback;
    Callback _clickCallback;
    Callback _failureCallback;
    bool _isRewardedSuccess = false;
    AdWrapper* _wrapper;
    std::string _placeName;
    int _retryAttempt = 0;
    std::string _rewardLabel;
    int _rewardAmount = 0;
    static constexpr const char* _selfName = "[AdRewarded]";
};

} // namespace Brindle
