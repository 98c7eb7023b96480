#pragma once

#include "contracts/IStoredUnlockableArea.h"
#include "contracts/IUnlockable.h"
#include "contracts/LoopInterfaces.h"
#include "contracts/SavedUnlockable.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {
class BoxCollider;
}
class IAreaAdvertOffer;
class IUnlockableForAdvertising;
class UI_UnlockableAreaNGUI;

/// A pay point of the stage: a floor trigger with a price tag. While the player stands in
/// it after the fill, a deposit swallows the player's money along `_animationCurve` over
/// `_duration` seconds, in whole units, crediting exactly what it takes. When the money
/// deposited plus any advert discount covers the price, the unlock events run in order and
/// the area hides itself. Money paid in part stays paid (and is saved).
///
/// States: hidden (object inactive) / visible and locked (trigger off, lock shown) /
/// visible and unlocked (payable) / depositing. Saved: ID, IsUnlocked, IsVisible,
/// DepositedMoney, Discount; a running deposit is not saved. Unlocked: the area accepts money.
class UnlockableArea : public Engine::Behaviour,
                       public IUnlockable,
                       public IUpdateRun,
                       public SavedUnlockable,
                       public IStoredUnlockableArea {
public:
    /// Reads the price from its cost table, then applies the (loaded) locked and visible states.
    void Start() override;
    void OnDestroy() override;

    /// Trigger on, widget in its unlocked look with the price still to pay, offer unlocked.
    /// Always marks the area for saving (aSaveData is ignored).
    void Unlock(bool aSaveData) override;
    /// Trigger off, widget in its locked look, offer locked. Always marks for saving.
    void Lock(bool aSaveData) override;
    /// Activates or deactivates the area's object and marks for saving (aSaveData is ignored).
    void Show(bool aSaveData);
    void Hide(bool aSaveData);
    /// Forgets the money deposited so far.
    void Reset(bool aSaveData);

    /// Shows the widget's empty fill ring and returns the widget when the player holds money
    /// (above 0); otherwise returns null and leaves the widget alone.
    UI_UnlockableAreaNGUI* ShowFillBar();
    /// Hides the fill ring (dropping a running fill) and returns the widget (null without one).
    UI_UnlockableAreaNGUI* HideFillBar();
    /// Begins a deposit of the price still to pay, taking at most the money held now.
    void StartDepositeMoney();
    /// Halts a running deposit; what was credited stays credited.
    void StopDepositeMoney();
    /// Runs the unlock events and hides at once (the money deposited is left as it is).
    void OpenFull();
    /// Sets the discount (replacing an earlier one) and starts a deposit of the rest at once.
    void AddDiscount(int aDiscount);

    /// One frame of a running deposit.
    void Run() override;
    void AddCached() override;
    void RemoveCached() override;

    /// The area's object is shown.
    [[nodiscard]] bool IsVisible() const noexcept override { return _isVisible; }
    void SetIsVisible(bool aIsVisible) noexcept override { _isVisible = aIsVisible; }
    /// Money deposited so far.
    [[nodiscard]] int DepositedMoney() const noexcept override { return _payedCost; }
    void SetDepositedMoney(int aMoney) noexcept override { _payedCost = aMoney; }
    /// Price reduction granted by an advert.
    [[nodiscard]] int Discount() const noexcept override { return _discount; }
    void SetDiscount(int aDiscount) noexcept override { _discount = aDiscount; }
    /// Whether the area has an advert offer, and the offer's granted-reward flag (saved with
    /// the area; false and ignored without an offer).
    [[nodiscard]] bool HasRewardedUnlockedArea() const override;
    [[nodiscard]] bool IsRewardSuccess() const override;
    void SetIsRewardSuccess(bool aIsRewardSuccess) override;
    /// The full price minus the money deposited (the discount is not taken off).
    [[nodiscard]] int Cost() const noexcept { return _unlockCost - _payedCost; }
    /// Replaces the full price.
    void SetCost(int aCost) noexcept { _unlockCost = aCost; }
    /// The full price.
    [[nodiscard]] int UnlockCost() const noexcept { return _unlockCost; }
    /// The price still to pay: full price minus deposits minus discount.
    [[nodiscard]] int RemainingCost() const noexcept { return _unlockCost - _payedCost - _discount; }
    /// True once the area has hidden itself after its events ran: its price covered, or
    /// its advert offer's reward granted (an area opened in full keeps its price unpaid).
    [[nodiscard]] bool IsBought() const { return !_isVisible && (RemainingCost() <= 0 || IsRewardSuccess()); }
    /// True while a deposit runs.
    [[nodiscard]] bool IsDepositing() const noexcept { return _isStartAnim; }

    /// The area's advert offer, or null when it has none.
    /// Valid from the moment the scene is built (the save load reads it before Start).
    [[nodiscard]] IUnlockableForAdvertising* RewardedUnlockedArea() const noexcept;
    /// Sets the offer component (it implements IUnlockableForAdvertising and IAreaAdvertOffer).
    void SetRewardedUnlockedArea(Engine::Behaviour* aOffer) noexcept { _rewardedUnlockedArea = aOffer; }
    [[nodiscard]] UI_UnlockableAreaNGUI* Widget() const noexcept { return _ui; }

    static void Describe(Engine::TypeBuilder<UnlockableArea>& aType);

private:
    /// Price from ConfigManager's table; keeps the editor price with a warning when it can't.
    void LoadCost();
    /// A loaded deposit or discount above the price is damage: the saved areas are kept
    /// aside (see StoredText) and the area's payment is mended: started afresh while the
    /// area is not bought, capped at the price once it is.
    void CheckSavedPayment();
    void LogCostNotLoaded(const char* aReason) const;
    /// Keeps the advert offer in step: locked or not, and the price its panel shows.
    void RefreshOffer(bool aIsLocked, bool aUpdateLabel);
    void InvokeUnlockEvents();

    int _costConfigIndex = 0;     ///< index of the table in ConfigManager::CostConfig()
    std::string _costConfigKey;   ///< key of the price in that table
    UI_UnlockableAreaNGUI* _ui = nullptr;
    Engine::BoxCollider* _trigger = nullptr;
    Engine::Behaviour* _rewardedUnlockedArea = nullptr; ///< the advert offer; may be absent
    bool _isVisible = true;
    int _unlockCost = 10;                 ///< full price; replaced from the cost table at start
    Engine::AnimationCurve _animationCurve; ///< deposit progress (0..1) over normalised time (0..1)
    float _duration = 3.0f;               ///< seconds of one deposit
    std::vector<Engine::EventList> _eventsOnUnlock; ///< run in order once the price is covered
    float _displayMoney = 0.0f;
    float _startCost = 0.0f;
    int _payedCost = 0;
    int _prevMoney = 0;
    int _discount = 0;
    float _endCost = 0.0f;
    bool _isStartAnim = false;
    float _time = 0.0f;
};
