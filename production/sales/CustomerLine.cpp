/*
 * Runs a queue of customers that take the goods of completed orders. Process closes the counter,
 * turns the front customer into the buyer and starts the AddItems coroutine, which passes the
 * goods over one at a time, reopens the counter and moves the queue up. `_containerItems` holds
 * what is still to be handed over, so Clear can stop midway and return just that part to the pool.
 */
#include "production/sales/CustomerLine.h"

#include "gameplay/items/Item.h"
#include "platform/core/Random.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Instantiate.h"
#include "production/sales/Customer.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/ReturnToPool.h"

void CustomerLine::Initialize()
{
    DestroyCustomers();
    if (_possibleCustomers.empty()) {
        Engine::LogConsole::LogError("CustomerLine " + gameObject().name() + ": no customer templates in _possibleCustomers");
        return;
    }
    Engine::Transform& line = transform();
    const Engine::Vector3 spawnPosition = line.position() - line.forward() * SpawnDistance;
    _currentCustomers.reserve(static_cast<size_t>(_maxCustomers > 0 ? _maxCustomers : 0));
    for (int index = 0; index < _maxCustomers; ++index) {
        const int pick = Engine::Random::Range(0, static_cast<int>(_possibleCustomers.size()));
        const Engine::GameObject* customerTemplate = _possibleCustomers[static_cast<size_t>(pick)];
        if (customerTemplate == nullptr)
            continue;
        Engine::GameObject& copy = Engine::Instantiate(*customerTemplate, spawnPosition, line.rotation(), &line);
        auto* customer = copy.GetComponent<Customer>();
        if (customer == nullptr) {
            Engine::LogConsole::LogError("CustomerLine " + gameObject().name() + ": template " + customerTemplate->name() + " has no Customer");
            // The copy already exists in the scene at this point and would stay there as a child
            // of the line.
            Engine::GameObject::Destroy(&copy);
            continue;
        }
        // The place comes from the list's length, not from `index`, so skipped templates leave no
        // gap: if index 1 is skipped, the customer of index 2 stands at place 1.
        _currentCustomers.push_back(customer);
        customer->MoveTowardsPosition(PlacePosition(static_cast<int>(_currentCustomers.size()) - 1), true, false);
    }
    _currentCustomer = _currentCustomers.empty() ? nullptr : _currentCustomers.front();
}

void CustomerLine::DestroyCustomers()
{
    for (Customer* customer : _currentCustomers)
        Engine::GameObject::Destroy(&customer->gameObject());
    _currentCustomers.clear();
    _currentCustomer = nullptr;
}

// Place 0 is the line's own position. The offset is rotated but not scaled, so the default (0, 0,
// -1) puts place 3 three units behind the line.
Engine::Vector3 CustomerLine::PlacePosition(int aIndex) const
{
    const Engine::Transform& line = transform();
    return line.position() + (line.rotation() * _lineOffset) * static_cast<float>(aIndex);
}

void CustomerLine::Process(CustomerContainer& aContainer)
{
    aContainer.Disable();
    if (_currentCustomers.empty()) {
        // Nobody to take the goods: they go back to the pool and the counter reopens.
        Engine::LogConsole::LogWarning("CustomerLine " + gameObject().name() + ": an order completed with no customer in the queue");
        aContainer.Clear();
        aContainer.Enable();
        return;
    }
    // The buyer moves to the back of the list at once, though it walks off only after the
    // hand-over: A, B, C becomes B, C, A, and B is the current customer.
    Customer* buyer = _currentCustomers.front();
    _currentCustomers.erase(_currentCustomers.begin());
    _currentCustomers.push_back(buyer);
    _currentCustomer = _currentCustomers.front();
    StopRoutine(_addItemsCoroutine);
    _addItemsCoroutine = StartRoutine(AddItems(&aContainer, buyer));
}

Engine::Routine CustomerLine::AddItems(CustomerContainer* aContainer, Customer* aBuyer)
{
    // Goods leave this list as they are handed over: once on the buyer's stack they belong
    // to it (and may be back in the pool), so the list never names an item it lost.
    aContainer->ReleaseItems(_containerItems);
    while (!_containerItems.empty()) {
        Item* item = _containerItems.front();
        _containerItems.erase(_containerItems.begin());
        aBuyer->AddItem(*item);
        co_await Engine::WaitForSeconds{HandOverStep};
    }
    co_await Engine::WaitForSeconds{HandOverEnd};

    aContainer->Enable();
    aBuyer->MoveInTheEndOfLine(_customerWaypoints);
    // The last entry is the buyer, which is on its way out, so it gets no place here. Writing
    // `index + 1 < size` also avoids wrapping below zero on an empty list.
    for (size_t index = 0; index + 1 < _currentCustomers.size(); ++index)
        _currentCustomers[index]->MoveTowardsPosition(PlacePosition(static_cast<int>(index)), true, false);
}

void CustomerLine::Clear()
{
    // Stopped first, so that the coroutine hands over nothing more while customers and goods are
    // sent away.
    StopRoutine(_addItemsCoroutine);
    const Engine::Transform* exit = _customerWaypoints.empty() ? nullptr : _customerWaypoints.back();
    // The customers stay listed, so a later Initialize still destroys them even though they have
    // left the line's hierarchy.
    for (Customer* customer : _currentCustomers) {
        if (customer->gameObject().activeSelf())
            customer->transform().SetParent(nullptr, true);
        customer->Clear();
        if (exit != nullptr)
            customer->MoveTowardsPosition(exit->position(), false, true);
        else
            customer->gameObject().SetActive(false);
    }
    for (Item* item : _containerItems)
        ReturnToPool(item->gameObject());
    _containerItems.clear();
}
