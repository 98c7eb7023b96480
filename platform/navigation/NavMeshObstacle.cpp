#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

#include <cmath>

namespace Engine {

void NavMeshObstacle::SetCenter(Vector3 aCenter)
{
    _center = aCenter;
    MarkChanged();
}

void NavMeshObstacle::SetSize(Vector3 aSize)
{
    _size = {std::fabs(aSize.x), std::fabs(aSize.y), std::fabs(aSize.z)};
    MarkChanged();
}

void NavMeshObstacle::SetCarving(bool aCarving)
{
    if (_carving == aCarving)
        return;
    _carving = aCarving;
    MarkChanged();
}

void NavMeshObstacle::MarkChanged()
{
    if (_world == nullptr)
        return;
    _isDirty = true;
    _isAdding = false;
}

void NavMeshObstacle::OnEnable()
{
    _world = &World::Current().Service<NavigationWorld>();
    _world->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable()
{
    if (_world == nullptr)
        return;
    _world->RemoveObstacle(*this);
    _world = nullptr;
}

void NavMeshObstacle::Describe(TypeBuilder<NavMeshObstacle>& aType)
{
    // center, size: the box in the object's local frame, metres; carving: cut it out
    // of the navmesh; moveThreshold: metres moved before it is carved again.
    aType.Field("center", &NavMeshObstacle::_center)
        .Field("size", &NavMeshObstacle::_size)
        .Field("carving", &NavMeshObstacle::_carving)
        .Field("moveThreshold", &NavMeshObstacle::_moveThreshold);
}

} // namespace Engine
