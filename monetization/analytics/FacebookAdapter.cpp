/*
 * Starts the Facebook SDK and turns its completion callback into the readiness flag that
 * StatsWrapper polls.
 */
#include "monetization/analytics/FacebookAdapter.h"

#include "framework/A.h"
#include "platform/sdk/FacebookSdk.h"

#include <string>

namespace Brindle {
namespace {

constexpr const char* Sender = "[FacebookAdapter]";

const char* BoolText(bool aValue) { return aValue ? "True" : "False"; }

} // namespace

void FacebookAdapter::Initialize()
{
    Engine::FacebookSdk::Init(
        [this] {
            A::Verbose(std::string("IsLoggedIn='") + BoolText(Engine::FacebookSdk::IsLoggedIn()) + "' IsInitialized='" +
                           BoolText(Engine::FacebookSdk::IsInitialized()) + "', AppID='" +
                           std::string(Engine::FacebookSdk::AppId) + "'",
                       Sender);
            // Until this is set, StatsWrapper goes on holding events for every service. The
            // callback captures this, so the adapter has to outlive the start-up.
            _isReady = true;
        },
        [](bool aIsShown) { A::Verbose(std::string("Success - Hide Unity: ") + BoolText(aIsShown), Sender); });
}

} // namespace Brindle
