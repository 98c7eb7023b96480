/*
 * Moves the player's money into an area's price frame by frame and opens the area once the price
 * is covered. Start settles the price and the loaded state. StartDepositeMoney, called directly or
 * through AddDiscount, then fixes the first and last amounts, and Run pays the whole units between
 * them from GameManager's money into `_payedCost`. When the duration is over, Run checks the
 * price, invokes the unlock events and hides the area. Changes to payment, lock and visibility
 * made along the way raise `_needSaveObject`. A missing widget, trigger or offer is skipped.
 */
#include "progression/areas/UnlockableArea.h"

#include "contracts/CacheCore.h"
#include "contracts/SaveKeys.h"
#include "contracts/StoredText.h"
#include "gameplay/core/ConfigManager.h"
#include "gameplay/core/GameManager.h"
#include "platform/audio/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Vibration.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/BoxCollider.h"
#include "progression/areas/IUnlockableForAdvertising.h"
#include "progression/areas/tarnUtils.h"
#include "progression/widgets/UI_UnlockableAreaNGUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

/// A deposit tick sounds once for every this much money paid in.
constexpr int kDepositTickMoney = 10;
/// A paid-off area gives a short, firm rumble where the device can vibrate.
constexpr float UnlockVibrationStrength = 0.6f;
constexpr float UnlockVibrationSeconds = 0.15f; ///< seconds

/// Nearest integer, halves to the even neighbour (the default rounding mode).
int RoundToEven(float aValue) { return static_cast<int>(std::nearbyint(aValue)); }

// The result can be negative: 50000 * 50000 wraps to -1794967296. LoadCost turns down a negative
// product and keeps the price it had.
int32_t MultiplyWrapping(int32_t aLeft, int32_t aRight)
{
    // Prices are 32-bit: an overflowing product wraps instead of being undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(aLeft) * static_cast<uint32_t>(aRight));
}

} // namespace

// `_payedCost` and `_discount` are not described as fields; loaded values reach them through
// SetDepositedMoney and SetDiscount.
void UnlockableArea::Describe(Engine::TypeBuilder<UnlockableArea>& aType)
{
    aType.Field("_id", IdField())
        .Field("_costConfigIndex", &UnlockableArea::_costConfigIndex)
        .Field("_costConfigKey", &UnlockableArea::_costConfigKey)
        .Field("_ui", &UnlockableArea::_ui)
        .Field("_trigger", &UnlockableArea::_trigger)
        .Field("_rewardedUnlockedArea", &UnlockableArea::_rewardedUnlockedArea)
        .Field("_isUnlocked", IsUnlockedField())
        .Field("_isVisible", &UnlockableArea::_isVisible)
        .Field("_unlockCost", &UnlockableArea::_unlockCost)
        .Field("_animationCurve", &UnlockableArea::_animationCurve)
        .Field("_duration", &UnlockableArea::_duration)
        .Field("_eventsOnUnlock", &UnlockableArea::_eventsOnUnlock);
    DescribeUnlockable(aType);
    aType.Method("Show", &UnlockableArea::Show)
        .Method("Hide", &UnlockableArea::Hide)
        .Method("Reset", &UnlockableArea::Reset)
        .Method("OpenFull", &UnlockableArea::OpenFull)
        .Method("AddDiscount", &UnlockableArea::AddDiscount)
        .Method("StartDepositeMoney", &UnlockableArea::StartDepositeMoney)
        .Method("StopDepositeMoney", &UnlockableArea::StopDepositeMoney);
}

// The order matters: the payment check compares against the loaded price, and Unlock puts the
// remaining cost on the label. Saved values must therefore be set before Start runs.
void UnlockableArea::Start()
{
    LoadCost();
    CheckSavedPayment();
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(false);
    if (_isVisible)
        Show(false);
    else
        Hide(false);
}

// With a price of 100 and a deposit of 150, a visible area goes back to 0 and a hidden one is
// capped at 100. The cap leaves nothing to pay, so IsBought still holds for the hidden area.
void UnlockableArea::CheckSavedPayment()
{
    if (_payedCost <= _unlockCost && _discount <= _unlockCost)
        return;
    // The saved records are kept aside before this area's part of them is mended.
    StoredText::KeepAside(SaveKeys::kUnlockableAreas,
                          "area " + gameObject().name() + " holds a deposit of " + std::to_string(_payedCost) + " and a discount of " +
                              std::to_string(_discount) + " for a price of " + std::to_string(_unlockCost));
    if (_isVisible) {
        // Not bought yet: its payment starts afresh rather than opening it for nothing.
        _payedCost = 0;
        _discount = 0;
    } else {
        // Bought already: it stays bought, paid no more than its price.
        _payedCost = std::min(_payedCost, _unlockCost);
        _discount = std::min(_discount, _unlockCost);
    }
    _needSaveObject = true;
}

