#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the flying coins' view, coin widget and pool record, and gives the coins'
/// controller its slot of the Menu; the shell's types they build on must be registered
/// first. Safe to call more than once.
void RegisterProductionCoinTypes(Engine::TypeRegistry& aRegistry);
