#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the player's components; the item and inventory types they build on must be
/// registered first.
void RegisterGameplayPlayerTypes(Engine::TypeRegistry& aRegistry);
