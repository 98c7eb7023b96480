/*
 * Passes events straight to the shared analytics log, tagged with their service.
 */
#include "platform/sdk/AppsFlyerSdk.h"

namespace Engine {

void AppsFlyerSdk::SendEvent(std::string_view aName, const std::vector<AnalyticsParameter>& aValues)
{
    AnalyticsLog::Record("appsflyer", aName, aValues);
}

} // namespace Engine
