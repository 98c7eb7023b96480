#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the types of items and pools, carriers' piles and interactors, and item
/// sources with their growth visuals (and the money pickup the pools hold) with their
/// editor fields. Safe to call more than once.
void RegisterGameplayItemTypes(Engine::TypeRegistry& aRegistry);
