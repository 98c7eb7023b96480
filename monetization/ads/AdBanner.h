#pragma once

#include "framework/core/Event.h"

#include <string>

namespace Brindle {

class AdWrapper;

/// The banner at the bottom centre of the screen. Created by the wrapper, which it
/// borrows; a failed load is retried after the wrapper's growing wait.
class AdBanner {
public:
    Kiln::Core::Event<> EventExpanded;
    Kiln::Core::Event<> EventCollapsed;
    Kiln::Core::Event<> EventLoaded;
    Kiln::Core::Event<const std::string&, int> EventLoadFailed; ///< description, error code

    explicit AdBanner(AdWrapper& aWrapper);
    ~AdBanner();
    AdBanner(const AdBanner&) = delete;
    AdBanner& operator=(const AdBanner&) = delete;

    AdBanner& Request();
    AdBanner& Show();
    AdBanner& Hide();
    AdBanner& Destroy();
    [[nodiscard]] bool IsBackground() const noexcept { return _isBackgroundExists; }
    [[nodiscard]] int RetryAttempt() const noexcept { return _retryAttempt; }

private:
    void OnLoaded(const std::string& aUnit);
    void OnLoadFailed(int aCode, const std::string& aDescription);

    AdWrapper* _wrapper;
    bool _isBackgroundExists = false;
    int _retryAttempt = 0;
    static constexpr const char* _selfName = "[AdBanner]";
};

} // namespace Brindle