// Withdraws the area from CacheCore, which was handed a plain pointer to it.
void UnlockableArea::OnDestroy() { RemoveCached(); }

void UnlockableArea::LoadCost()
{
    const ConfigManager* configManager = ConfigManager::Instance();
    if (configManager == nullptr) {
        LogCostNotLoaded(" wasn't loaded: ConfigManager instance not present");
        return;
    }
    // An index outside the table array counts as a missing table rather than a crash.
    const std::vector<CostConfig*>& tables = configManager->CostConfig();
    const CostConfig* table = _costConfigIndex >= 0 && static_cast<size_t>(_costConfigIndex) < tables.size()
                                  ? tables[static_cast<size_t>(_costConfigIndex)]
                                  : nullptr;
    if (table == nullptr) {
        LogCostNotLoaded(" wasn't loaded: CostConfig not present");
        return;
    }
    // A table value of 25 with a Multiplier of 10 gives a price of 250. Zero is accepted as a
    // price; only a negative product is refused.
    const int32_t cost = MultiplyWrapping(tarnUtils::FindStructValuesByKey(*table, _costConfigKey), table->Multiplier);
    if (cost < 0) {
        LogCostNotLoaded(" wasn't loaded: key not found");
        return;
    }
    _unlockCost = cost;
}

void UnlockableArea::LogCostNotLoaded(const char* aReason) const
{
    Engine::LogConsole::LogWarning("Unlock cost for " + gameObject().name() + aReason);
}

// The cast gives null both for an absent component and for one that does not implement the
// interface. The offer's two interfaces are looked up separately, so a component has to implement
// both to work fully.
IUnlockableForAdvertising* UnlockableArea::RewardedUnlockedArea() const noexcept
{
    return dynamic_cast<IUnlockableForAdvertising*>(_rewardedUnlockedArea);
}

bool UnlockableArea::HasRewardedUnlockedArea() const { return dynamic_cast<IAreaAdvertOffer*>(_rewardedUnlockedArea) != nullptr; }

bool UnlockableArea::IsRewardSuccess() const
{
    const auto* offer = dynamic_cast<const IAreaAdvertOffer*>(_rewardedUnlockedArea);
    return offer != nullptr && offer->IsRewardSuccess();
}

void UnlockableArea::SetIsRewardSuccess(bool aIsRewardSuccess)
{
    if (auto* offer = dynamic_cast<IAreaAdvertOffer*>(_rewardedUnlockedArea))
        offer->SetIsRewardSuccess(aIsRewardSuccess);
}

void UnlockableArea::RefreshOffer(bool aIsLocked, bool aUpdateLabel)
{
    auto* offer = dynamic_cast<IAreaAdvertOffer*>(_rewardedUnlockedArea);
    if (offer == nullptr)
        return;
    offer->SetIsLocked(aIsLocked);
    // The offer gets the price without the discount taken off: for a price of 100, a deposit of 30
    // and a discount of 20 it shows 70, while the area's own label shows 50.
    if (aUpdateLabel)
        offer->UpdateOfferLabel(_unlockCost - _payedCost);
}

void UnlockableArea::Unlock(bool)
{
    _isUnlocked = true;
    if (_trigger != nullptr)
        _trigger->SetEnabled(true);
    if (_ui != nullptr)
        _ui->Unlock().UpdateLabel(RemainingCost());
    RefreshOffer(false, true);
    _needSaveObject = true;
}

void UnlockableArea::Lock(bool)
{
    _isUnlocked = false;
    if (_trigger != nullptr)
        _trigger->SetEnabled(false);
    if (_ui != nullptr)
        _ui->Lock();
    RefreshOffer(true, false);
    _needSaveObject = true;
}

void UnlockableArea::Show(bool)
{
    _isVisible = true;
    gameObject().SetActive(true);
    _needSaveObject = true;
}

