/*
 * Connects a sales counter with its buyers and switches the whole place on or off. Unlocking
 * activates the object and runs Initialize, which prepares the queue and the van and subscribes to
 * the counter; a completed order then reaches OnContainerFilled. The subscription captures `this`,
 * so OnDestroy has to remove it.
 */
#include "production/sales/PickupPoint.h"

#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/CustomerLine.h"
#include "production/sales/Van.h"

void PickupPoint::Describe(Engine::TypeBuilder<PickupPoint>& aType)
{
    aType.Field("_id", IdField())
        .Field("_isUnlocked", IsUnlockedField())
        .Field("_container", &PickupPoint::_container)
        .Field("_line", &PickupPoint::_line)
        .Field("_van", &PickupPoint::_van)
        .Method("Clear", &PickupPoint::Clear);
    DescribeUnlockable(aType);
}

void PickupPoint::Start()
{
    // The saved state has been applied before the first frame.
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(false);
}

void PickupPoint::OnDestroy()
{
    Unsubscribe();
}

void PickupPoint::Unlock(bool aSaveData)
{
    _isUnlocked = true;
    gameObject().SetActive(true);
    // The mark is only set here, so a call with false keeps a save that is already pending.
    if (aSaveData)
        _needSaveObject = true;
    Initialize();
}

// The subscription stays in place while locked; the Initialize of the next unlock replaces it.
void PickupPoint::Lock(bool aSaveData)
{
    _isUnlocked = false;
    gameObject().SetActive(false);
    if (aSaveData)
        _needSaveObject = true;
}

void PickupPoint::Initialize()
{
    if (_container == nullptr) {
        Engine::LogConsole::LogError("PickupPoint " + gameObject().name() + ": no _container");
        return;
    }
    if (_line != nullptr)
        _line->Initialize();
    if (_van != nullptr)
        _van->Initialize(*_container);
    // A second initialisation must not make a completed order count twice.
    Unsubscribe();
    _subscription = _container->OnContainerFilled.Add([this](CustomerContainer& aContainer) { OnContainerFilled(aContainer); }, this);
    _subscribedContainer = Engine::Handle<CustomerContainer>(_container);
}

// Runs inside the counter's ConvertItemsToMoney, after the sum is taken but before the grid is
// reset and the money is thrown.
void PickupPoint::OnContainerFilled(CustomerContainer& aContainer)
{
    if (_line != nullptr)
        _line->Process(aContainer);
    if (_van != nullptr)
        _van->Process(aContainer);
}

// Works on the counter that was subscribed to, not on `_container`. An id of 0 means no
// subscription, so repeated calls do nothing.
void PickupPoint::Unsubscribe()
{
    if (CustomerContainer* container = _subscribedContainer.Get(); container != nullptr && _subscription != 0)
        container->OnContainerFilled.Remove(_subscription);
    _subscription = 0;
    _subscribedContainer = {};
}

void PickupPoint::Clear()
{
    // Has to come before the sale below: a listening queue would start a hand-over, whereas now
    // the sold items stay listed for the counter's Clear to pool.
    Unsubscribe();
    if (_container == nullptr)
        return;
    _container->Disable();
    _container->ConvertItemsToMoney();
    _container->Clear();
    if (_line != nullptr)
        _line->Clear();
}
