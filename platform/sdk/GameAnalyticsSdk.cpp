/*
 * Writes tracking calls to the analytics log and keeps an initialised flag. The flag only answers
 * IsInitialized: events are forwarded whether or not it is set.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include "platform/sdk/AnalyticsLog.h"

namespace Engine {
namespace {

constexpr std::string_view Service = "gameanalytics";
bool gIsInitialized = false;

} // namespace

void GameAnalyticsSdk::Initialize()
{
    gIsInitialized = true;
    AnalyticsLog::Record(Service, "initialize", {});
}

bool GameAnalyticsSdk::IsInitialized() { return gIsInitialized; }

void GameAnalyticsSdk::SubscribeAdImpressions() {}

void GameAnalyticsSdk::NewDesignEvent(std::string_view aEventId) { AnalyticsLog::Record(Service, aEventId, {}); }

void GameAnalyticsSdk::SetCustomDimension(int aDimension, std::string_view aValue)
{
    // Dimension 2 with the value "gold" gives the parameters {"dimension":2,"value":"gold"}.
    const AnalyticsParameter parameters[] = {{"dimension", std::to_string(aDimension), true}, {"value", std::string(aValue)}};
    AnalyticsLog::Record(Service, "custom_dimension", parameters);
}

// Clears the flag only; nothing is logged.
void GameAnalyticsSdk::Reset() { gIsInitialized = false; }

} // namespace Engine
