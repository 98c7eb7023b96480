#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the money pickup and the floating labels it raises (with the types they
/// build on). Safe to call more than once.
void RegisterProductionMoneyTypes(Engine::TypeRegistry& aRegistry);
