#include "wiring/player/PlayerInteractor.h"

#include "framework/core/KilnEngine.h"
#include "gameplay/inventory/IInteractable.h"
#include "gameplay/items/Item.h"
#include "platform/audio/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WorldShape.h"
#include "production/containers/ItemContainer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/FloorButton.h"
#include "production/sales/CustomerContainer.h"
#include "progression/areas/IUnlockableForAdvertising.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/rewarded/RewardedUnlockedArea.h"
#include "progression/widgets/UI_ActionBar.h"
#include "progression/widgets/UI_UnlockableAreaNGUI.h"
#include "progression/widgets/UI_UpgradeStation.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameController.h"

namespace {

// Room for the triggers the player can stand in at once without growing.
constexpr size_t ExpectedTriggers = 16;

// Looked up on each change rather than kept from creation: the Menu and its controllers
// may be replaced with the Kiln root while the stage lives, and a kept pointer would dangle.
Brindle::InGameController* InGameDisplay()
{
    return Brindle::Menu::Find<Brindle::InGameController>();
}

} // namespace

void PlayerInteractor::Enable() { _isEnabled = true; }

void PlayerInteractor::Disable()
{
    _isEnabled = false;
    if (UI_ActionBar* bar = ActionBar())
        bar->Hide();
    _isInteracting = false;
    _exchangeTrigger = {};
}

Item* PlayerInteractor::AddToInventory(Item& aItem)
{
    ShowDropButton(true);
    Item* added = Interactor::AddToInventory(aItem);
    if (added != nullptr)
        Engine::Sound::Play(Engine::SoundId::Pickup);
    return added;
}

Item* PlayerInteractor::RemoveFromInventory(ItemType aType, bool aIsPlacedInPool, int aStage)
{
    Item* removed = Interactor::RemoveFromInventory(aType, aIsPlacedInPool, aStage);
    if (removed != nullptr)
        Engine::Sound::Play(Engine::SoundId::Place);
    if (!IsCarryingAnything())
        ShowDropButton(false);
    return removed;
}

void PlayerInteractor::ClearInventory()
{
    Interactor::ClearInventory();
    ShowDropButton(false);
}

void PlayerInteractor::Awake()
{
    _collider = GetComponent<Engine::Collider>();
    _triggers.reserve(ExpectedTriggers);
}

// An inactive interactor hears no exits, so it forgets where it stood; the physics world
// reports the overlaps again as enters once it is back.
void PlayerInteractor::OnDisable()
{
    CancelExchange();
    _triggers.clear();
}

void PlayerInteractor::OnDestroy() { CancelExchange(); }

void PlayerInteractor::FixedUpdate()
{
    // A trigger that no collider of the player reported in the last step is no longer
    // touched, even if its exit was lost (a report the body's own test and the physics
    // world's disagreed on by a hair).
    for (int i = static_cast<int>(_triggers.size()) - 1; i >= 0; --i)
        if (_triggers[static_cast<size_t>(i)].lastSeen < _step)
            Leave(i);
    ++_step;
}

void PlayerInteractor::OnTriggerEnter(Engine::Collider& aOther) { Track(aOther); }

void PlayerInteractor::OnTriggerStay(Engine::Collider& aOther) { Track(aOther); }

void PlayerInteractor::OnTriggerExit(Engine::Collider& aOther)
{
    const int index = IndexOf(aOther);
    if (index < 0)
        return;
    // Another collider of the player (a carried item, the magnet) left; the body is still in.
    if (aOther.IsSimulated() && BodyTouches(aOther))
        return;
    Leave(index);
}

void PlayerInteractor::Describe(Engine::TypeBuilder<PlayerInteractor>& aType)
{
    aType.Field("_interactionDelay", &PlayerInteractor::_interactionDelay)
        .Field("_unlockDelay", &PlayerInteractor::_unlockDelay)
        .Method("Enable", &PlayerInteractor::Enable)
        .Method("Disable", &PlayerInteractor::Disable)
        .Method("ClearInventory", &PlayerInteractor::ClearInventory);
}

// --- Membership ---------------------------------------------------------------------------

