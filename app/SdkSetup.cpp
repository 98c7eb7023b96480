/*
 * Chooses the ad network's mode and opens the analytics log on construction; on destruction it
 * shuts down the Firebase layer before closing the log.
 */
#include "app/SdkSetup.h"

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/FirebaseSdk.h"

#include <cstdio>

SdkSetup::SdkSetup(const CommandLine::Options& aOptions)
{
    std::optional<std::string> mode = aOptions.adNetwork;
    // The option wins over the environment variable, even when it is given empty. An empty mode
    // from either source leaves the network's mode untouched.
    if (!mode)
        mode = Engine::AnalyticsLog::SystemEnvironment(Engine::kAdNetworkVariable);
    if (mode && !mode->empty()) {
        if (const auto parsed = Engine::ParseAdNetworkMode(*mode))
            Engine::AdNetwork::SetMode(*parsed);
        else
            std::fprintf(stderr, "harvestline: %s=%s is not one of fill, fail, timeout, nofill; adverts fill\n",
                         std::string(Engine::kAdNetworkVariable).c_str(), mode->c_str());
    }
    if (aOptions.isAnalyticsOff)
        return;
    const auto path = Engine::AnalyticsLog::DefaultPath(Engine::AnalyticsLog::SystemEnvironment);
    if (!path.empty())
        Engine::AnalyticsLog::Open(path);
}

SdkSetup::~SdkSetup()
{
    Engine::FirebaseSdk::Shutdown();
    Engine::AnalyticsLog::Close();
}
