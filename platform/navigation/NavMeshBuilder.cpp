/*
 * Turns the live scenes of a world into a flat list of boxes for the navmesh build.
 * CollectFromScene walks each scene root by root, lets IsBakedObstacle pick the colliders that
 * stand still, and has SourceOf pair each box with its object's world matrix. Results are
 * appended, so whatever the caller's list already holds stays in front.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"

namespace Engine {
namespace {

NavMeshSource SourceOf(const Component& aComponent, Vector3 aCenter, Vector3 aSize, NavMeshSourceKind aKind)
{
    NavMeshSource source;
    source.localToWorld = aComponent.transform().localToWorldMatrix();
    source.center = aCenter;
    source.size = aSize;
    source.kind = aKind;
    return source;
}

bool IsBakedObstacle(const BoxCollider& aCollider, uint32_t aLayers)
{
    if (!aCollider.isActiveAndEnabled() || aCollider.isTrigger() || aCollider.attachedRigidbody() != nullptr)
        return false;
    const GameObject& object = aCollider.gameObject();
    // Layer n is bit n of the mask: layer 3 tests bit 8, so a mask of 0xfffffff7 leaves that layer
    // out. The shift needs a layer from 0 to 31.
    if ((aLayers & (1u << object.layer())) == 0)
        return false;
    return object.GetComponent<NavMeshSurface>() == nullptr && object.GetComponent<NavMeshAgent>() == nullptr &&
           object.GetComponent<NavMeshObstacle>() == nullptr;
}

} // namespace

void NavMeshBuilder::CollectFromScene(World& aWorld, std::vector<NavMeshSource>& aSources, uint32_t aObstacleLayers)
{
    std::vector<NavMeshSurface*> surfaces;
    std::vector<BoxCollider*> colliders;
    for (const auto& scene : aWorld.Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i) {
            surfaces.clear();
            colliders.clear();
            scene->GetRoot(i).GetComponentsInChildren(surfaces);
            scene->GetRoot(i).GetComponentsInChildren(colliders);
            // Surfaces of a root come before its colliders. The order matters beyond this loop,
            // because NavMeshCache::KeyOf hashes the sources in sequence and a different order
            // gives a different key.
            for (const NavMeshSurface* surface : surfaces)
                if (surface->isActiveAndEnabled())
                    aSources.push_back(SourceOf(*surface, surface->center(), surface->size(), NavMeshSourceKind::WalkableSurface));
            for (const BoxCollider* collider : colliders)
                if (IsBakedObstacle(*collider, aObstacleLayers))
                    aSources.push_back(SourceOf(*collider, collider->center(), collider->size(), NavMeshSourceKind::Obstacle));
        }
    }
}

} // namespace Engine
