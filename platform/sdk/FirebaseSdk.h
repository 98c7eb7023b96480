#pragma once

#include "platform/sdk/AnalyticsLog.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Stand-in of the Firebase analytics service: events go to the analytics log as service
/// "firebase". The dependency check answers on a worker thread of its own, as the real one
/// does, so readiness is written off the main thread.
class FirebaseSdk {
public:
    /// aAvailable is true when every dependency is there; aResult names the outcome.
    using DependencyCallback = std::function<void(bool aAvailable, const std::string& aResult)>;

    /// Answers aCallback on a worker thread ("Available"), once any hold is released.
    static void CheckAndFixDependenciesAsync(DependencyCallback aCallback);
    /// Holds the answers of dependency checks until released; for tests of readiness.
    static void SetCheckHeld(bool aIsHeld);
    /// Joins the worker threads (releasing any hold); before exit and between tests.
    static void Shutdown();

    static void LogEvent(std::string_view aName, const std::vector<AnalyticsParameter>& aParameters = {});
    /// The predefined spend-virtual-currency event.
    static void LogSpendVirtualCurrency(std::string_view aItemName, int aValue, std::string_view aCurrency);
};

} // namespace Engine
