#pragma once

#include <functional>
#include <string_view>

namespace Engine {

/// Stand-in of the Facebook SDK's start-up: initialisation completes at once.
class FacebookSdk {
public:
    static constexpr std::string_view AppId = "harvestline-local";

    /// Calls aOnInitComplete; aOnHideUnity is kept for the game-hidden report (never raised here).
    static void Init(const std::function<void()>& aOnInitComplete, std::function<void(bool aIsShown)> aOnHideUnity);
    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static bool IsLoggedIn() { return false; }
    static void Reset();
};

} // namespace Engine
