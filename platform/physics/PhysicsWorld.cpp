/*
 * Runs the physics step and the spatial queries by keeping a Bullet world in line with the
 * engine's transforms and components. Each step copies poses, settings and pending requests into
 * Bullet, advances it once, writes poses and velocities back, then finds and delivers trigger
 * events. Components refer to their records by slot, an index that is recycled after removal and
 * is -1 while unregistered. Solid shapes live in Bullet's world; all simulated colliders, triggers
 * included, also have a leaf in a separate tree for queries and triggers. Bodies are synchronised
 * before colliders, whose place in a compound is measured from the body.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerPairs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine {

using namespace PhysicsDetail;

namespace {

/// A free slot of a record table: a recycled one, else a new one at the end.
template <typename Record>
int AcquireSlot(std::vector<Record>& aRecords, std::vector<int>& aFreeSlots)
{
    if (!aFreeSlots.empty()) {
        const int slot = aFreeSlots.back();
        aFreeSlots.pop_back();
        return slot;
    }
    // Growth can move the whole table, so a reference to a record must not be held across this
    // call; slots stay valid because they are indices.
    aRecords.emplace_back();
    return static_cast<int>(aRecords.size()) - 1;
}

/// Query-tree boxes are grown by this much so small moves do not restructure the tree.
constexpr btScalar TreeMargin = 0.05f;
/// A swept move stops this far before what it meets.
constexpr btScalar MoveSkin = 0.005f;
/// Swept moves slide along at most this many surfaces per step.
constexpr int MoveIterations = 3;
/// Longest ray a query follows (rays given as infinite).
constexpr float LongestRay = 1.0e6f;

/// Wakes the dynamic bodies whose broadphase boxes a region touches.
struct WakeCollector final : btBroadphaseAabbCallback {
    // Static colliders are plain collision objects, so upcast gives null for them and only rigid
    // bodies are considered. Activating a body also restarts the time it must stay slow before it
    // may sleep.
    bool process(const btBroadphaseProxy* aProxy) override
    {
        auto* object = static_cast<btCollisionObject*>(aProxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object); body != nullptr && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

/// The nearest static or kinematic obstacle a moving body's shape meets, ignoring
/// surfaces it moves along or away from.
struct MoveSweep final : btCollisionWorld::ConvexResultCallback {
    MoveSweep(const btCollisionObject& aSelf, const btVector3& aDirection, int aLayer, const PhysicsWorld& aWorld)
        : self(aSelf), direction(aDirection), layer(aLayer), world(aWorld)
    {
    }
    // Replaces Bullet's group and mask test. Dynamic bodies are no obstacle here and are left to
    // the solver; objects without contact response and layers that ignore each other do not block
    // either.
    bool needsCollision(btBroadphaseProxy* aProxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(aProxy->m_clientObject);
        if (object == &self || !object->isStaticOrKinematicObject() || !object->hasContactResponse())
            return false;
        return world.LayersCollide(layer, LayerOf(*object));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& aResult, bool aNormalInWorldSpace) override
    {
        const btVector3 hitNormal = aNormalInWorldSpace
                                        ? aResult.m_hitNormalLocal
                                        : aResult.m_hitCollisionObject->getWorldTransform().getBasis() * aResult.m_hitNormalLocal;
        // Only surfaces the body moves against count: sliding along a floor has normal (0, 1, 0)
        // and direction (1, 0, 0), a dot product of 0, so the floor it touches does not hold it.
        // Returning the fraction unchanged keeps the sweep looking for other hits.
        if (hitNormal.dot(direction) >= btScalar(-1e-3))
            return m_closestHitFraction;
        if (aResult.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = aResult.m_hitFraction;
            normal = hitNormal;
            hasHit = true;
        }
        return m_closestHitFraction;
    }

    const btCollisionObject& self;
    btVector3 direction;
    int layer;
    const PhysicsWorld& world;
    btVector3 normal{0, 0, 0};
    bool hasHit = false;
};

/// Bullet damps by (1 - d)^dt per step; a drag divides the velocity by (1 + drag × dt).
btScalar DampingFor(float aDrag, float aStep)
{
    if (aDrag <= 0.0f || aStep <= 0.0f)
        return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag × dt) for d. Drag 1 at a step of 0.02 s keeps 1 / 1.02 =
    // 0.980 of the speed per step; raised to the power 50 that is about 0.372, so d is about
    // 0.628.
    const double perStep = 1.0 / (1.0 + static_cast<double>(aDrag) * aStep);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / aStep), 0.0, 1.0));
}

// A factor of 0 removes an axis from the motion and 1 leaves it free: freezing only Y gives (1, 0,
// 1).
btVector3 AxisFactors(RigidbodyConstraints aSet, RigidbodyConstraints aX, RigidbodyConstraints aY, RigidbodyConstraints aZ)
{
    return {HasConstraint(aSet, aX) ? btScalar(0) : btScalar(1), HasConstraint(aSet, aY) ? btScalar(0) : btScalar(1),
            HasConstraint(aSet, aZ) ? btScalar(0) : btScalar(1)};
}

bool SameSize(const btVector3& aA, const btVector3& aB) { return (aA - aB).length2() < btScalar(1e-12); }

// Compares the origin and the three basis rows within a millionth of a unit, so that rounding in
// LocalPoseIn does not count as a collider having moved on its body.
bool SamePose(const btTransform& aA, const btTransform& aB)
{
    if ((aA.getOrigin() - aB.getOrigin()).length2() > btScalar(1e-12))
        return false;
    for (int i = 0; i < 3; ++i)
        if ((aA.getBasis()[i] - aB.getBasis()[i]).length2() > btScalar(1e-12))
            return false;
    return true;
}

} // namespace

namespace PhysicsDetail {

int LayerOf(const btCollisionObject& aObject)
{
    // The pointer was stored as a Component*, for bodies and static colliders alike, and a void*
    // must be cast back to the very type it came from. Objects without an owner count as layer 0.
    const auto* owner = static_cast<const Component*>(aObject.getUserPointer());
    return owner != nullptr ? owner->gameObject().layer() : 0;
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* aA, btBroadphaseProxy* aB) const
{
    // A custom filter takes the place of Bullet's own group and mask test, so that test is
    // repeated here; it is what keeps static objects from being paired with one another.
    if ((aA->m_collisionFilterGroup & aB->m_collisionFilterMask) == 0 || (aB->m_collisionFilterGroup & aA->m_collisionFilterMask) == 0)
        return false;
    return _world.LayersCollide(LayerOf(*static_cast<const btCollisionObject*>(aA->m_clientObject)),
                                LayerOf(*static_cast<const btCollisionObject*>(aB->m_clientObject)));
}

} // namespace PhysicsDetail

// The Bullet side of the world and the tables that tie it to the components. Records own their
// Bullet shapes and objects through unique_ptr, while Bullet holds plain pointers to them, so an
// object must leave the dynamics world before its record is reset.
struct PhysicsWorld::Backend {
    explicit Backend(PhysicsWorld& aOwner) : owner(aOwner), filter(aOwner)
    {
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders are refreshed by hand when their transform moves.
        dynamics.setForceUpdateAllAabbs(false);
        colliders.reserve(512);
        bodies.reserve(128);
        candidates.reserve(256);
    }

    // Bodies
    int AddBody(Rigidbody& aBody);
    void RemoveBody(Rigidbody& aBody);
    void SyncBodies(float aStep);
    void AddToWorld(BodyRecord& aRecord, float aStep);
    void RemoveFromWorld(BodyRecord& aRecord);
    void ApplySettings(BodyRecord& aRecord, float aStep);
    void UpdateMass(BodyRecord& aRecord);
    void Teleport(BodyRecord& aRecord);
    void ApplyRequests(BodyRecord& aRecord);
    void Move(BodyRecord& aRecord);
    btVector3 SweepMove(BodyRecord& aRecord, const btTransform& aFrom, const btVector3& aTarget);
    void WriteBack();
    void ClearChangeFlags();

    // Colliders
    int AddCollider(Collider& aCollider);
    void RemoveCollider(Collider& aCollider, bool aQueueExits);
    void ResolveAttachment(ColliderRecord& aRecord);
    void AttachSolid(ColliderRecord& aRecord);
    void DetachSolid(ColliderRecord& aRecord);
    void Refresh(ColliderRecord& aRecord, bool aCheckAttachment);
    void RefreshChanged(bool aCheckAttachment);
    void RefreshShapesForQuery();
    void UpdateLeaf(ColliderRecord& aRecord);
    void WakeAround(const btCollisionObject& aObject);
    [[nodiscard]] btTransform LocalPoseIn(const BodyRecord& aBody, const WorldShape& aShape) const;

    // Queries
    void CollectLeaves(const Bounds& aBounds);

    PhysicsWorld& owner;

    // Declaration order matters: the dispatcher and the dynamics world take pointers to members
    // above them, which must be built earlier and destroyed later.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    LayerFilter filter;

    btDbvt tree; ///< every simulated collider, for triggers and queries
    btNodeStack treeStack;

    std::vector<ColliderRecord> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyRecord> bodies;
    std::vector<int> freeBodies;

    std::vector<int> candidates; ///< scratch of the queries

    float appliedStep = 0.0f;
    int simulatedColliders = 0;
    bool areAttachmentsDirty = false;

    TriggerPairs triggers{owner, colliders, tree, treeStack, areAttachmentsDirty};
};

// ---------------------------------------------------------------------------------------------
// Service

PhysicsWorld::PhysicsWorld(World& aWorld) : _world(aWorld), _backend(std::make_unique<Backend>(*this))
{
    // Bit b of entry a says whether layers a and b collide; at the start all pairs do.
    std::fill(std::begin(_layerCollisions), std::end(_layerCollisions), 0xFFFFFFFFu);
    _backend->dynamics.setGravity(ToBullet(_gravity));
    // A global of Bullet, shared by its worlds in the process: the seconds a body must stay below
    // its sleeping speeds before it may sleep.
    gDeactivationTime = 1.0f;
    _hookId = _world.AddHook(FramePhase::PhysicsStep, [this] { Simulate(Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld()
{
    // The hook captures this, so it goes before anything else is torn down.
    _world.RemoveHook(_hookId);
    Backend& backend = *_backend;
    // Bullet's world must let go of every object before they are freed.
    for (ColliderRecord& record : backend.colliders) {
        if (record.staticObject)
            backend.dynamics.removeCollisionObject(record.staticObject.get());
        // Colliders may outlive the world; with slot -1 their destructor and RemoveCollider do
        // nothing more.
        if (record.collider != nullptr)
            record.collider->_slot = -1;
    }
    for (BodyRecord& record : backend.bodies) {
        if (record.isInWorld)
            backend.dynamics.removeRigidBody(record.rigidBody.get());
        if (record.body != nullptr)
            record.body->_slot = -1;
    }
}

PhysicsWorld& PhysicsWorld::Current() { return World::Current().Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() noexcept
{
    return World::HasCurrent() ? World::Current().FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 aGravity)
{
    _gravity = aGravity;
    _backend->dynamics.setGravity(ToBullet(aGravity));
    // The world's gravity alone is not enough: bodies carry their own copy, which ApplySettings
    // refreshes in the next step, with zero for kinematic bodies and those that have gravity off.
    for (BodyRecord& record : _backend->bodies)
        if (record.body != nullptr)
            record.body->MarkSettingsDirty();
}

float PhysicsWorld::sleepDelay() const noexcept { return static_cast<float>(gDeactivationTime); }

// Negative values become 0, and Bullet takes 0 to mean that bodies do not fall asleep by
// themselves.
void PhysicsWorld::SetSleepDelay(float aSeconds) { gDeactivationTime = std::max(aSeconds, 0.0f); }

void PhysicsWorld::IgnoreLayerCollision(int aA, int aB, bool aIgnore)
{
    if (aA < 0 || aA >= 32 || aB < 0 || aB >= 32) {
        LogConsole::LogError("Physics.IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(aA) + " and " +
                             std::to_string(aB));
        return;
    }
    // Both entries are written so that the table stays symmetric and LayersCollide can read
    // either. Ignoring layers 3 and 5 clears bit 5 of entry 3 and bit 3 of entry 5.
    if (aIgnore) {
        _layerCollisions[aA] &= ~(1u << aB);
        _layerCollisions[aB] &= ~(1u << aA);
    } else {
        _layerCollisions[aA] |= 1u << aB;
        _layerCollisions[aB] |= 1u << aA;
    }
    _backend->triggers.MarkStale();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int aA, int aB) const { return !LayersCollide(aA, aB); }

bool PhysicsWorld::LayersCollide(int aA, int aB) const noexcept
{
    // Layers outside 0..31 have no entry, and shifting a 32-bit value by 32 or more is undefined;
    // they count as colliding.
    if (aA < 0 || aA >= 32 || aB < 0 || aB >= 32)
        return true;
    return (_layerCollisions[aA] & (1u << aB)) != 0;
}

int PhysicsWorld::SimulatedColliderCount() const noexcept { return _backend->simulatedColliders; }

int PhysicsWorld::OverlapCount() const noexcept { return _backend->triggers.OverlapCount(); }

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Simulate(float aDeltaTime)
{
    // Without a positive step nothing is consumed: pending requests and change flags wait for the
    // next real step.
    if (aDeltaTime <= 0.0f)
        return;
    Backend& backend = *_backend;
    if (backend.appliedStep != aDeltaTime) {
        // Drag is converted per step length.
        backend.appliedStep = aDeltaTime;
        for (BodyRecord& record : backend.bodies)
            if (record.body != nullptr)
                record.body->MarkSettingsDirty();
    }
    // A solid collider whose body was removed has no place in Bullet's world until this pass gives
    // it to another body or makes it static.
    if (backend.areAttachmentsDirty) {
        backend.areAttachmentsDirty = false;
        for (ColliderRecord& record : backend.colliders)
            if (record.collider != nullptr)
                backend.ResolveAttachment(record);
    }
    // 1. Poses and settings in: bodies first, so colliders see their body's pose.
    backend.SyncBodies(aDeltaTime);
    backend.RefreshChanged(true);
    for (BodyRecord& record : backend.bodies) {
        if (!record.isInWorld)
            continue;
        if (record.isMassDirty)
            backend.UpdateMass(record); // its colliders changed above
        // Requests come last because a torque impulse is divided by the inertia UpdateMass has
        // just set, and a move sweeps the shapes refreshed above.
        backend.ApplyRequests(record);
    }
    // 2. One step of exactly aDeltaTime.
    backend.dynamics.stepSimulation(aDeltaTime, 0, aDeltaTime);
    // 3. Poses out, then the colliders they carry.
    backend.WriteBack();
    // The solids already moved with their body's compound, so false limits this pass to the shapes
    // and tree boxes that queries and triggers read.
    backend.RefreshChanged(false);
    // Cleared before the callbacks run, so a transform moved inside one keeps its flag and reaches
    // Bullet in the next step.
    backend.ClearChangeFlags();
    // 4. Triggers.
    backend.triggers.Find(backend.simulatedColliders);
    backend.triggers.BuildEvents();
    backend.triggers.Dispatch();
}

// The slot is stored only after the backend returns, which is why the backend flags the
// attachments as dirty instead of resolving them on the spot.
void PhysicsWorld::AddBody(Rigidbody& aBody) { aBody._slot = _backend->AddBody(aBody); }

void PhysicsWorld::RemoveBody(Rigidbody& aBody) { _backend->RemoveBody(aBody); }

void PhysicsWorld::AddCollider(Collider& aCollider)
{
    if (aCollider._slot >= 0)
        return;
    aCollider._slot = _backend->AddCollider(aCollider);
}

void PhysicsWorld::RemoveCollider(Collider& aCollider, bool aQueueExits)
{
    if (aCollider._slot < 0)
        return;
    _backend->RemoveCollider(aCollider, aQueueExits);
}

void PhysicsWorld::DeliverExitsOf(Collider& aCollider) { _backend->triggers.DeliverExitsOf(aCollider); }

void PhysicsWorld::InvalidateAttachments() noexcept { _backend->areAttachmentsDirty = true; }

bool PhysicsWorld::IsBodySleeping(const Rigidbody& aBody) const
{
    if (aBody._slot < 0)
        return false;
    const BodyRecord& record = _backend->bodies[static_cast<size_t>(aBody._slot)];
    return record.isInWorld && record.rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::SleepBody(Rigidbody& aBody)
{
    if (aBody._slot < 0)
        return;
    BodyRecord& record = _backend->bodies[static_cast<size_t>(aBody._slot)];
    if (!record.isInWorld)
        return;
    btRigidBody& body = *record.rigidBody;
    // Speeds are cleared on both sides here, because with wasActive false WriteBack passes over
    // the sleeping body and would not copy them.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
    aBody._velocity = Vector3::zero();
    aBody._angularVelocity = Vector3::zero();
    // A wake-up asked for earlier would otherwise undo this in the next step.
    aBody._hasPendingWake = false;
    record.wasActive = false;
}

void PhysicsWorld::WakeBody(Rigidbody& aBody)
{
    if (aBody._slot < 0)
        return;
    BodyRecord& record = _backend->bodies[static_cast<size_t>(aBody._slot)];
    if (record.isInWorld)
        record.rigidBody->activate(true);
}

// ---------------------------------------------------------------------------------------------
// Bodies

int PhysicsWorld::Backend::AddBody(Rigidbody& aBody)
{
    const int slot = AcquireSlot(bodies, freeBodies);
    BodyRecord& record = bodies[static_cast<size_t>(slot)];
    record = BodyRecord{};
    record.body = &aBody;
    record.compound = std::make_unique<btCompoundShape>(false);
    // The null motion state makes Bullet's own world transform the one pose to read and write, as
    // Teleport, Move and WriteBack do.
    btRigidBody::btRigidBodyConstructionInfo info(aBody._mass, nullptr, record.compound.get());
    record.rigidBody = std::make_unique<btRigidBody>(info);
    record.rigidBody->setUserPointer(static_cast<Component*>(&aBody));
    record.rigidBody->setUserIndex(static_cast<int>(OwnerKind::Body));
    // Colliders already enabled below this body's object belong to it now.
    areAttachmentsDirty = true;
    return slot;
}

void PhysicsWorld::Backend::RemoveBody(Rigidbody& aBody)
{
    const int slot = aBody._slot;
    BodyRecord& record = bodies[static_cast<size_t>(slot)];
    // Bullet keeps a plain pointer to the body, which the reset below frees.
    if (record.isInWorld)
        dynamics.removeRigidBody(record.rigidBody.get());
    // Colliders that belonged to the body lose it here, before the compound is freed. Their solid
    // shapes stay with their records; with isInCompound false, ResolveAttachment sees a solid
    // without a place and files it anew.
    for (ColliderRecord& collider : colliders) {
        if (collider.collider == nullptr)
            continue;
        if (collider.attachedBody == &aBody) {
            collider.attachedBody = nullptr;
            collider.isAttachedBodyKnown = false;
        }
        if (collider.body != slot)
            continue;
        collider.isInCompound = false;
        collider.body = -1;
        triggers.MarkDirty(collider.collider->_slot);
    }
    record = BodyRecord{};
    freeBodies.push_back(slot);
    aBody._slot = -1;
    areAttachmentsDirty = true;
}

void PhysicsWorld::Backend::SyncBodies(float aStep)
{
    for (BodyRecord& record : bodies) {
        if (record.body == nullptr)
            continue;
        const bool shouldSimulate = record.body->gameObject().activeInHierarchy();
        if (shouldSimulate && !record.isInWorld) {
            AddToWorld(record, aStep);
            continue;
        }
        if (!shouldSimulate) {
            if (record.isInWorld)
                RemoveFromWorld(record);
            continue;
        }
        if (record.body->_isSettingsDirty)
            ApplySettings(record, aStep);
        // A raised flag here means that other code moved the object, since ClearChangeFlags wiped
        // the marks left by WriteBack.
        if (record.body->transform().hasChanged())
            Teleport(record);
    }
}

void PhysicsWorld::Backend::AddToWorld(BodyRecord& aRecord, float aStep)
{
    Rigidbody& body = *aRecord.body;
    btRigidBody& rigidBody = *aRecord.rigidBody;
    // Both calls run while isInWorld is still false, so they leave the broadphase alone, where the
    // body has no proxy yet.
    ApplySettings(aRecord, aStep);
    Teleport(aRecord);
    // A body that comes back (a pooled object reused) starts at rest.
    rigidBody.setLinearVelocity(btVector3(0, 0, 0));
    rigidBody.setAngularVelocity(btVector3(0, 0, 0));
    rigidBody.clearForces();
    // A velocity set while the body was away is a request for ApplyRequests and survives; any
    // other is left over from its earlier time in the world and is dropped.
    if (!body._hasVelocityOverride)
        body._velocity = Vector3::zero();
    if (!body._hasAngularVelocityOverride)
        body._angularVelocity = Vector3::zero();
    dynamics.addRigidBody(&rigidBody);
    rigidBody.activate(true);
    aRecord.isInWorld = true;
    aRecord.wasActive = true;
}

void PhysicsWorld::Backend::RemoveFromWorld(BodyRecord& aRecord)
{
    dynamics.removeRigidBody(aRecord.rigidBody.get());
    aRecord.isInWorld = false;
    aRecord.wasActive = false;
}

void PhysicsWorld::Backend::ApplySettings(BodyRecord& aRecord, float aStep)
{
    Rigidbody& body = *aRecord.body;
    btRigidBody& rigidBody = *aRecord.rigidBody;
    const bool wasKinematic = (rigidBody.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    const bool changesKind = wasKinematic != body._isKinematic;
    // Bullet files kinematic and dynamic bodies in different broadphase groups.
    const bool isReAdded = changesKind && aRecord.isInWorld;
    if (isReAdded) {
        dynamics.removeRigidBody(&rigidBody);
        aRecord.isInWorld = false; // UpdateMass must not touch the broadphase meanwhile
    }

    // The static flag is cleared along with the kinematic one because UpdateMass gives kinematic
    // bodies mass 0, which Bullet marks as static.
    int flags = rigidBody.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body._isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigidBody.setCollisionFlags(flags);
    // Mass goes first: setGravity stores a force, the acceleration times the mass in effect at
    // that moment.
    UpdateMass(aRecord);
    const bool hasGravity = body._useGravity && !body._isKinematic;
    // The flag matters when a body is added to the world, since Bullet then hands its own gravity
    // to a dynamic body without it.
    rigidBody.setFlags(hasGravity ? rigidBody.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rigidBody.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigidBody.setGravity(hasGravity ? ToBullet(owner._gravity) : btVector3(0, 0, 0));
    rigidBody.setDamping(DampingFor(body._drag, aStep), DampingFor(body._angularDrag, aStep));
    rigidBody.setLinearFactor(AxisFactors(body._constraints, RigidbodyConstraints::FreezePositionX,
                                          RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ));
    rigidBody.setAngularFactor(AxisFactors(body._constraints, RigidbodyConstraints::FreezeRotationX,
                                           RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
    // The threshold is energy per unit mass; Bullet compares speeds.
    const auto speed = static_cast<btScalar>(std::sqrt(2.0f * body._sleepThreshold));
    // Energy per unit mass is v² / 2, so v = sqrt(2 × threshold): 0.005 gives 0.1, used for both
    // the linear and the angular speed.
    rigidBody.setSleepingThresholds(speed, speed);
    // Speed built up as one kind is not carried into the other, and an old interpolation pose
    // would be read as motion once the body is kinematic.
    if (changesKind) {
        rigidBody.setLinearVelocity(btVector3(0, 0, 0));
        rigidBody.setAngularVelocity(btVector3(0, 0, 0));
        rigidBody.setInterpolationWorldTransform(rigidBody.getWorldTransform());
    }
    if (isReAdded) {
        dynamics.addRigidBody(&rigidBody);
        aRecord.isInWorld = true;
        rigidBody.activate(true);
    }
    body._isSettingsDirty = false;
}

void PhysicsWorld::Backend::UpdateMass(BodyRecord& aRecord)
{
    Rigidbody& body = *aRecord.body;
    btRigidBody& rigidBody = *aRecord.rigidBody;
    // Mass 0 stands for infinite mass in Bullet: contacts cannot push a kinematic body.
    if (body._isKinematic) {
        rigidBody.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet estimates a compound's inertia from its bounding box, so a collider added,
        // removed, resized or shifted calls for this again.
        aRecord.compound->calculateLocalInertia(body._mass, inertia);
        rigidBody.setMassProps(body._mass, inertia);
    }
    // setMassProps changes the local inertia only; the world-space tensor has to be worked out
    // again from the current rotation.
    rigidBody.updateInertiaTensor();
    if (aRecord.isInWorld)
        dynamics.updateSingleAabb(&rigidBody);
    aRecord.isMassDirty = false;
}

void PhysicsWorld::Backend::Teleport(BodyRecord& aRecord)
{
    const Transform& transform = aRecord.body->transform();
    // Bullet takes a body's origin as its centre of mass, so the mass is centred on the object's
    // pivot, wherever its colliders lie.
    const btTransform pose(ToBullet(transform.rotation()), ToBullet(transform.position()));
    btRigidBody& rigidBody = *aRecord.rigidBody;
    rigidBody.setWorldTransform(pose);
    // No velocity is derived from a teleport, even for kinematic bodies.
    rigidBody.setInterpolationWorldTransform(pose);
    if (aRecord.isInWorld) {
        rigidBody.activate(true);
        dynamics.updateSingleAabb(&rigidBody);
    }
}

void PhysicsWorld::Backend::ApplyRequests(BodyRecord& aRecord)
{
    Rigidbody& body = *aRecord.body;
    btRigidBody& rigidBody = *aRecord.rigidBody;
    bool shouldWake = body._hasPendingWake;
    if (!body._isKinematic) {
        const btVector3 linear = rigidBody.getLinearFactor();
        const btVector3 angular = rigidBody.getAngularFactor();
        // An override replaces the velocity, then pending changes add to it: an override of (3, 0,
        // 0) and a change of (0, 5, 0) give (3, 5, 0). The factors are multiplied in by hand
        // because Bullet's velocity setters ignore frozen axes.
        if (body._hasVelocityOverride)
            rigidBody.setLinearVelocity(ToBullet(body._velocity) * linear);
        if (body._hasAngularVelocityOverride)
            rigidBody.setAngularVelocity(ToBullet(body._angularVelocity) * angular);
        if (body._pendingVelocityChange != Vector3::zero())
            rigidBody.setLinearVelocity(rigidBody.getLinearVelocity() + ToBullet(body._pendingVelocityChange) * linear);
        if (body._pendingAngularVelocityChange != Vector3::zero())
            rigidBody.setAngularVelocity(rigidBody.getAngularVelocity() + ToBullet(body._pendingAngularVelocityChange) * angular);
        if (body._pendingTorque != Vector3::zero())
            rigidBody.applyTorque(ToBullet(body._pendingTorque));
        if (body._pendingTorqueImpulse != Vector3::zero())
            rigidBody.applyTorqueImpulse(ToBullet(body._pendingTorqueImpulse));
    }
    // Kinematic bodies ignore velocities and torques, yet their requests are cleared all the same,
    // so none takes effect later if the body turns dynamic.
    body._hasVelocityOverride = false;
    body._hasAngularVelocityOverride = false;
    body._pendingVelocityChange = Vector3::zero();
    body._pendingAngularVelocityChange = Vector3::zero();
    body._pendingTorque = Vector3::zero();
    body._pendingTorqueImpulse = Vector3::zero();
    body._hasPendingWake = false;
    if (body._hasMoveTarget || body._hasRotationTarget) {
        Move(aRecord);
        shouldWake = true;
    }
    if (shouldWake) {
        rigidBody.activate(true);
        // Makes WriteBack copy the pose even when the body is asleep again at the end of the step.
        aRecord.wasActive = true;
    }
}

void PhysicsWorld::Backend::Move(BodyRecord& aRecord)
{
    Rigidbody& body = *aRecord.body;
    btRigidBody& rigidBody = *aRecord.rigidBody;
    const btTransform from = rigidBody.getWorldTransform();
    // Only the translation is swept; a rotation target is taken over without looking for
    // obstacles.
    const btVector3 position = body._hasMoveTarget ? SweepMove(aRecord, from, ToBullet(body._moveTarget)) : from.getOrigin();
    const btQuaternion rotation = body._hasRotationTarget ? ToBullet(body._rotationTarget) : from.getRotation();
    const btTransform to(rotation, position);
    rigidBody.setWorldTransform(to);
    // Kinematic bodies keep the old pose as the interpolation start: Bullet derives their
    // velocity from it, which is what pushes dynamic bodies aside.
    if (!body._isKinematic)
        rigidBody.setInterpolationWorldTransform(to);
    dynamics.updateSingleAabb(&rigidBody);
    body._hasMoveTarget = false;
    body._hasRotationTarget = false;
}

btVector3 PhysicsWorld::Backend::SweepMove(BodyRecord& aRecord, const btTransform& aFrom, const btVector3& aTarget)
{
    const btCompoundShape& compound = *aRecord.compound;
    if (compound.getNumChildShapes() == 0)
        return aTarget;
    const int layer = aRecord.body->gameObject().layer();
    btVector3 position = aFrom.getOrigin();
    btVector3 remaining = aTarget - position;
    // Each pass goes as far as the way is free, then turns what is left along the surface it met.
    // A corner needs more than one pass; whatever remains after the last is dropped.
    for (int iteration = 0; iteration < MoveIterations; ++iteration) {
        const btScalar length = remaining.length();
        if (length < btScalar(1e-6))
            break;
        const btVector3 direction = remaining / length;
        const btTransform start(aFrom.getBasis(), position);
        const btTransform end(aFrom.getBasis(), position + remaining);
        btScalar fraction = 1;
        btVector3 normal(0, 0, 0);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const auto* shape = static_cast<const btConvexShape*>(compound.getChildShape(i));
            const btTransform& local = compound.getChildTransform(i);
            MoveSweep sweep(*aRecord.rigidBody, direction, layer, owner);
            // Starts from the best fraction so far, so a later child counts only when it is
            // stopped earlier.
            sweep.m_closestHitFraction = fraction;
            dynamics.convexSweepTest(shape, start * local, end * local, sweep);
            if (sweep.hasHit && sweep.m_closestHitFraction < fraction) {
                fraction = sweep.m_closestHitFraction;
                normal = sweep.normal;
            }
        }
        if (fraction >= 1) {
            position += remaining;
            break;
        }
        // With 1 unit to go and a hit at fraction 0.5 the body travels 0.495; closer than the skin
        // it stays where it is instead of moving backwards.
        const btScalar travel = std::max(btScalar(0), fraction * length - MoveSkin);
        position += direction * travel;
        btVector3 rest = direction * (length - travel);
        // Takes out the part pointing into the surface: against a wall with normal (-1, 0, 0), a
        // rest of (0.3, 0, 0.4) becomes (0, 0, 0.4). A head-on hit leaves nothing, which ends the
        // loop.
        rest -= normal * rest.dot(normal);
        remaining = rest;
    }
    return position;
}

void PhysicsWorld::Backend::WriteBack()
{
    for (BodyRecord& record : bodies) {
        if (!record.isInWorld)
            continue;
        btRigidBody& rigidBody = *record.rigidBody;
        const bool isActive = rigidBody.isActive();
        // A body that fell asleep this step still reports its final pose and zero speed.
        if (!isActive && !record.wasActive)
            continue;
        record.wasActive = isActive;
        Rigidbody& body = *record.body;
        const btTransform& pose = rigidBody.getWorldTransform();
        body.transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        body._velocity = FromBullet(rigidBody.getLinearVelocity());
        body._angularVelocity = FromBullet(rigidBody.getAngularVelocity());
    }
}

void PhysicsWorld::Backend::ClearChangeFlags()
{
    // Reading the matrix first keeps Transform's dirty walk intact: a transform whose
    // matrix was never read would not mark its children on the next change.
    for (BodyRecord& record : bodies) {
        if (!record.isInWorld)
            continue;
        Transform& transform = record.body->transform();
        (void)transform.localToWorldMatrix();
        // A flag left set would make the next SyncBodies teleport the body, waking it every step.
        transform.SetHasChanged(false);
    }
    for (ColliderRecord& record : colliders) {
        if (record.collider == nullptr)
            continue;
        Transform& transform = record.collider->transform();
        (void)transform.localToWorldMatrix();
        transform.SetHasChanged(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Colliders

int PhysicsWorld::Backend::AddCollider(Collider& aCollider)
{
    const int slot = AcquireSlot(colliders, freeColliders);
    ColliderRecord& record = colliders[static_cast<size_t>(slot)];
    record = ColliderRecord{};
    record.collider = &aCollider;
    record.handle = Handle<Collider>(&aCollider);
    record.isTrigger = aCollider._isTrigger;
    record.shape = aCollider.WorldPose();
    Bounds bounds = record.shape.AxisAlignedBounds();
    // The leaf is entered with its margin already added; UpdateLeaf then leaves the tree alone
    // until the exact box pokes out of it.
    bounds.extents += Vector3(TreeMargin, TreeMargin, TreeMargin);
    // The slot itself travels in the data pointer; SlotOf turns it back.
    record.leaf = tree.insert(VolumeOf(bounds), reinterpret_cast<void*>(static_cast<intptr_t>(slot)));
    aCollider._isShapeDirty = false;
    ++simulatedColliders;
    aCollider._slot = slot;
    record.pairLayer = aCollider.gameObject().layer();
    triggers.MarkDirty(slot);
    // A solid has no place yet, so this builds its Bullet shape even when it has no body and the
    // body slot stays -1.
    ResolveAttachment(record);
    return slot;
}

void PhysicsWorld::Backend::RemoveCollider(Collider& aCollider, bool aQueueExits)
{
    const int slot = aCollider._slot;
    ColliderRecord& record = colliders[static_cast<size_t>(slot)];
    DetachSolid(record);
    tree.remove(record.leaf);
    // Its running overlaps end; the exits go out at the next step (or at its destruction).
    triggers.DropPairsOf(slot, aQueueExits);
    record = ColliderRecord{};
    freeColliders.push_back(slot);
    --simulatedColliders;
    aCollider._slot = -1;
}

void PhysicsWorld::Backend::ResolveAttachment(ColliderRecord& aRecord)
{
    Collider& collider = *aRecord.collider;
    Rigidbody* body = collider.GetComponentInParent<Rigidbody>(true);
    const int bodySlot = body != nullptr ? body->_slot : -1;
    aRecord.attachedBody = body;
    aRecord.isAttachedBodyKnown = body == nullptr || bodySlot >= 0;
    const bool isTrigger = collider._isTrigger;
    const bool isAttached = aRecord.isInCompound || aRecord.staticObject != nullptr;
    // Nothing to do when body and trigger switch are unchanged, unless a solid has no place in
    // Bullet, as after RemoveBody or on first entry.
    if (bodySlot == aRecord.body && isTrigger == aRecord.isTrigger && (isTrigger || isAttached))
        return;
    triggers.MarkDirty(collider._slot);
    // Detaching works on the old body's compound, so the record's body slot may change only after
    // it.
    DetachSolid(aRecord);
    aRecord.body = bodySlot;
    aRecord.isTrigger = isTrigger;
    AttachSolid(aRecord);
}

void PhysicsWorld::Backend::AttachSolid(ColliderRecord& aRecord)
{
    // Triggers have no Bullet shape; they exist only in the query tree.
    if (aRecord.isTrigger)
        return;
    const WorldShape& shape = aRecord.shape;
    if (shape.kind == WorldShape::Kind::Sphere) {
        const btScalar radius = std::max(shape.radius, 1e-3f);
        aRecord.solidShape = std::make_unique<btSphereShape>(radius);
        // The unclamped radius is kept, since Refresh compares it with the raw size; storing the
        // clamped one would rebuild a tiny sphere at each refresh.
        aRecord.solidSize = btVector3(shape.radius, 0, 0);
    } else {
        const btVector3 half = ToBullet(shape.halfExtents).absolute();
        const btVector3 clamped(std::max(half.x(), btScalar(1e-3)), std::max(half.y(), btScalar(1e-3)),
                                std::max(half.z(), btScalar(1e-3)));
        // The margin is a quarter of the smallest half extent, at most 0.04: a half extent of 0.1
        // gives 0.025 and 0.5 gives 0.04.
        auto box = std::make_unique<btBoxShape>(clamped);
        // The margin lies inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(btScalar(0.04), clamped[clamped.minAxis()] * btScalar(0.25)));
        aRecord.solidShape = std::move(box);
        aRecord.solidSize = half;
    }
    aRecord.solidKind = shape.kind;
    if (aRecord.body >= 0) {
        BodyRecord& body = bodies[static_cast<size_t>(aRecord.body)];
        body.compound->addChildShape(LocalPoseIn(body, shape), aRecord.solidShape.get());
        body.isMassDirty = true;
        aRecord.isInCompound = true;
        if (body.isInWorld)
            dynamics.updateSingleAabb(body.rigidBody.get());
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(aRecord.solidShape.get());
    object->setWorldTransform(PoseOf(shape));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setUserPointer(static_cast<Component*>(aRecord.collider));
    object->setUserIndex(static_cast<int>(OwnerKind::StaticCollider));
    // The mask leaves out the static group, so static colliders are not paired with each other,
    // nor with kinematic bodies, which Bullet files in that group too.
    dynamics.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Filed asleep, as Bullet files a static rigid body: a pair is skipped only when both
    // sides sleep, so an awake floor would have every body asleep on it tested again each
    // step, and a stage's resting heaps would cost more the longer it runs. Nothing ever
    // wakes a static object (a forced activation is never asked of one); a moved one is
    // refreshed by hand.
    object->setActivationState(ISLAND_SLEEPING);
    WakeAround(*object);
    aRecord.staticObject = std::move(object);
}

void PhysicsWorld::Backend::DetachSolid(ColliderRecord& aRecord)
{
    if (aRecord.isInCompound && aRecord.body >= 0) {
        BodyRecord& body = bodies[static_cast<size_t>(aRecord.body)];
        body.compound->removeChildShape(aRecord.solidShape.get());
        body.isMassDirty = true;
        if (body.isInWorld) {
            dynamics.updateSingleAabb(body.rigidBody.get());
            body.rigidBody->activate(true);
        }
    }
    aRecord.isInCompound = false;
    if (aRecord.staticObject) {
        WakeAround(*aRecord.staticObject);
        dynamics.removeCollisionObject(aRecord.staticObject.get());
        aRecord.staticObject.reset();
    }
    // Last, because the compound or the static object pointed to the shape until now.
    aRecord.solidShape.reset();
}

void PhysicsWorld::Backend::Refresh(ColliderRecord& aRecord, bool aCheckAttachment)
{
    Collider& collider = *aRecord.collider;
    aRecord.shape = collider.WorldPose();
    UpdateLeaf(aRecord);
    if (!aCheckAttachment)
        return;
    collider._isShapeDirty = false;
    ResolveAttachment(aRecord);
    if (aRecord.isTrigger)
        return;
    const WorldShape& shape = aRecord.shape;
    const btVector3 size = shape.kind == WorldShape::Kind::Sphere ? btVector3(shape.radius, 0, 0) : ToBullet(shape.halfExtents);
    // A change of size replaces the Bullet shape instead of scaling it; detaching also wakes the
    // body it belongs to, or those around it when it is static.
    if (shape.kind != aRecord.solidKind || !SameSize(size, aRecord.solidSize)) {
        DetachSolid(aRecord);
        AttachSolid(aRecord);
        return;
    }
    if (aRecord.staticObject) {
        // Bodies asleep where it stood (on it, against it) wake as well as those where it
        // stands now, or a body would stay hanging where a moved floor was.
        WakeAround(*aRecord.staticObject);
        aRecord.staticObject->setWorldTransform(PoseOf(shape));
        dynamics.updateSingleAabb(aRecord.staticObject.get());
        WakeAround(*aRecord.staticObject);
        return;
    }
    if (!aRecord.isInCompound)
        return;
    BodyRecord& body = bodies[static_cast<size_t>(aRecord.body)];
    btCompoundShape& compound = *body.compound;
    // A collider that moved along with its body keeps the same local pose, so compound and mass
    // are left alone; only a shift relative to the body changes them.
    const btTransform local = LocalPoseIn(body, shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (compound.getChildShape(i) != aRecord.solidShape.get())
            continue;
        if (!SamePose(compound.getChildTransform(i), local)) {
            compound.updateChildTransform(i, local, true);
            body.isMassDirty = true;
        }
        break;
    }
}

void PhysicsWorld::Backend::RefreshChanged(bool aCheckAttachment)
{
    for (ColliderRecord& record : colliders) {
        if (record.collider == nullptr)
            continue;
        if (!record.collider->transform().hasChanged() && !record.collider->_isShapeDirty)
            continue;
        Refresh(record, aCheckAttachment);
    }
}

// Lets queries see transforms moved since the last step. Change flags stay set and Bullet's solids
// stay where they are, so the next step still does its full refresh.
void PhysicsWorld::Backend::RefreshShapesForQuery()
{
    for (ColliderRecord& record : colliders) {
        if (record.collider == nullptr)
            continue;
        if (!record.collider->transform().hasChanged() && !record.collider->_isShapeDirty)
            continue;
        record.shape = record.collider->WorldPose();
        UpdateLeaf(record);
    }
}

void PhysicsWorld::Backend::UpdateLeaf(ColliderRecord& aRecord)
{
    // The tree changes only when the box leaves the leaf's grown one: a shift of 0.03 from where
    // the leaf was last set stays within the margin of 0.05. Pairs are marked in either case,
    // because the exact overlap can change without it.
    btDbvtVolume volume = VolumeOf(aRecord.shape.AxisAlignedBounds());
    tree.update(aRecord.leaf, volume, TreeMargin);
    triggers.MarkDirty(aRecord.collider->_slot);
}

void PhysicsWorld::Backend::WakeAround(const btCollisionObject& aObject)
{
    btVector3 low;
    btVector3 high;
    aObject.getCollisionShape()->getAabb(aObject.getWorldTransform(), low, high);
    WakeCollector wake;
    broadphase.aabbTest(low, high, wake);
}

btTransform PhysicsWorld::Backend::LocalPoseIn(const BodyRecord& aBody, const WorldShape& aShape) const
{
    // Scale is left out, as the world shape already includes it. A body at (10, 0, 0) without
    // rotation and a shape centred at (11, 0, 0) give a local origin of (1, 0, 0).
    const Transform& transform = aBody.body->transform();
    const btTransform bodyPose(ToBullet(transform.rotation()), ToBullet(transform.position()));
    return bodyPose.inverse() * PoseOf(aShape);
}

// ---------------------------------------------------------------------------------------------
// Queries (the trigger pairs and their events are TriggerPairs')

void PhysicsWorld::Backend::CollectLeaves(const Bounds& aBounds)
{
    candidates.clear();
    LeafCollector collector(candidates);
    tree.collideTVNoStackAlloc(tree.m_root, VolumeOf(aBounds), treeStack, collector);
}

bool PhysicsWorld::Raycast(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance, RaycastHit& aHit, LayerMask aMask,
                           QueryTriggerInteraction aTriggers)
{
    const float length = aDirection.magnitude();
    // The negated comparison turns down a NaN distance as well.
    if (length < 1e-6f || !(aMaxDistance > 0.0f))
        return false;
    Backend& backend = *_backend;
    backend.RefreshShapesForQuery();
    const Vector3 direction = aDirection / length;
    // An infinite distance would make the end point infinite too and spoil the box tests.
    const float reach = std::min(aMaxDistance, LongestRay);
    const btVector3 from = ToBullet(aOrigin);
    const btVector3 to = ToBullet(aOrigin + direction * reach);
    const btVector3 unit = ToBullet(direction);
    // The box tests multiply by reciprocals; an axis the ray does not move along gets a huge value
    // in place of a division by zero.
    const btVector3 inverse(unit.x() == 0 ? BT_LARGE_FLOAT : 1 / unit.x(), unit.y() == 0 ? BT_LARGE_FLOAT : 1 / unit.y(),
                            unit.z() == 0 ? BT_LARGE_FLOAT : 1 / unit.z());
    unsigned int signs[3] = {inverse.x() < 0, inverse.y() < 0, inverse.z() < 0};
    backend.candidates.clear();
    LeafCollector collector(backend.candidates);
    // The tree yields colliders whose grown boxes the ray crosses, in no useful order; the exact
    // test and the choice of the nearest follow.
    backend.tree.rayTestInternal(backend.tree.m_root, from, to, inverse, signs, reach, btVector3(0, 0, 0), btVector3(0, 0, 0),
                                 backend.treeStack, collector);
    bool hasHit = false;
    int hitSlot = -1;
    for (const int slot : backend.candidates) {
        const ColliderRecord& record = backend.colliders[static_cast<size_t>(slot)];
        if (record.collider->isTrigger() && aTriggers == QueryTriggerInteraction::Ignore)
            continue;
        if ((aMask & (1u << record.collider->gameObject().layer())) == 0)
            continue;
        float distance = 0.0f;
        Vector3 normal;
        if (!RaycastShape(record.shape, aOrigin, direction, reach, distance, normal))
            continue;
        // Equal distances go to the lower slot, so the answer does not depend on the tree.
        if (hasHit && (distance > aHit.distance || (distance == aHit.distance && slot > hitSlot)))
            continue;
        hasHit = true;
        hitSlot = slot;
        aHit.distance = distance;
        aHit.normal = normal;
        aHit.point = aOrigin + direction * distance;
        aHit.collider = record.collider;
    }
    return hasHit;
}

int PhysicsWorld::OverlapSphere(Vector3 aCenter, float aRadius, std::vector<Collider*>& aResults, LayerMask aMask,
                                QueryTriggerInteraction aTriggers)
{
    aResults.clear();
    // Turns down negative and NaN radii; 0 is allowed and tests a point.
    if (!(aRadius >= 0.0f))
        return 0;
    Backend& backend = *_backend;
    backend.RefreshShapesForQuery();
    // Bounds takes a full size: radius 2 gives size 4 and extents 2.
    backend.CollectLeaves(Bounds(aCenter, Vector3(aRadius, aRadius, aRadius) * 2.0f));
    // Sorting by slot makes the order of the results independent of how the tree is built.
    std::sort(backend.candidates.begin(), backend.candidates.end());
    for (const int slot : backend.candidates) {
        const ColliderRecord& record = backend.colliders[static_cast<size_t>(slot)];
        if (record.collider->isTrigger() && aTriggers == QueryTriggerInteraction::Ignore)
            continue;
        if ((aMask & (1u << record.collider->gameObject().layer())) == 0)
            continue;
        if (ShapeOverlapsSphere(record.shape, aCenter, aRadius))
            aResults.push_back(record.collider);
    }
    return static_cast<int>(aResults.size());
}

} // namespace Engine
