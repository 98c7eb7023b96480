#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the sales types — counters, pickup points, customer queues and customers,
/// vans, trash boxes and their bounce — with their editor fields. Safe to call more than once.
void RegisterProductionSalesTypes(Engine::TypeRegistry& aRegistry);

/// Registers the animal pens' types: the pen, the species and the eating animation.
/// The pens' trays are conveyor trays, registered with the conveyors. Safe to call more than once.
void RegisterProductionAnimalTypes(Engine::TypeRegistry& aRegistry);
