#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

class Customer;
class CustomerContainer;
class Item;

/// The queue of a pickup point: `_maxCustomers` customers made once from random
/// templates, standing at places `_lineOffset` apart (in the line's own frame), front first.
/// On each completed order the front customer becomes the buyer and goes to the back of
/// the list; after the hand-over it walks out along `_customerWaypoints` and the others
/// move up, so the buyer comes back to the end of the queue at the next order.
///
/// The customers are children of the line and owned by it; the templates are borrowed.
class CustomerLine : public Engine::Behaviour {
public:
    /// Seconds between two items handed to the buyer, and after the last one.
    static constexpr float HandOverStep = 0.125f;
    static constexpr float HandOverEnd = 0.25f;
    /// How far behind the line new customers appear, in world units.
    static constexpr float SpawnDistance = 10.0f;

    /// Creates the queue and sends each customer to its place. A queue made before is
    /// destroyed first, so the line holds one queue however often it is initialised.
    void Initialize();
    /// Closes aContainer and starts handing its items to the front customer.
    void Process(CustomerContainer& aContainer);
    /// Stops the hand-over, sends every customer empty-handed to the last exit point,
    /// where it deactivates, and returns the goods not yet handed over to the pool.
    void Clear();

    /// Queue place aIndex in world space.
    [[nodiscard]] Engine::Vector3 PlacePosition(int aIndex) const;
    /// Queue order, front first (the last buyer is at the back).
    [[nodiscard]] const std::vector<Customer*>& CurrentCustomers() const noexcept { return _currentCustomers; }
    [[nodiscard]] Customer* CurrentCustomer() const noexcept { return _currentCustomer; }
    /// Goods taken from the counter and not yet given to the buyer.
    [[nodiscard]] const std::vector<Item*>& ContainerItems() const noexcept { return _containerItems; }
    [[nodiscard]] bool IsHandingOver() const noexcept { return _addItemsCoroutine.IsRunning(); }

    static void Describe(Engine::TypeBuilder<CustomerLine>& aType)
    {
        aType.Field("_possibleCustomers", &CustomerLine::_possibleCustomers)
            .Field("_customerWaypoints", &CustomerLine::_customerWaypoints)
            .Field("_maxCustomers", &CustomerLine::_maxCustomers)
            .Field("_lineOffset", &CustomerLine::_lineOffset);
    }

private:
    Engine::Routine AddItems(CustomerContainer* aContainer, Customer* aBuyer);
    void DestroyCustomers();

    std::vector<Engine::GameObject*> _possibleCustomers; ///< customer templates
    std::vector<Engine::Transform*> _customerWaypoints;  ///< the exit path
    std::vector<Customer*> _currentCustomers;
    Customer* _currentCustomer = nullptr;
    int _maxCustomers = 10;
    Engine::Vector3 _lineOffset{0.0f, 0.0f, -1.0f}; ///< step between places, line space
    std::vector<Item*> _containerItems;
    Engine::RoutineHandle _addItemsCoroutine;
};
