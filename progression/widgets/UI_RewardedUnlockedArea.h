#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "progression/rewarded/IRewardHelper.h"

#include <string>

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
} // namespace Engine

/// The panel of an area's advert offer: a button with the saving it brings. The panel is
/// screen UI (a copy of `_panelTemplate` under the UI root, made at start) that sits at
/// the bottom centre, above whatever covers the screen's bottom edge (the banner), while
/// the player stands in the area. Operations return the panel.
class UI_RewardedUnlockedArea : public Engine::Behaviour {
public:
    /// Seconds of the pop on show: up to 1.05, down to 0.95, back to 1, each this long.
    static constexpr float kPopSeconds = 0.2f;
    /// UI units between the panel's centre and the safe bottom edge.
    static constexpr float kBottomMargin = 190.0f;

    void Start() override;
    /// Keeps a shown panel above the safe bottom edge (a banner may come or go).
    void LateUpdate() override;
    void OnDestroy() override;

    UI_RewardedUnlockedArea& Show();
    /// Hides the panel and drops the button's click callbacks.
    UI_RewardedUnlockedArea& Hide();
    /// Stops the pop and sets the panel's visibility.
    void Hide(bool aHide);
    /// Adds a click callback that presses the button (RewardButtonOnClick) and then runs aCallback.
    UI_RewardedUnlockedArea& InitRewardButtonCallback(IRewardHelper::Callback aCallback);
    /// The label reads "-" and the saving of a 70 per cent discount on aValue.
    UI_RewardedUnlockedArea& UpdateLabel(int aValue);
    /// The button's press: down to 0.9 and back to 1 (cubic ease-out), then aCallback.
    void RewardButtonOnClick(IRewardHelper::Callback aCallback);

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] Engine::UIButton* RewardButton() const noexcept;
    [[nodiscard]] Engine::UILabel* DiscountPrice() const noexcept;

    static void Describe(Engine::TypeBuilder<UI_RewardedUnlockedArea>& aType);

private:
    void CreatePanel();
    void PlacePanel();

    Engine::Handle<Engine::GameObject> _uiRewardedUnlockedArea;
    Engine::Handle<Engine::UIButton> _rewardButton;
    Engine::Handle<Engine::UILabel> _discountPrice; ///< may be absent
    Engine::Tween _blobTween;
    Engine::Tween _onClic;
    std::string _panelTemplate = "UI/RewardedOffer/RewardedOffer";
    std::string _labelText = "-0";
};