void PlayerInteractor::Track(Engine::Collider& aOther)
{
    if (IsOwn(aOther))
        return;
    const int index = IndexOf(aOther);
    const bool touches = aOther.IsSimulated() && BodyTouches(aOther);
    if (index < 0) {
        if (!touches)
            return;
        _triggers.push_back({Engine::Handle<Engine::Collider>(&aOther), aOther.gameObject().GetComponent<IInteractable>(), _step, _step});
        if (_isEnabled)
            Enter(aOther.gameObject());
        return;
    }
    if (!touches) {
        Leave(index);
        return;
    }
    Presence& presence = _triggers[static_cast<size_t>(index)];
    presence.lastSeen = _step;
    if (presence.lastStay == _step)
        return; // one stay per step, however many of the player's colliders report it
    presence.lastStay = _step;
    if (_isEnabled)
        Stay(presence);
}

bool PlayerInteractor::IsOwn(const Engine::Collider& aOther) const { return aOther.transform().IsChildOf(transform()); }

bool PlayerInteractor::BodyTouches(const Engine::Collider& aOther) const
{
    if (_collider == nullptr)
        return true;
    return Engine::ShapesOverlap(_collider->WorldPose(), aOther.WorldPose());
}

int PlayerInteractor::IndexOf(const Engine::Collider& aOther) const
{
    for (size_t i = 0; i < _triggers.size(); ++i)
        if (_triggers[i].collider.Get() == &aOther)
            return static_cast<int>(i);
    return -1;
}

void PlayerInteractor::Leave(int aIndex)
{
    const Presence presence = _triggers[static_cast<size_t>(aIndex)];
    _triggers.erase(_triggers.begin() + aIndex);
    if (presence.interactable != nullptr && _exchangeTrigger == presence.collider)
        CancelExchange();
    Engine::Collider* collider = presence.collider.Get();
    if (_isEnabled && collider != nullptr)
        Exit(collider->gameObject());
}

// --- Rules ----------------------------------------------------------------------------------

void PlayerInteractor::Enter(Engine::GameObject& aObject)
{
    EnterPayPoint(aObject);
    EnterAdvertOffer(aObject);
    PressFloorButton(aObject);
    if (auto* station = aObject.GetComponent<UI_UpgradeStation>())
        station->Show();
}

void PlayerInteractor::Stay(const Presence& aPresence)
{
    if (aPresence.interactable == nullptr)
        return;
    if (!IsExchangePossible(*aPresence.interactable)) {
        // Only this object's own fill is dropped: a refusal here must not cancel the
        // exchange another object in reach is timing.
        if (!_isInteracting || _exchangeTrigger == aPresence.collider)
            CancelExchange();
        return;
    }
    if (_isInteracting)
        return;
    StartExchange(aPresence);
}

void PlayerInteractor::Exit(Engine::GameObject& aObject)
{
    ExitPayPoint(aObject);
    ExitAdvertOffer(aObject);
    ReleaseFloorButton(aObject);
    if (auto* station = aObject.GetComponent<UI_UpgradeStation>())
        station->Hide();
}

// --- Exchange timer ---------------------------------------------------------------------------

bool PlayerInteractor::IsExchangePossible(IInteractable& aInteractable) const
{
    if (dynamic_cast<ItemContainer*>(&aInteractable) != nullptr)
        return CanTakeFromItemContainer();
    // The trash box takes anything.
    return CanExchangeWithConveyorContainer(aInteractable) && CanHandToCustomerContainer(aInteractable);
}

void PlayerInteractor::StartExchange(const Presence& aPresence)
{
    UI_ActionBar* bar = ActionBar();
    if (bar == nullptr) {
        if (!_hasReportedMissingBar)
            Engine::LogConsole::LogError("PlayerInteractor: there is no UI_ActionBar to time the exchange with " +
                                         aPresence.collider->gameObject().name());
        _hasReportedMissingBar = true;
        return;
    }
    _isInteracting = true;
    _exchangeTrigger = aPresence.collider;
    bar->Fill(_interactionDelay, [this] { CompleteExchange(); });
}

