#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/screens/ScreenPopupView.h"

#include <cstdint>

namespace Engine {
class UILabel;
class UISprite;
} // namespace Engine

namespace Brindle {

class RollerEnlarger;

/// The reward screen after a level: the needle over the multiplier scale, the reward
/// that counts toward its target, and the claim and no-thanks buttons.
class DebriefingView : public ScreenPopupView {
public:
    static constexpr float CountSpeed = 4.0f;   ///< share of the gap closed per second of physics step
    static constexpr float CountSnap = 0.1f;    ///< closer than this, the count lands

    Kiln::Core::Event<> EventClaim;
    Kiln::Core::Event<> EventNoThanks;

    RollerEnlarger* roller = nullptr;              ///< editor
    Engine::UISprite* coins = nullptr;             ///< editor: the coin icon the coins fly from
    Engine::UILabel* lblReward = nullptr;          ///< editor
    Engine::UILabel* lblLevel = nullptr;           ///< editor
    Engine::Handle<UIButtonTrigger> btnClaim;     ///< editor
    Engine::Handle<UIButtonTrigger> btnNoThanks;  ///< editor

    void ShowClaimButton(bool aVisible);
    void ShowNoThanksButton(bool aVisible);
    /// The count's target (at least 0); the shown value counts toward it every frame.
    void SetRewardValue(int32_t aValue);
    [[nodiscard]] int32_t RewardValue() const;
    [[nodiscard]] float DisplayRewardValue() const noexcept { return _displayRewardValue; }
    [[nodiscard]] bool IsCounting() const noexcept { return _isAnimate; }
    /// Shows "level {n}".
    void SetLevelValue(int32_t aValue);
    /// The coin icon's place in the view: its local position plus its ancestors' up to the view.
    [[nodiscard]] Engine::Vector3 GetCoinsIconPosition() const;

    void Update() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<DebriefingView>& aType);

protected:
    [[nodiscard]] Timings PopupTimings() const override { return {0.75f, 0.5f, 0.25f}; }
    void AddHandlers() override;
    void OnShowing() override;

private:
    Engine::Tween _tweenNoThanks;
    Engine::Tween _tweenClaim;
    float _rewardValue = 0.0f;
    float _displayRewardValue = 0.0f;
    bool _isAnimate = false;
    int32_t _levelValue = 0;
};

} // namespace Brindle