void UnlockableArea::Hide(bool)
{
    // The flag changes before the object is deactivated, so code that reacts to the deactivation
    // already reads the new state.
    _isVisible = false;
    gameObject().SetActive(false);
    _needSaveObject = true;
}

// Only the deposit is cleared; the discount, the lock state and the label stay as they are.
void UnlockableArea::Reset(bool)
{
    _payedCost = 0;
    _needSaveObject = true;
}

UI_UnlockableAreaNGUI* UnlockableArea::ShowFillBar()
{
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr || gameManager->Money() <= 0 || _ui == nullptr)
        return nullptr;
    return &_ui->ShowFillBar();
}

UI_UnlockableAreaNGUI* UnlockableArea::HideFillBar()
{
    if (_ui == nullptr)
        return nullptr;
    return &_ui->HideFillBar();
}

// For a price of 100 with 30 paid, a discount of 20 and 40 in hand, the amount runs from 50 down
// to 10; with 50 or more in hand it runs to 0. Without a GameManager the money counts as 0 and
// nothing moves. Calling this during a deposit starts again from what is still unpaid, as earlier
// steps are already credited.
void UnlockableArea::StartDepositeMoney()
{
    const GameManager* gameManager = GameManager::Instance();
    const int money = gameManager != nullptr ? gameManager->Money() : 0;
    const int remaining = RemainingCost();
    _startCost = static_cast<float>(remaining);
    // A deposit takes at most what the player holds at its start.
    _endCost = remaining <= money ? 0.0f : static_cast<float>(remaining - money);
    _prevMoney = RoundToEven(_startCost);
    _isStartAnim = true;
    _time = 0.0f;
}

void UnlockableArea::StopDepositeMoney() { _isStartAnim = false; }

void UnlockableArea::Run()
{
    if (!_isStartAnim)
        return;
    // The last frame can push progress slightly past 1, so the curve has to hold its end value
    // there.
    _time += Engine::Time::deltaTime();
    // A zero duration finishes the deposit in its first frame.
    const float progress = _duration > 0.0f ? _time / _duration : 1.0f;
    const float fraction = _animationCurve.Evaluate(progress);
    _displayMoney = (1.0f - fraction) * _startCost + fraction * _endCost;
    const int shown = RoundToEven(_displayMoney);
    if (_ui != nullptr)
        _ui->UpdateLabel(shown);

    // Money moves in whole units, and what leaves the cash is exactly what is credited.
    const int step = _prevMoney - shown;
    _payedCost += step;
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->SetMoney(gameManager->Money() - step);
    // Integer division finds a crossed multiple of ten: 18 to 23 sounds, 21 to 28 does not. A step
    // that crosses several multiples sounds once.
    if (step > 0 && _payedCost / kDepositTickMoney != (_payedCost - step) / kDepositTickMoney)
        Engine::Sound::Play(Engine::SoundId::DepositTick);
    _prevMoney = shown;
    RefreshOffer(false, true);
    _needSaveObject = true;

    if (_time < _duration)
        return;
    // Checked only when the duration is over. If the player's money ran short, the area stays
    // visible with its part payment.
    if (_payedCost + _discount >= _unlockCost) {
        // The events run while the area is still shown; IsBought can become true only after Hide.
        InvokeUnlockEvents();
        Hide(false);
    }
    // Cleared last, so a deposit started by one of the unlock events is dropped too.
    _isStartAnim = false;
}

void UnlockableArea::OpenFull()
{
    InvokeUnlockEvents();
    Hide(false);
    _isStartAnim = false;
}

void UnlockableArea::AddDiscount(int aDiscount)
{
    // The discount is set before the deposit starts, because the deposit begins from
    // RemainingCost. If it covers everything left, the deposit runs from 0 to 0 and opens the area
    // at its end without taking money.
    _discount = aDiscount;
    StartDepositeMoney();
    _needSaveObject = true;
}

// Shared by Run and OpenFull, so a paid area and one opened by an offer give the same sound,
// rumble and events.
void UnlockableArea::InvokeUnlockEvents()
{
    Engine::Sound::Play(Engine::SoundId::Unlock);
    Engine::Vibration::Play(UnlockVibrationStrength, UnlockVibrationSeconds);
    for (const Engine::EventList& events : _eventsOnUnlock)
        events.Invoke();
}

void UnlockableArea::AddCached() { CacheCore::AddCached(this); }

void UnlockableArea::RemoveCached() { CacheCore::RemoveCached(this); }