void PlayerInteractor::CompleteExchange()
{
    Engine::Collider* trigger = _exchangeTrigger.Get();
    _isInteracting = false;
    _exchangeTrigger = {};
    if (trigger == nullptr || !_isEnabled)
        return;
    // Looked up again: the partner may have changed in the second the fill took.
    if (auto* interactable = trigger->gameObject().GetComponent<IInteractable>())
        interactable->Interact(*this);
}

void PlayerInteractor::CancelExchange()
{
    const bool wasInteracting = _isInteracting;
    _isInteracting = false;
    _exchangeTrigger = {};
    if (!wasInteracting)
        return;
    if (UI_ActionBar* bar = ActionBar())
        bar->Hide();
}

UI_ActionBar* PlayerInteractor::ActionBar() const { return UI_ActionBar::Instance(); }

// --- Preconditions --------------------------------------------------------------------------

bool PlayerInteractor::CanTakeFromItemContainer() const { return CheckInventoryAvailability(); }

bool PlayerInteractor::CanExchangeWithConveyorContainer(IInteractable& aInteractable) const
{
    const auto* tray = dynamic_cast<const ConveyorContainer*>(&aInteractable);
    if (tray == nullptr)
        return true;
    if (tray->ActionType() == ConveyorContainerActionType::Pickup)
        return !tray->CurrentItems().empty() && CheckInventoryAvailability();
    // Only raw goods go onto a line: a product of the tray's type (raised past stage 0) on
    // top of the stack keeps the player from feeding it back.
    const Item* carried = FindItemInInventory(tray->ItemType(), 0);
    return carried != nullptr && carried->CurrentStage() == 0;
}

bool PlayerInteractor::CanHandToCustomerContainer(IInteractable& aInteractable) const
{
    const auto* counter = dynamic_cast<const CustomerContainer*>(&aInteractable);
    if (counter == nullptr)
        return true;
    return FindItemInInventory(counter->ItemType(), 0) != nullptr;
}

// --- Stage objects of later subsystems --------------------------------------------------------
// Each is the one place that connects the player to that kind of object.

void PlayerInteractor::EnterPayPoint(Engine::GameObject& aObject)
{
    auto* area = aObject.GetComponent<UnlockableArea>();
    if (area == nullptr)
        return;
    // No fill bar without money: nothing to deposit.
    UI_UnlockableAreaNGUI* widget = area->ShowFillBar();
    if (widget == nullptr)
        return;
    widget->Fill(
        [handle = Engine::Handle<UnlockableArea>(area)] {
            if (UnlockableArea* filled = handle.Get())
                filled->StartDepositeMoney();
        },
        _unlockDelay);
    widget->PlayEnterAnimation();
}

void PlayerInteractor::ExitPayPoint(Engine::GameObject& aObject)
{
    auto* area = aObject.GetComponent<UnlockableArea>();
    if (area == nullptr)
        return;
    if (UI_UnlockableAreaNGUI* widget = area->HideFillBar())
        widget->PlayExitAnimation();
    area->StopDepositeMoney();
}

void PlayerInteractor::EnterAdvertOffer(Engine::GameObject& aObject)
{
    auto* area = aObject.GetComponent<UnlockableArea>();
    if (IUnlockableForAdvertising* offer = area != nullptr ? area->RewardedUnlockedArea() : nullptr)
        offer->GetUnlockableForAdvertising()->Show();
}

void PlayerInteractor::ExitAdvertOffer(Engine::GameObject& aObject)
{
    auto* area = aObject.GetComponent<UnlockableArea>();
    if (IUnlockableForAdvertising* offer = area != nullptr ? area->RewardedUnlockedArea() : nullptr)
        offer->GetUnlockableForAdvertising()->Hide();
}

void PlayerInteractor::PressFloorButton(Engine::GameObject& aObject)
{
    if (auto* button = aObject.GetComponent<FloorButton>())
        button->Press();
}

void PlayerInteractor::ReleaseFloorButton(Engine::GameObject& aObject)
{
    if (auto* button = aObject.GetComponent<FloorButton>())
        button->Release();
}

void PlayerInteractor::ShowDropButton(bool aShow)
{
    _isDropButtonShown = aShow;
    if (Brindle::InGameController* display = InGameDisplay())
        display->ShowDropButton(aShow);
}
