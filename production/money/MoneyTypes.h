#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the money pickup and its glint. Safe to call more than once.
void RegisterProductionMoneyTypes(Engine::TypeRegistry& aRegistry);
