/*
 * Forwards named events to the AppMetrica SDK and silently drops them until the adapter is
 * initialized. A single name and value is wrapped as a list of one, so both forms with parameters
 * share one ready check and one conversion.
 */
#include "monetization/analytics/AppMetricaAdapter.h"

#include "platform/sdk/AppMetricaSdk.h"

#include <string>
#include <vector>

namespace Brindle {

void AppMetricaAdapter::Track(std::string_view aEvent)
{
    if (!_isReady)
        return;
    Engine::AppMetricaSdk::ReportEvent(aEvent);
}

void AppMetricaAdapter::Track(std::string_view aEvent, std::string_view aName, std::string_view aValue)
{
    const TrackProperty pair{std::string(aName), std::string(aValue)};
    // The span borrows the local pair for this call only.
    Track(aEvent, std::span<const TrackProperty>(&pair, 1));
}

void AppMetricaAdapter::Track(std::string_view aEvent, std::span<const TrackProperty> aProperties)
{
    if (!_isReady)
        return;
    std::vector<Engine::AnalyticsParameter> values;
    values.reserve(aProperties.size());
    for (const TrackProperty& property : aProperties)
        values.push_back({property.first, property.second});
    Engine::AppMetricaSdk::ReportEvent(aEvent, values);
}

} // namespace Brindle
