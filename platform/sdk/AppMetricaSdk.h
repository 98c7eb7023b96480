#pragma once

#include "platform/sdk/AnalyticsLog.h"

#include <string_view>
#include <vector>

namespace Engine {

/// Stand-in of the AppMetrica service: events, with a map of string values, go to the
/// analytics log as service "appmetrica".
class AppMetricaSdk {
public:
    static void ReportEvent(std::string_view aName, const std::vector<AnalyticsParameter>& aValues = {});
};

} // namespace Engine
