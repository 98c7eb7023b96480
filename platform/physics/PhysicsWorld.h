#pragma once

#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Layers.h"

#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

/// What a query does with trigger colliders.
enum class QueryTriggerInteraction : uint8_t { Collide, Ignore };

/// The first collider a ray meets.
struct RaycastHit {
    Vector3 point;              ///< world position of the hit
    Vector3 normal;             ///< outward surface normal there
    float distance = 0.0f;      ///< from the ray's origin, world units
    Collider* collider = nullptr; ///< borrowed; valid until the collider is destroyed
};

/// The physics service: simulates rigid bodies, reports triggers and answers queries.
/// One per world, created on first use and stepped by the world's physics phase once per
/// fixed step (`Time::fixedDeltaTime()` seconds): body poses in, simulation, poses out,
/// then trigger callbacks (see `Collider`). The same inputs give the same results.
/// A steady scene allocates nothing per step.
class PhysicsWorld final : public WorldService {
public:
    explicit PhysicsWorld(World& aWorld);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current world's physics, created on first use. Asserts that a world exists.
    [[nodiscard]] static PhysicsWorld& Current();
    /// The current world's physics if it was created, else nullptr.
    [[nodiscard]] static PhysicsWorld* Find() noexcept;

    /// Metres per second squared; default (0, -9.81, 0).
    [[nodiscard]] Vector3 gravity() const noexcept { return _gravity; }
    void SetGravity(Vector3 aGravity);
    /// Seconds a body must stay below its sleep threshold before it sleeps; default 1.
    [[nodiscard]] float sleepDelay() const noexcept;
    void SetSleepDelay(float aSeconds);

    /// Whether bodies and triggers on layers aA and aB meet (both 0..31; default: all do).
    /// Triggers and queries follow a change at once; resting solid contacts from the next
    /// time the pair comes into reach.
    void IgnoreLayerCollision(int aA, int aB, bool aIgnore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int aA, int aB) const;
    [[nodiscard]] bool LayersCollide(int aA, int aB) const noexcept;

    /// The nearest collider hit by the ray within aMaxDistance (aDirection need not be
    /// unit length; a zero direction hits nothing) whose object's layer is in aMask.
    bool Raycast(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance, RaycastHit& aHit, LayerMask aMask = AllLayers,
                 QueryTriggerInteraction aTriggers = QueryTriggerInteraction::Collide);
    /// Fills aResults (cleared first) with the colliders overlapping the sphere, in a
    /// stable order; returns their number. Allocates only beyond aResults' capacity.
    int OverlapSphere(Vector3 aCenter, float aRadius, std::vector<Collider*>& aResults, LayerMask aMask = AllLayers,
                      QueryTriggerInteraction aTriggers = QueryTriggerInteraction::Collide);

    /// One physics step of aDeltaTime seconds; the world's physics phase calls it.
    void Simulate(float aDeltaTime);

    /// Colliders taking part in the simulation now.
    [[nodiscard]] int SimulatedColliderCount() const noexcept;
    /// Trigger overlaps running after the last step.
    [[nodiscard]] int OverlapCount() const noexcept;

    // Used by the components.
    void AddBody(Rigidbody& aBody);
    void RemoveBody(Rigidbody& aBody);
    void AddCollider(Collider& aCollider);
    /// aQueueExits false drops the collider's overlaps silently (its destructor).
    void RemoveCollider(Collider& aCollider, bool aQueueExits = true);
    void DeliverExitsOf(Collider& aCollider);
    [[nodiscard]] bool IsBodySleeping(const Rigidbody& aBody) const;
    void SleepBody(Rigidbody& aBody);
    void WakeBody(Rigidbody& aBody);
    void InvalidateAttachments() noexcept;

private:
    struct Backend;

    World& _world;
    int _hookId = 0;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    uint32_t _layerCollisions[32];
    std::unique_ptr<Backend> _backend;
};

} // namespace Engine
