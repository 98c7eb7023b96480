/*
 * Registers the physics components by name, with Collider ahead of BoxCollider and SphereCollider
 * because both give it as their base; Rigidbody names no base and depends on none of the others.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<Rigidbody>("Rigidbody");
    aRegistry.AddComponent<Collider, Behaviour>("Collider");
    aRegistry.AddComponent<BoxCollider, Collider>("BoxCollider");
    aRegistry.AddComponent<SphereCollider, Collider>("SphereCollider");
}

} // namespace Engine
