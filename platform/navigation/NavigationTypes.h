#pragma once

namespace Engine {

class TypeRegistry;

/// Registers NavMeshAgent, NavMeshObstacle and NavMeshSurface with their data fields.
void RegisterNavigationTypes(TypeRegistry& aRegistry);

} // namespace Engine
