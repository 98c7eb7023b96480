#pragma once

#include "platform/navigation/NavMeshSource.h"

#include <cstdint>
#include <vector>

namespace Engine {

class World;

/// Gathers the navmesh sources of the loaded stage from its objects.
class NavMeshBuilder {
public:
    /// Appends, over the live scenes in hierarchy order and active objects only:
    /// - one walkable box per enabled `NavMeshSurface` (its own centre and size);
    /// - one obstacle box per enabled, non-trigger `BoxCollider` on a layer of
    ///   aObstacleLayers, except colliders of objects that carry a surface (the floor's
    ///   own collider), an agent or a `NavMeshObstacle` (switched at run time, not
    ///   baked), and colliders with a rigidbody (bodies move).
    static void CollectFromScene(World& aWorld, std::vector<NavMeshSource>& aSources, uint32_t aObstacleLayers = 0xffffffffu);
};

} // namespace Engine
