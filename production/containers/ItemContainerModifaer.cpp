/*
 * Closes an item container after each harvest and reopens it once a timer runs out. The
 * container's Interact calls ModifyInteraction, which starts the growth visuals and the countdown;
 * Run lowers the countdown and finally calls EnableInteracting.
 */
#include "production/containers/ItemContainerModifaer.h"

#include "contracts/CacheCore.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "production/containers/ItemContainer.h"

void ItemContainerModifaer::AddCached() { CacheCore::AddCached(this); }

void ItemContainerModifaer::RemoveCached() { CacheCore::RemoveCached(this); }

void ItemContainerModifaer::Awake()
{
    // Gathered when the source wakes (not before its first frame) so a harvest in the
    // physics step ahead of that frame finds everything in place.
    for (Engine::GameObject* item : _items) {
        if (item == nullptr)
            continue;
        if (auto* growing = item->GetComponent<IGrowing>())
            _growingsList.push_back(growing);
        else
            Engine::LogConsole::LogError("ItemContainerModifaer " + gameObject().name() + ": " + item->name() + " has no growing component");
    }
    _collider = GetComponentInParent<Engine::Collider>();
    // The growth animation gets the same length as the regrowth, so both end at about the same
    // time; visuals without a growth animation ignore the value.
    for (IGrowing* growing : _growingsList)
        growing->SetGrowindDurationTime(_delayTime);
    _container = GetComponentInParent<ItemContainer>();
    _growing = _mainGrowingObject != nullptr ? _mainGrowingObject->GetComponent<IGrowing>() : nullptr;
    _currentTime = _delayTime;
}

// Leaves the cache so that it keeps no pointer to a destroyed object.
void ItemContainerModifaer::OnDestroy() { RemoveCached(); }

bool ItemContainerModifaer::ModifyInteraction(Interactor& aInteractor, ItemContainer& aItemContainer)
{
    DisableInteracting();
    if (_growing != nullptr)
        _growing->Show(false);
    _isInteracting = true;
    _currentTime = _delayTime;
    for (IGrowing* growing : _growingsList)
        growing->Growing();
    aItemContainer.SetIsInteracting(true);
    // The source is already closed here, so the regrowth runs whether or not the carrier takes the
    // item.
    return aItemContainer.AddItemToInventory(aItemContainer.CreateItem(), aInteractor);
}

void ItemContainerModifaer::Run()
{
    if (!_isInteracting)
        return;
    _currentTime -= Engine::Time::deltaTime();
    // Zero still counts as waiting: with a delay of 2 and frames of 0.5 seconds, the fourth frame
    // reaches 0 and the fifth reopens the source.
    if (_currentTime >= 0.0f)
        return;
    _isInteracting = false;
    _currentTime = _delayTime;
    EnableInteracting();
}

void ItemContainerModifaer::EnableInteracting()
{
    // The container's flag is cleared before the trigger goes on, so a carrier met by the trigger
    // is not refused.
    if (_container != nullptr)
        _container->SetIsInteracting(false);
    if (_collider != nullptr)
        _collider->SetEnabled(true);
    // By now the source is open again; only the visual is skipped.
    if (_growing == nullptr) {
        Engine::LogConsole::LogError("Growing is null " + gameObject().name());
        return;
    }
    _growing->Show(true);
}

void ItemContainerModifaer::DisableInteracting()
{
    // This flag also lets Run count down, so a call from an event list leads to a reopening too.
    _isInteracting = true;
    if (_collider != nullptr)
        _collider->SetEnabled(false);
}
