#include "progression/rewarded/RewardedUnlockedArea.h"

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
    Hide();
}

void RewardedUnlockedArea::SetUp()
{
    _unlockableArea = GetComponentInParent<::UnlockableArea>();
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
    // The tutorial marker would hide here; the stage has no tutorial yet.
}

void RewardedUnlockedArea::Hide()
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
