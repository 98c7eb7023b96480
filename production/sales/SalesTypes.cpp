/*
 * Makes the sales and animal components known to the type registry, in two functions that keep no
 * state of their own and do not call each other.
 */
#include "production/sales/SalesTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "production/animals/Animal.h"
#include "production/animals/AnimalGrowing.h"
#include "production/animals/Chicken.h"
#include "production/animals/Cow.h"
#include "production/sales/Customer.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/CustomerLine.h"
#include "production/sales/PickupPoint.h"
#include "production/sales/TrashBox.h"
#include "production/sales/TrashBoxAnimation.h"
#include "production/sales/Van.h"

// Each entry ties a C++ type and its Engine::Behaviour base to a name. The name is a plain string,
// so renaming a class does not change it.
void RegisterProductionSalesTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<CustomerContainer, Engine::Behaviour>("CustomerContainer");
    aRegistry.AddComponent<PickupPoint, Engine::Behaviour>("PickupPoint");
    aRegistry.AddComponent<CustomerLine, Engine::Behaviour>("CustomerLine");
    aRegistry.AddComponent<Customer, Engine::Behaviour>("Customer");
    aRegistry.AddComponent<Van, Engine::Behaviour>("Van");
    aRegistry.AddComponent<TrashBoxAnimation, Engine::Behaviour>("TrashBoxAnimation");
    aRegistry.AddComponent<TrashBox, Engine::Behaviour>("TrashBox");
}

// Chicken and Cow are registered with Engine::Behaviour as their base, just like Animal, and not
// with one another.
void RegisterProductionAnimalTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<AnimalGrowing, Engine::Behaviour>("AnimalGrowing");
    aRegistry.AddComponent<Chicken, Engine::Behaviour>("Chicken");
    aRegistry.AddComponent<Cow, Engine::Behaviour>("Cow");
    aRegistry.AddComponent<Animal, Engine::Behaviour>("Animal");
}
