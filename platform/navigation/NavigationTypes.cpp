/*
 * Makes the agent, obstacle and surface components known to the type registry under fixed names,
 * each with Behaviour as the second type argument of its registration.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void RegisterNavigationTypes(TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<NavMeshAgent, Behaviour>("NavMeshAgent");
    aRegistry.AddComponent<NavMeshObstacle, Behaviour>("NavMeshObstacle");
    aRegistry.AddComponent<NavMeshSurface, Behaviour>("NavMeshSurface");
}

} // namespace Engine
