#include "progression/rewarded/RewardedUnlockedArea.h"

#include "contracts/ITutorialGuide.h"
#include "monetization/ads/AdRewarded.h"
#include "monetization/ads/AdWrapper.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/rewarded/IRewarded.h"
#include "progression/rewarded/RewardedUnlockedAreaHelper.h"
#include "progression/widgets/UI_RewardedUnlockedArea.h"

#include <stdexcept>

RewardedUnlockedArea::RewardedUnlockedArea() = default;
RewardedUnlockedArea::~RewardedUnlockedArea() = default;

void RewardedUnlockedArea::Describe(Engine::TypeBuilder<RewardedUnlockedArea>& aType)
{
    aType.Field("_uiRewardedUnlockedArea", &RewardedUnlockedArea::_uiRewardedUnlockedArea)
        .Field("isPossibleOpenForAdvertising", &RewardedUnlockedArea::isPossibleOpenForAdvertising)
        .Field("isRewardSuccess", &RewardedUnlockedArea::isRewardSuccess)
        .Method("Show", &RewardedUnlockedArea::Show)
        .Method("Hide", &RewardedUnlockedArea::Hide);
}

void RewardedUnlockedArea::Start()
{
    SetUp();
    HidePanel();
    // The offer pops up while the player stands in the area and an advert is ready: one
    // that becomes ready (a reload after a close, or the first load) while inside shows it too.
    if (Brindle::AdWrapper::Current() != nullptr)
        _readySubscription = Brindle::AdWrapper::Rewarded()->EventReady.Add([this] {
            if (_isPlayerInside)
                Show();
        });
}

void RewardedUnlockedArea::OnDestroy()
{
    if (_readySubscription != 0 && Brindle::AdWrapper::Current() != nullptr)
        Brindle::AdWrapper::Rewarded()->EventReady.Remove(_readySubscription);
    _readySubscription = 0;
}

void RewardedUnlockedArea::SetUp()
{
    if (_unlockableArea == nullptr) {
        _tutorialCheckpoint = GetComponentInParent<ITutorialCheckpoint>();
        _unlockableArea = GetComponentInParent<::UnlockableArea>();
        // Until the area tells its state, take the one it was loaded with.
        if (_unlockableArea != nullptr)
            _isLocked = !_unlockableArea->IsUnlocked();
    }
    if (_rewardHelper || !isPossibleOpenForAdvertising)
        return;
    _rewarded = GetComponentInParent<IRewarded>();
    if (_rewarded == nullptr)
        _rewarded = GetComponent<IRewarded>();
    try {
        _rewardHelper = std::make_unique<RewardedUnlockedAreaHelper>(_rewarded, this);
    } catch (const std::invalid_argument&) {
        Engine::LogConsole::LogError("_rewardHelper check this component on the object or on the parent component it is missing (" +
                                     gameObject().name() + ")");
        Engine::Application::Quit(1);
    }
}

void RewardedUnlockedArea::Show()
{
    _isPlayerInside = true;
    // A player standing where the area appears enters it before its first frame.
    if (_unlockableArea == nullptr)
        SetUp();
    if (!isPossibleOpenForAdvertising || _isLocked || isRewardSuccess)
        return;
    const Brindle::AdRewarded* rewarded = Brindle::AdWrapper::Current() != nullptr ? Brindle::AdWrapper::Rewarded() : nullptr;
    if (rewarded == nullptr || !rewarded->IsReady() || !_rewardHelper)
        return;
    if (_uiRewardedUnlockedArea != nullptr) {
        IRewardHelper* helper = _rewardHelper.get();
        _uiRewardedUnlockedArea->InitRewardButtonCallback([handle = Engine::Handle<RewardedUnlockedArea>(this), helper] {
            if (handle.Get() != nullptr)
                helper->Action();
        });
        _uiRewardedUnlockedArea->Show();
    }
    // An offer on the tutorial's way hides its marker while it shows.
    if (_tutorialCheckpoint != nullptr)
        if (ITutorialGuide* tutorial = ITutorialGuide::Current())
            tutorial->HideMarker();
}

void RewardedUnlockedArea::Hide()
{
    _isPlayerInside = false;
    HidePanel();
    ITutorialGuide* tutorial = ITutorialGuide::Current();
    if (_tutorialCheckpoint != nullptr && tutorial != nullptr
        && _tutorialCheckpoint->TutorialCheckpointID() == tutorial->CurrentPassedCheckpointID())
        tutorial->ShowMarker();
}

void RewardedUnlockedArea::HidePanel()
{
    if (_uiRewardedUnlockedArea != nullptr)
        _uiRewardedUnlockedArea->Hide();
}

void RewardedUnlockedArea::GrantReward()
{
    isPossibleOpenForAdvertising = false;
    isRewardSuccess = true;
    Hide();
    if (_rewarded != nullptr)
        _rewarded->IssueReward();
    if (auto* caller = Brindle::AdInterstitialCaller::Instance())
        caller->Restart();
}

void RewardedUnlockedArea::UpdateOfferLabel(int aCost)
{
    if (_uiRewardedUnlockedArea != nullptr)
        _uiRewardedUnlockedArea->UpdateLabel(aCost);
}
