#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Stand-in of the GameAnalytics service's tracking calls: design events and custom
/// dimensions go to the analytics log as service "gameanalytics".
class GameAnalyticsSdk {
public:
    static void Initialize();
    [[nodiscard]] static bool IsInitialized();
    /// Forwards the ad network's impression-level revenue reports (the stand-in has none).
    static void SubscribeAdImpressions();
    static void NewDesignEvent(std::string_view aEventId);
    /// aDimension is 1, 2 or 3.
    static void SetCustomDimension(int aDimension, std::string_view aValue);
    /// Forgets the initialisation; between tests.
    static void Reset();
};

} // namespace Engine
