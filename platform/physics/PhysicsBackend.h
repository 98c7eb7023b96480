#pragma once

// Private to the physics folder: the only header that includes Bullet. Never include it
// from a public header.

#include "platform/core/Object.h"
#include "platform/physics/WorldShape.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

namespace PhysicsDetail {

/// What a Bullet collision object's user pointer holds (its user index says which).
enum class OwnerKind : int { StaticCollider = 1, Body = 2 };

/// A collider taking part in the simulation.
struct ColliderRecord {
    Collider* collider = nullptr; ///< null while the slot is free
    Handle<Collider> handle;
    btDbvtNode* leaf = nullptr;   ///< in the query tree
    WorldShape shape;             ///< world pose as of the last sync
    std::unique_ptr<btConvexShape> solidShape;       ///< solid colliders only, in world scale
    std::unique_ptr<btCollisionObject> staticObject; ///< solid colliders without a body
    WorldShape::Kind solidKind = WorldShape::Kind::Box;
    btVector3 solidSize{0, 0, 0}; ///< half extents or (radius, 0, 0) of solidShape
    int body = -1;                ///< slot of the body it belongs to, -1 when static
    bool isTrigger = false;       ///< as applied to the simulation
    bool isInCompound = false;
    /// What `Collider::attachedRigidbody()` answered at the last resolve; it still holds
    /// while the collider's transform is unchanged and no body came or went since (see
    /// `TriggerPairs::AttachedBodyOf`).
    Rigidbody* attachedBody = nullptr;
    bool isAttachedBodyKnown = false; ///< false when the body had no slot (no world at its creation)
    /// Something the trigger pairs depend on changed since the last search (shape, tree box,
    /// trigger switch, body, layer), so its pairs are looked for afresh.
    bool isPairDirty = false;
    int pairLayer = 0; ///< its object's layer as of the last pair search
};

/// A rigid body registered with the world (simulated while its object is active).
struct BodyRecord {
    Rigidbody* body = nullptr; ///< null while the slot is free
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigidBody;
    bool isInWorld = false;
    bool wasActive = false;
    bool isMassDirty = true;
};

/// Lets the dynamics world pair only objects whose layers collide.
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsWorld& aWorld) : _world(aWorld) {}
    bool needBroadphaseCollision(btBroadphaseProxy* aA, btBroadphaseProxy* aB) const override;

private:
    const PhysicsWorld& _world;
};

/// Layer of the scene object behind a Bullet collision object.
[[nodiscard]] int LayerOf(const btCollisionObject& aObject);

[[nodiscard]] inline btVector3 ToBullet(Vector3 aVector) { return {aVector.x, aVector.y, aVector.z}; }
[[nodiscard]] inline Vector3 FromBullet(const btVector3& aVector)
{
    return {static_cast<float>(aVector.x()), static_cast<float>(aVector.y()), static_cast<float>(aVector.z())};
}
[[nodiscard]] inline btQuaternion ToBullet(Quaternion aRotation) { return {aRotation.x, aRotation.y, aRotation.z, aRotation.w}; }
[[nodiscard]] inline Quaternion FromBullet(const btQuaternion& aRotation)
{
    return {static_cast<float>(aRotation.x()), static_cast<float>(aRotation.y()), static_cast<float>(aRotation.z()),
            static_cast<float>(aRotation.w())};
}
/// The pose of a world shape: its centre and its axes as the basis columns.
[[nodiscard]] inline btTransform PoseOf(const WorldShape& aShape)
{
    const Vector3* axes = aShape.axes;
    const btMatrix3x3 basis(axes[0].x, axes[1].x, axes[2].x, axes[0].y, axes[1].y, axes[2].y, axes[0].z, axes[1].z, axes[2].z);
    return btTransform(basis, ToBullet(aShape.center));
}

/// Resizes aList, growing its capacity by doubling: a plain resize from a short list to a
/// long one allocates exactly the new length, so a list that creeps up would allocate often.
template <typename T>
void ResizeGrowing(std::vector<T>& aList, size_t aSize)
{
    if (aSize > aList.capacity())
        aList.reserve(std::max(aSize, aList.capacity() * 2));
    aList.resize(aSize);
}

/// The collider slot a query-tree leaf stands for.
[[nodiscard]] inline int SlotOf(const btDbvtNode* aLeaf) { return static_cast<int>(reinterpret_cast<intptr_t>(aLeaf->data)); }

[[nodiscard]] inline btDbvtVolume VolumeOf(const Bounds& aBounds)
{
    return btDbvtVolume::FromMM(ToBullet(aBounds.min()), ToBullet(aBounds.max()));
}

/// Collects the slots of the tree leaves a box touches.
struct LeafCollector final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit LeafCollector(std::vector<int>& aSlots) : slots(aSlots) {}
    void Process(const btDbvtNode* aLeaf) override { slots.push_back(SlotOf(aLeaf)); }
    std::vector<int>& slots;
};

} // namespace PhysicsDetail
} // namespace Engine
