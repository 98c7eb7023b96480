#pragma once

#include "platform/sdk/AnalyticsLog.h"

#include <string_view>
#include <vector>

namespace Engine {

/// Stand-in of the AppsFlyer attribution service: events go to the analytics log as
/// service "appsflyer".
class AppsFlyerSdk {
public:
    static void SendEvent(std::string_view aName, const std::vector<AnalyticsParameter>& aValues = {});
};

} // namespace Engine
