#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the player's components (and the item and inventory types they build on).
void RegisterGameplayPlayerTypes(Engine::TypeRegistry& aRegistry);
