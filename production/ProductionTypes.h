#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers this floor's types once: beds and pens' trays, money pickups, floating labels
/// and coins, conveyors and lines, sales and animals. The gameplay floor's types and the
/// shell's must be registered first.
void RegisterProductionTypes(Engine::TypeRegistry& aRegistry);
