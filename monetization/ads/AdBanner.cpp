/*
 * Drives the banner through the wrapper's ad network and passes the network's events on as its
 * own. The constructor installs the handlers and makes the first request. A load resets the retry
 * count, while a failure is tracked, announced and handed to the wrapper for a later Request.
 * _isBackgroundExists keeps repeated loads from setting the background again until Hide clears it.
 */
#include "monetization/ads/AdBanner.h"

#include "framework/A.h"
#include "monetization/ads/AdWrapper.h"
#include "platform/sdk/AdNetwork.h"

namespace Brindle {

using Format = Engine::AdNetwork::Format;

AdBanner::AdBanner(AdWrapper& aWrapper) : _wrapper(&aWrapper)
{
    A::Verbose("Initialized.", _selfName);
    Engine::AdNetwork::AdEvents& events = _wrapper->Network().Events(Format::Banner);
    events.loaded = [this](const std::string& aUnit, const std::string&) { OnLoaded(aUnit); };
    events.loadFailed = [this](const std::string&, int aCode, const std::string& aMessage) { OnLoadFailed(aCode, aMessage); };
    events.expanded = [this](const std::string& aUnit) {
        A::Verbose("Expanded. (" + aUnit + ")", _selfName);
        EventExpanded.Invoke();
    };
    events.collapsed = [this](const std::string& aUnit) {
        A::Verbose("Collapsed. (" + aUnit + ")", _selfName);
        EventCollapsed.Invoke();
    };
    // Requested last, so the handlers are in place before the network can answer.
    Request();
}

AdBanner::~AdBanner()
{
    // The handlers capture this object, so they are dropped with it. Without a current world the
    // network is not touched.
    if (Engine::World::HasCurrent())
        _wrapper->Network().Events(Format::Banner) = {};
}

AdBanner& AdBanner::Request()
{
    // Retries come through here too, so setting hideBanner during the wait stops them.
    if (!_wrapper->hideBanner)
        _wrapper->Network().CreateBanner(_wrapper->BannerKey());
    return *this;
}

AdBanner& AdBanner::Show()
{
    if (_wrapper->hideBanner)
        return *this;
    A::Verbose("Show.", _selfName);
    _wrapper->Network().ShowBanner();
    _wrapper->Network().SetBannerBackground(true);
    return *this;
}

AdBanner& AdBanner::Hide()
{
    A::Verbose("Hide.", _selfName);
    _wrapper->Network().HideBanner();
    _wrapper->Network().SetBannerBackground(false);
    _isBackgroundExists = false;
    return *this;
}

AdBanner& AdBanner::Destroy()
{
    _wrapper->Network().DestroyBanner();
    return *this;
}

void AdBanner::OnLoaded(const std::string& aUnit)
{
    _retryAttempt = 0;
    A::Verbose("Loaded. (" + aUnit + ")", _selfName);
    if (!_isBackgroundExists) {
        _wrapper->Network().SetBannerBackground(true);
        _isBackgroundExists = true;
    }
    EventLoaded.Invoke();
}

void AdBanner::OnLoadFailed(int aCode, const std::string& aDescription)
{
    _wrapper->Track(AdId::AdBannerError, aCode, "main");
    A::Verbose("Load Failed. Code: " + std::to_string(aCode) + ", Description: " + aDescription, _selfName);
    EventLoadFailed.Invoke(aDescription, aCode);
    // The count is raised before it is passed: the third failure in a row passes 3, and the next
    // load sets it back to 0.
    _wrapper->StartReload(++_retryAttempt, [this] { Request(); });
}

} // namespace Brindle
