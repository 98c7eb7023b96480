/*
 * Runs the rewarded video's cycle of load, show, reward and close on top of the ad network's event
 * slots. Construction hooks the handlers and asks for the first video; Show then remembers the
 * place and clears the reward flag, and the network's reports drive the rest. A reward only sets
 * the flag and its details, and closing picks success or failure from that flag before asking for
 * the next video. Where a moment has both, the lasting event is raised before the one-shot
 * callback.
 */
#include "monetization/ads/AdRewarded.h"

#include "framework/A.h"
#include "monetization/ads/AdWrapper.h"
#include "platform/sdk/AdNetwork.h"

namespace Brindle {

using Format = Engine::AdNetwork::Format;

AdRewarded::AdRewarded(AdWrapper& aWrapper) : _wrapper(&aWrapper)
{
    A::Verbose("Initialized.", _selfName);
    Engine::AdNetwork::AdEvents& events = _wrapper->Network().Events(Format::Rewarded);
    events.loaded = [this](const std::string&, const std::string&) { OnLoaded(); };
    events.loadFailed = [this](const std::string&, int aCode, const std::string& aMessage) { OnLoadFailed(aCode, aMessage); };
    events.displayed = [this](const std::string& aUnit, const std::string&) { OnDisplayed(aUnit); };
    events.hidden = [this](const std::string&) { OnHidden(); };
    // Only records the reward; success is raised later, in OnHidden, once the video has closed.
    events.rewardReceived = [this](const std::string&, const std::string& aLabel, int aAmount) {
        _rewardLabel = aLabel;
        _rewardAmount = aAmount;
        _isRewardedSuccess = true;
    };
    events.displayFailed = [this](const std::string&, int aCode, const std::string& aNetwork) { OnDisplayFailed(aCode, aNetwork); };
    events.clicked = [this](const std::string&, const std::string& aNetwork) { OnClicked(aNetwork); };
    // Gets past the gate in Request only because AdWrapper::Awake marks itself ready before it
    // builds the formats.
    Request(true);
}

AdRewarded::~AdRewarded()
{
    // Network() goes through the current world, so the handlers can be cleared only while there is
    // one. They capture this and must not outlive the object.
    if (Engine::World::HasCurrent())
        _wrapper->Network().Events(Format::Rewarded) = {};
}

void AdRewarded::Fire(Callback& aCallback)
{
    if (!aCallback)
        return;
    // The slot is emptied before the call, so a callback may register a new one for the same
    // moment without it being wiped afterwards. The explicit null is needed because a moved-from
    // std::function has no specified content.
    Callback callback = std::move(aCallback);
    aCallback = nullptr;
    callback();
}

bool AdRewarded::IsReady() const
{
    return _wrapper != nullptr && !_wrapper->hideRewarded && _wrapper->Network().IsReady(Format::Rewarded);
}

void AdRewarded::Request(bool aForce)
{
    A::Verbose(std::string("Request, isForce: ") + (aForce ? "True" : "False"), _selfName);
    // An unforced request is skipped when a video is already loaded; a forced one loads
    // regardless. Neither gets past an unready wrapper or a hidden format.
    if (!AdWrapper::IsReady() || _wrapper->hideRewarded || !(aForce || !IsReady()))
        return;
    A::Verbose("AdNetwork.LoadRewardedAd(" + _wrapper->RewardedKey() + ")", _selfName);
    _wrapper->Network().Load(Format::Rewarded, _wrapper->RewardedKey());
}

void AdRewarded::Show(std::string_view aPlaceName)
{
    // Kept beyond this call, because the show, click and error events are tracked with this place
    // later.
    _placeName.assign(aPlaceName);
    // Cleared before the checks below, so even a show that does not start forgets the previous
    // reward.
    _isRewardedSuccess = false;
    A::Verbose("Show on `" + _placeName + "`.", _selfName);
    if (!AdWrapper::IsReady() || _wrapper->hideRewarded)
        return;
    if (IsReady())
        _wrapper->Network().Show(Format::Rewarded, _wrapper->RewardedKey(), _placeName);
    else
        A::Verbose("Video not ready yet.", _selfName);
}

AdRewarded& AdRewarded::OnReady(Callback aCallback)
{
    _readyCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnOpened(Callback aCallback)
{
    _openedCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnClosed(Callback aCallback)
{
    _closedCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnSuccess(Callback aCallback)
{
    _successCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnFailure(Callback aCallback)
{
    _failureCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnClick(Callback aCallback)
{
    _clickCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::ClearCallbacks()
{
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    _successCallback = nullptr;
    _clickCallback = nullptr;
    _failureCallback = nullptr;
    return *this;
}

void AdRewarded::OnLoaded()
{
    // The next failure after a good load starts again from the shortest wait.
    _retryAttempt = 0;
    EventReady.Invoke();
    Fire(_readyCallback);
    A::Verbose("Video is ready.", _selfName);
}

void AdRewarded::OnDisplayed(const std::string& aUnit)
{
    EventOpened.Invoke();
    Fire(_openedCallback);
    _wrapper->Track(AdId::AdRewardShow, "place", _placeName);
    A::Verbose("Video is Started. AdUnitId: " + aUnit, _selfName);
}

void AdRewarded::OnHidden()
{
    if (_isRewardedSuccess) {
        EventSuccess.Invoke();
        Fire(_successCallback);
        A::Verbose("Rewarded is Recieved: " + std::to_string(_rewardAmount) + " (" + _rewardLabel + ").", _selfName);
    } else {
        EventFailure.Invoke();
        Fire(_failureCallback);
    }
    EventClosed.Invoke();
    Fire(_closedCallback);
    A::Verbose("Closed.", _selfName);
    // Comes last, so listeners have run before the next video is asked for. The reward flag stays
    // as it is until the next Show.
    Request(true);
}

void AdRewarded::OnDisplayFailed(int aCode, const std::string& aNetwork)
{
    _wrapper->Track(AdId::AdRewardError, "place", _placeName);
    A::Verbose("Video show failed. Code: " + std::to_string(aCode) + ", Unit Id: " + aNetwork + ".", _selfName);
    // A failed display ends like a close: with no reward received since Show, it raises failure,
    // then closed, and requests a new video.
    OnHidden();
}

void AdRewarded::OnLoadFailed(int aCode, const std::string& aMessage)
{
    A::Verbose("Load is Failed.Code: " + std::to_string(aCode) + ", Desc: " + (aMessage.empty() ? "No Description" : aMessage) + ".",
               _selfName);
    // Counted up before the call, so the first failure passes 1 and waits 2 seconds, the second
    // passes 2 and waits 4. The retry is unforced and does nothing if a video has become ready
    // meanwhile.
    _wrapper->StartReload(++_retryAttempt, [this] {
        A::Verbose("Wait for reload. Attempt: " + std::to_string(_retryAttempt), _selfName);
        Request(false);
    });
}

void AdRewarded::OnClicked(const std::string& aNetwork)
{
    EventClick.Invoke();
    Fire(_clickCallback);
    _wrapper->Track(AdId::AdRewardClick, "place", _placeName);
    A::Verbose("Video is Clicked. AdUnitId: " + aNetwork + ".", _selfName);
}

} // namespace Brindle
