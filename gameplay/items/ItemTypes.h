#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the types of items and pools, carriers' piles, interactors and the item-type
/// badge with their editor fields (interactors refer to the engine's animators). Safe to
/// call more than once.
void RegisterGameplayItemTypes(Engine::TypeRegistry& aRegistry);
