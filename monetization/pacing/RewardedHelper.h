#pragma once

#include <functional>

namespace Brindle {

/// Shows a rewarded advert with four one-shot callbacks.
class RewardedHelper {
public:
    using Callback = std::function<void()>;

    /// With an advert ready: shows it ("Unnamed") with the callbacks. Otherwise calls
    /// aFailed and then aClosed at once.
    static void CheckAndShowRewarded(Callback aOpened, Callback aSuccess, Callback aFailed, Callback aClosed);
};

} // namespace Brindle
