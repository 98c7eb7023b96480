#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers this floor's types once: the game manager and its helpers (the bootstrap, the
/// stage loop's installer, the cost tables' holder), items, pools, piles, interactors, the
/// item-type badge and the touch stick's view. The engine's animation types and the shell's
/// types they build on must be registered first.
void RegisterGameplayTypes(Engine::TypeRegistry& aRegistry);
