#pragma once

namespace Engine {

class TypeRegistry;

/// Registers Rigidbody, Collider, BoxCollider and SphereCollider with their editor
/// fields. Behaviour should be registered first so Collider gets it as its base.
void RegisterPhysicsTypes(TypeRegistry& aRegistry);

} // namespace Engine
