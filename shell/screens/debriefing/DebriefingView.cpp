/*
 * Drives the reward screen's widgets on behalf of its controller. Button presses go out as
 * EventClaim and EventNoThanks, while the reward comes in as a target that Update moves the label
 * toward, frame by frame, until it lands. The pop-up's own show and hide come from the base class,
 * which calls AddHandlers and OnShowing.
 */
#include "shell/screens/debriefing/DebriefingView.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/screens/debriefing/RollerEnlarger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Brindle {

void DebriefingView::Describe(Engine::TypeBuilder<DebriefingView>& aType)
{
    aType.Field("roller", &DebriefingView::roller)
        .Field("coins", &DebriefingView::coins)
        .Field("lblReward", &DebriefingView::lblReward)
        .Field("lblLevel", &DebriefingView::lblLevel)
        .Field("btnClaim", &DebriefingView::btnClaim)
        .Field("btnNoThanks", &DebriefingView::btnNoThanks);
}

// The button tweens belong to this class, so they are killed here before the base cleans up.
void DebriefingView::OnDestroy()
{
    _tweenNoThanks.Kill();
    _tweenClaim.Kill();
    ScreenPopupView::OnDestroy();
}

// ShowClaimButton(false) leaves the button faded out and deactivated, so each Show has to restore
// it.
void DebriefingView::OnShowing() { ResetButton(btnClaim.Get()); }

void DebriefingView::AddHandlers()
{
    _buttons.Add(btnClaim.Get(), [this] { EventClaim.Invoke(); });
    _buttons.Add(btnNoThanks.Get(), [this] { EventNoThanks.Invoke(); });
}

void DebriefingView::ShowClaimButton(bool aVisible) { FadeButton(btnClaim.Get(), aVisible, _tweenClaim); }

void DebriefingView::ShowNoThanksButton(bool aVisible) { FadeButton(btnNoThanks.Get(), aVisible, _tweenNoThanks); }

void DebriefingView::SetRewardValue(int32_t aValue)
{
    _rewardValue = static_cast<float>(std::max(aValue, 0));
    _isAnimate = true;
}

int32_t DebriefingView::RewardValue() const { return static_cast<int32_t>(std::lround(_rewardValue)); }

void DebriefingView::SetLevelValue(int32_t aValue)
{
    _levelValue = aValue;
    if (lblLevel != nullptr)
        lblLevel->SetText("level " + std::to_string(aValue));
}

// The view's own local position is included in the sum, as the walk stops after adding it.
// Rotation and scale are ignored: an icon at (10, 5) in a panel at (100, 0) under a view at the
// origin gives (110, 5).
Engine::Vector3 DebriefingView::GetCoinsIconPosition() const
{
    if (coins == nullptr)
        return {};
    Engine::Vector3 position;
    const Engine::Transform* stop = &transform();
    for (const Engine::Transform* node = &coins->transform(); node != nullptr; node = node->parent()) {
        position += node->localPosition();
        if (node == stop)
            break;
    }
    return position;
}

void DebriefingView::Update()
{
    if (!_isAnimate)
        return;
    // Each frame closes a share of the remaining gap, so the count slows as it nears the target
    // and needs the snap to land. With a fixed step of 0.02 s the share is 0.08: from 0 toward 50
    // the first frame moves 4, the next 3.68.
    _displayRewardValue += (_rewardValue - _displayRewardValue) * (CountSpeed * Engine::Time::fixedDeltaTime());
    if (std::abs(_displayRewardValue - _rewardValue) <= CountSnap) {
        _displayRewardValue = _rewardValue;
        _isAnimate = false;
    }
    if (lblReward == nullptr)
        return;
    std::array<char, 24> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), static_cast<long long>(std::lround(_displayRewardValue))).ptr;
    lblReward->SetText(std::string_view(text.data(), static_cast<size_t>(end - text.data())));
}

} // namespace Brindle
