/*
 * Enters the settings assets, data records and components of adverts, statistics and remote
 * configuration into the registry passed in. Each kind has its own call: AddAsset, AddRecord, or
 * AddComponent with a base class. The calls run in three groups: analytics, then adverts, then
 * remote configuration.
 */
#include "monetization/MonetizationTypes.h"

#include "monetization/ads/AdSettings.h"
#include "monetization/ads/AdWrapper.h"
#include "monetization/analytics/AppsFlyerAnalytics.h"
#include "monetization/analytics/StatsSettings.h"
#include "monetization/analytics/StatsTracker.h"
#include "monetization/analytics/StatsWrapper.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "monetization/remote/ConfigItem.h"
#include "monetization/remote/Decision.h"
#include "monetization/remote/RemoteConfig.h"
#include "platform/scene/TypeRegistry.h"

namespace Brindle {

void RegisterMonetizationTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddAsset<StatsSettings>("StatsSettings");
    aRegistry.AddComponent<StatsWrapper, Engine::Behaviour>("StatsWrapper");
    aRegistry.AddComponent<StatsTracker, Engine::Behaviour>("StatsTracker");
    aRegistry.AddComponent<AppsFlyerAnalytics, Engine::Behaviour>("AppsFlyerAnalytics");

    aRegistry.AddRecord<PlatformKey>("PlatformKey");
    aRegistry.AddAsset<AdSettings>("AdSettings");
    aRegistry.AddComponent<AdWrapper, Engine::Behaviour>("AdWrapper");
    aRegistry.AddComponent<AdInterstitialCaller, Engine::Behaviour>("AdInterstitialCaller");

    aRegistry.AddRecord<DecisionItem>("DecisionItem");
    aRegistry.AddRecord<ConfigItem>("ConfigItem");
    // Decision is entered before DecisionA and DecisionB, which name it as their base in place of
    // Behaviour; a further type derived from it belongs after this line.
    aRegistry.AddComponent<Decision, Engine::Behaviour>("Decision");
    aRegistry.AddComponent<DecisionA, Decision>("DecisionA");
    aRegistry.AddComponent<DecisionB, Decision>("DecisionB");
    aRegistry.AddComponent<RemoteConfig, Engine::Behaviour>("RemoteConfig");
}

} // namespace Brindle
