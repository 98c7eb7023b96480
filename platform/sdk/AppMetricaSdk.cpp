/*
 * Forwards events unchanged to the shared analytics log, which ignores them while closed.
 */
#include "platform/sdk/AppMetricaSdk.h"

namespace Engine {

void AppMetricaSdk::ReportEvent(std::string_view aName, const std::vector<AnalyticsParameter>& aValues)
{
    AnalyticsLog::Record("appmetrica", aName, aValues);
}

} // namespace Engine
