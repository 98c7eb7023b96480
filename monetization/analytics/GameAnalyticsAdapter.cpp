/*
 * Sends events to GameAnalytics as design events, folding any pairs into the identifier, and maps
 * user properties onto custom dimensions. Calls made before Initialize are dropped.
 */
#include "monetization/analytics/GameAnalyticsAdapter.h"

#include "framework/A.h"
#include "platform/sdk/GameAnalyticsSdk.h"

#include <string>

namespace Brindle {

void GameAnalyticsAdapter::Initialize()
{
    Engine::GameAnalyticsSdk::Initialize();
    Engine::GameAnalyticsSdk::SubscribeAdImpressions();
    _isReady = true;
}

std::string GameAnalyticsAdapter::DesignEventId(std::string_view aEvent, std::span<const TrackProperty> aProperties)
{
    std::string id(aEvent);
    // Pair order is part of the identifier: a=1, b=2 gives ":a1:b2", while the reverse order names
    // a different event. Without pairs the identifier is the bare event name.
    for (const TrackProperty& property : aProperties)
        id += ":" + property.first + property.second;
    return id;
}

void GameAnalyticsAdapter::Track(std::string_view aEvent)
{
    if (!_isReady)
        return;
    Engine::GameAnalyticsSdk::NewDesignEvent(aEvent);
}

void GameAnalyticsAdapter::Track(std::string_view aEvent, std::string_view aName, std::string_view aValue)
{
    const TrackProperty pair{std::string(aName), std::string(aValue)};
    Track(aEvent, std::span<const TrackProperty>(&pair, 1));
}

void GameAnalyticsAdapter::Track(std::string_view aEvent, std::span<const TrackProperty> aProperties)
{
    if (!_isReady)
        return;
    Engine::GameAnalyticsSdk::NewDesignEvent(DesignEventId(aEvent, aProperties));
}

void GameAnalyticsAdapter::SetUserProperty(std::string_view aKey, std::string_view aValue)
{
    // Checked before readiness, so a wrong key is reported even while events are dropped. It also
    // guarantees the digit arithmetic below: "2" gives '2' - '0' = 2.
    if (aKey != "1" && aKey != "2" && aKey != "3") {
        A::Warning("Dimension `" + std::string(aKey) + "` not available!", _adapterName);
        return;
    }
    if (!_isReady)
        return;
    Engine::GameAnalyticsSdk::SetCustomDimension(aKey[0] - '0', aValue);
}

} // namespace Brindle
