#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace Engine {

void NavMeshSurface::OnEnable() { World::Current().Service<NavigationWorld>().RequestSceneBuild(); }

void NavMeshSurface::OnDisable()
{
    if (auto* navigation = World::Current().FindService<NavigationWorld>())
        navigation->RequestSceneBuild();
}

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& aType)
{
    // center, size: the ground box in the object's local frame, metres.
    aType.Field("center", &NavMeshSurface::_center).Field("size", &NavMeshSurface::_size);
}

} // namespace Engine
