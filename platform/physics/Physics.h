/*
 * Forwards static calls to the physics world of the current `World`, looked up afresh on each
 * call, so no pointer goes stale when the world changes. Unlike `PhysicsWorld::Find`, these calls
 * do not test for a current world first.
 */
#pragma once

#include "platform/physics/PhysicsWorld.h"

namespace Engine {

/// Shorthands for the current world's physics (see `PhysicsWorld`).
class Physics {
public:
    [[nodiscard]] static Vector3 gravity() { return PhysicsWorld::Current().gravity(); }
    static void SetGravity(Vector3 aGravity) { PhysicsWorld::Current().SetGravity(aGravity); }
    static void IgnoreLayerCollision(int aA, int aB, bool aIgnore = true)
    {
        PhysicsWorld::Current().IgnoreLayerCollision(aA, aB, aIgnore);
    }
    [[nodiscard]] static bool GetIgnoreLayerCollision(int aA, int aB)
    {
        return PhysicsWorld::Current().GetIgnoreLayerCollision(aA, aB);
    }
    // aHit is written only when a hit is found; an infinite aMaxDistance is cut to 1,000,000.
    static bool Raycast(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance, RaycastHit& aHit, LayerMask aMask = AllLayers,
                        QueryTriggerInteraction aTriggers = QueryTriggerInteraction::Collide)
    {
        return PhysicsWorld::Current().Raycast(aOrigin, aDirection, aMaxDistance, aHit, aMask, aTriggers);
    }
    // Replaces the contents of aResults and returns their number; a negative radius gives 0.
    static int OverlapSphere(Vector3 aCenter, float aRadius, std::vector<Collider*>& aResults, LayerMask aMask = AllLayers,
                             QueryTriggerInteraction aTriggers = QueryTriggerInteraction::Collide)
    {
        return PhysicsWorld::Current().OverlapSphere(aCenter, aRadius, aResults, aMask, aTriggers);
    }
};

} // namespace Engine
