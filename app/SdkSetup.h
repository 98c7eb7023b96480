#pragma once

#include "app/CommandLine.h"

/// The SDK stand-ins set up from the command line for the life of the game: analytics
/// delivered to the state folder's log (unless --no-analytics), and the ad network's mode
/// from --ad-network or $HARVESTLINE_AD_NETWORK. The log is written out and closed when
/// the object goes.
class SdkSetup {
public:
    explicit SdkSetup(const CommandLine::Options& aOptions);
    ~SdkSetup();
    SdkSetup(const SdkSetup&) = delete;
    SdkSetup& operator=(const SdkSetup&) = delete;
};
