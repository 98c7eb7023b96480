/*
 * Loads, shows and reloads full-screen adverts through the wrapper's ad network. The constructor
 * installs the handlers and asks for the first load; Show displays an advert only when IsReady
 * agrees, and the network's answers then run the callbacks, events and tracking. A close leads to
 * OnHidden, which requests the next advert and stamps _lastInterstitialTime, from which IsReady
 * measures the spacing. _placeName carries the place from Show to the later tracking calls.
 */
#include "monetization/ads/AdInterstitial.h"

#include "framework/A.h"
#include "monetization/ads/AdWrapper.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdNetwork.h"

#include <cstdio>

namespace Brindle {

using Format = Engine::AdNetwork::Format;

AdInterstitial::AdInterstitial(AdWrapper& aWrapper) : _wrapper(&aWrapper)
{
    A::Verbose("Initialized.", _selfName);
    Engine::AdNetwork::AdEvents& events = _wrapper->Network().Events(Format::Interstitial);
    events.loaded = [this](const std::string&, const std::string& aNetwork) { OnLoaded(aNetwork); };
    events.loadFailed = [this](const std::string&, int aCode, const std::string& aMessage) { OnLoadFailed(aCode, aMessage); };
    events.displayFailed = [this](const std::string&, int aCode, const std::string& aNetwork) { OnDisplayFailed(aCode, aNetwork); };
    events.displayed = [this](const std::string&, const std::string& aNetwork) { OnDisplayed(aNetwork); };
    events.hidden = [this](const std::string&) { OnHidden(); };
    events.clicked = [this](const std::string&, const std::string&) { OnClicked(); };
    Request(true);
}

AdInterstitial::~AdInterstitial()
{
    if (Engine::World::HasCurrent())
        _wrapper->Network().Events(Format::Interstitial) = {};
}

void AdInterstitial::Fire(Callback& aCallback)
{
    if (!aCallback)
        return;
    // Moved out and cleared before the call, so the callback may set a new one of its own kind
    // without losing it. The explicit nullptr is needed because a moved-from std::function has no
    // guaranteed state.
    Callback callback = std::move(aCallback);
    aCallback = nullptr;
    callback();
}

bool AdInterstitial::IsReady() const
{
    if (_wrapper == nullptr || _wrapper->hideInterstitial || !_wrapper->Network().IsReady(Format::Interstitial))
        return false;
    const float elapsed = Engine::Time::unscaledTime() - _lastInterstitialTime;
    // The delay must be exceeded, not just met: with a delay of 30 and a close at 100, time 130 is
    // refused and 130.5 passes. Before the first close the stored time is -1, so at time 5 elapsed
    // is 6 and only the negative test lets the advert through.
    if (!AdWrapper::IsUseDelayBetweenInterstitials() || elapsed > AdWrapper::DelayBetweenInterstitials() ||
        _lastInterstitialTime < 0.0f)
        return true;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(elapsed));
    A::Verbose(std::string("Inter is not available yet. Time since last showing ") + text + " sec.", _selfName);
    return false;
}

void AdInterstitial::Request(bool aForce)
{
    // Without aForce an advert that could be shown now is not loaded again, while one held back
    // only by the spacing still leads to a Load call.
    if (AdWrapper::IsReady() && (aForce || !IsReady()))
        _wrapper->Network().Load(Format::Interstitial, _wrapper->InterstitialKey());
}

void AdInterstitial::Show(std::string_view aPlaceName)
{
    _placeName.assign(aPlaceName);
    A::Verbose("Show on `" + _placeName + "` place.", _selfName);
    if (!AdWrapper::IsReady())
        return;
    if (IsReady())
        _wrapper->Network().Show(Format::Interstitial, _wrapper->InterstitialKey(), _placeName);
    else
        A::Verbose("Video not available yet.", _selfName);
}

AdInterstitial& AdInterstitial::OnReady(Callback aCallback)
{
    // Replaces a ready callback that has not run yet. One that is set stays until it fires or
    // ClearCallbacks drops it.
    _readyCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnOpened(Callback aCallback)
{
    _openedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnClosed(Callback aCallback)
{
    _closedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::ClearCallbacks()
{
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    return *this;
}

void AdInterstitial::OnLoaded(const std::string& aNetwork)
{
    Fire(_readyCallback);
    EventReady.Invoke();
    A::Verbose("Video is Ready. Network: " + aNetwork + ".", _selfName);
    _retryAttempt = 0;
}

void AdInterstitial::OnDisplayed(const std::string& aNetwork)
{
    EventOpened.Invoke();
    Fire(_openedCallback);
    _wrapper->Track(AdId::AdInterShow, "place", _placeName);
    A::Verbose("Video is Showed. Network: " + aNetwork + ".", _selfName);
}

void AdInterstitial::OnHidden()
{
    Fire(_closedCallback);
    EventClosed.Invoke();
    A::Verbose("Closed.", _selfName);
    Request(true);
    _lastInterstitialTime = Engine::Time::unscaledTime();
}

void AdInterstitial::OnDisplayFailed(int aCode, const std::string& aNetwork)
{
    _wrapper->Track(AdId::AdInterError, aCode, _placeName);
    A::Verbose("Video show Failed. Code: " + std::to_string(aCode) + ", Network: " + aNetwork + ".", _selfName);
    // A failed display ends like a close: code waiting on OnClosed goes on, the next load is
    // requested and the spacing starts anew.
    OnHidden();
}

void AdInterstitial::OnLoadFailed(int aCode, const std::string& aMessage)
{
    _wrapper->Track(AdId::AdInterError, aCode, _placeName);
    A::Verbose("Video load Failed.Code: " + std::to_string(aCode) + ", Desc: " + (aMessage.empty() ? "No Description" : aMessage) +
                   ".",
               _selfName);
    // Not forced: if an advert has become ready by the end of the wait, nothing more is loaded.
    _wrapper->StartReload(++_retryAttempt, [this] { Request(false); });
}

void AdInterstitial::OnClicked()
{
    _wrapper->Track(AdId::AdInterClick, "place", _placeName);
    A::Verbose("Video is clicked.", _selfName);
}

} // namespace Brindle
