/*
 * Adds a collider to the current physics world on enable and takes it out on disable or
 * destruction, tolerating a world that is already gone.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

Collider::~Collider()
{
    // A slot still held here is given up without queuing exits, since the collider is going away.
    if (_slot < 0)
        return;
    if (PhysicsWorld* physics = PhysicsWorld::Find())
        physics->RemoveCollider(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable()
{
    if (PhysicsWorld* physics = PhysicsWorld::Find())
        physics->RemoveCollider(*this);
}

void Collider::OnDestroy()
{
    if (PhysicsWorld* physics = PhysicsWorld::Find())
        physics->DeliverExitsOf(*this);
}

void Collider::Describe(TypeBuilder<Collider>& aType) { aType.Field("isTrigger", &Collider::_isTrigger); }

} // namespace Engine
