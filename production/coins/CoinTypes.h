#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the flying coins' view, coin widget and pool record (and the shell's types
/// they build on), and gives the coins' controller its slot of the Menu. Safe to call more
/// than once.
void RegisterProductionCoinTypes(Engine::TypeRegistry& aRegistry);
