/*
 * Computes a blast's push on one body and a strength figure for a collision, both from the bodies'
 * current state. Only the push changes a body, through AddForce.
 */
#include "framework/utils/KilnPhysic.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Kiln::Utils {

void KilnPhysic::AddExplosionForce(Engine::Rigidbody& aBody, Engine::Vector2 aPosition, float aForce, float aRadius)
{
    // Also keeps a zero radius out of the division below.
    if (aRadius <= 0.0f)
        return;
    const Engine::Vector3 position = aBody.transform().position();
    const Engine::Vector2 offset = Engine::Vector2(position.x, position.y) - aPosition;
    // At distance 1 with radius 4 the falloff is 0.75, so aForce 100 pushes with 75.
    const float falloff = std::max(0.0f, 1.0f - offset.magnitude() / aRadius);
    if (falloff <= 0.0f)
        return;
    const Engine::Vector2 force = offset.normalized() * (aForce * falloff);
    aBody.AddForce({force.x, force.y, 0.0f});
}

float KilnPhysic::GetCollisionForce(const Engine::Rigidbody& aBody, const Engine::Collider& aCollider)
{
    Engine::Vector3 velocity = aBody.velocity();
    float otherMass = 1.0f;
    if (const Engine::Rigidbody* other = aCollider.attachedRigidbody()) {
        velocity = velocity - other->velocity();
        otherMass = other->mass();
    }
    return std::fabs(otherMass * aBody.mass() * std::fabs(velocity.x) * std::fabs(velocity.y));
}

} // namespace Kiln::Utils
