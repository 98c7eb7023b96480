/*
 * Walks a game object over the navmesh by pairing it with one agent of a Detour crowd. Place takes
 * a crowd slot once the mesh exists, and a non-negative _crowdIndex marks the agent as on the
 * mesh. BeforeCrowdUpdate feeds outside moves, mesh changes and the avoidance switch into the
 * crowd; AfterCrowdUpdate copies the result to the transform and detects arrival. Targets pass
 * through RequestMove, which keeps the raw point so that the path can be asked for again after a
 * placement, teleport or mesh change.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/navigation/NavigationState.h"
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace Engine {
namespace {

/// An agent this close to the end of its path (horizontally) has arrived.
constexpr float kArrivalTolerance = 0.05f;
/// Transform moves smaller than this are the agent's own writes read back.
constexpr float kTeleportThreshold = 1e-3f;
/// Slower than this an agent keeps its facing.
constexpr float kTurnSpeedThreshold = 0.05f;
/// Closer than this to the end of its path an agent steers straight for it. Avoidance
/// keeps an agent's radius from the mesh border, yet the mesh is already shrunk by that
/// radius, so targets on the border (partial paths, targets inside obstacles) would
/// stay out of reach.
constexpr float kStraightApproachDistance = 1.5f;

// Detour takes points as three consecutive floats; aOut must have room for them.
void ToFloats(Vector3 aPoint, float* aOut)
{
    aOut[0] = aPoint.x;
    aOut[1] = aPoint.y;
    aOut[2] = aPoint.z;
}

Vector3 FromFloats(const float* aPoint) { return {aPoint[0], aPoint[1], aPoint[2]}; }

void WarnAbout(const NavMeshAgent& aAgent, const char* aProblem, Vector3 aPoint)
{
    char point[96];
    // The text is cut to the buffer if the coordinates are very long. It follows aProblem
    // directly, which is why the messages end in words such as "target" or "at".
    std::snprintf(point, sizeof(point), " (%.2f, %.2f, %.2f)", aPoint.x, aPoint.y, aPoint.z);
    LogConsole::LogWarning("[NavMeshAgent] \"" + std::string(aAgent.DisplayName()) + "\": " + aProblem + point);
}

// True while the path search is unfinished. A failed, absent or valid target is not pending.
bool IsPending(unsigned char aTargetState)
{
    return aTargetState == DT_CROWDAGENT_TARGET_REQUESTING || aTargetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           aTargetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Fills the complete set, since the crowd replaces its parameters as a whole on an update.
// aIsAvoiding is passed in because the agent has no public getter for it.
void FillParameters(const NavMeshAgent& aAgent, bool aIsAvoiding, dtCrowdAgentParams& aParams)
{
    aParams.radius = aAgent.radius();
    aParams.height = aAgent.height();
    aParams.maxAcceleration = aAgent.acceleration();
    // A stopped agent keeps its path and brakes at its acceleration.
    aParams.maxSpeed = aAgent.isStopped() ? 0.0f : aAgent.speed();
    // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for collisions and 15 m
    // ahead for path shortcuts.
    aParams.collisionQueryRange = aAgent.radius() * 12.0f;
    aParams.pathOptimizationRange = aAgent.radius() * 30.0f;
    aParams.separationWeight = 2.0f;
    aParams.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Separation stays on without this flag, so agents still push apart near the end of a path.
    if (aIsAvoiding)
        aParams.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    aParams.obstacleAvoidanceType = 0;
    aParams.queryFilterType = 0;
    aParams.userData = nullptr;
}

} // namespace

bool NavMeshAgent::SetDestination(Vector3 aTarget)
{
    if (_world == nullptr) {
        WarnAbout(*this, "SetDestination on a disabled agent, ignored; target", aTarget);
        return false;
    }
    if (!isOnNavMesh() && !_world->isBuilt()) {
        // Before the stage's mesh exists the target waits for the agent's placement.
        _requestedTarget = aTarget;
        // Not snapped yet; Place sends the stored target through RequestMove, which replaces this
        // with a mesh point. Until then pathPending() is true.
        _destination = aTarget;
        _hasTarget = true;
        _hasArrived = false;
        return true;
    }
    if (!isOnNavMesh()) {
        WarnAbout(*this, "SetDestination while not on the navmesh, ignored; target", aTarget);
        return false;
    }
    // RequestMove changes the agent's fields only on success, so a failure here leaves the old
    // path running.
    if (!RequestMove(aTarget)) {
        WarnAbout(*this, "no navmesh near the destination", aTarget);
        return false;
    }
    return true;
}

// Clears the flags even off the mesh, which also drops a target still waiting for placement.
void NavMeshAgent::ResetPath()
{
    _hasTarget = false;
    _hasArrived = false;
    _isPartial = false;
    if (isOnNavMesh())
        _world->state().crowd->resetMoveTarget(_crowdIndex);
}

bool NavMeshAgent::Warp(Vector3 aPosition)
{
    // Without a mesh the transform still moves, although the result is false.
    if (_world == nullptr || !_world->isBuilt()) {
        WritePosition(aPosition);
        return false;
    }
    if (!isOnNavMesh()) {
        // The transform must move first, because Place searches around its position. If Place
        // fails, the object stays at aPosition.
        WritePosition(aPosition);
        return Place(*_world);
    }
    // Unlike the cases above, a failure here leaves the agent and its transform where they were.
    return Teleport(aPosition, kPlacementSearchDistance);
}

void NavMeshAgent::SetIsStopped(bool aIsStopped)
{
    // FillParameters turns this into a maximum speed of 0, so the target and path survive until
    // the agent is resumed.
    _isStopped = aIsStopped;
    ApplyParameters();
}

void NavMeshAgent::SetSpeed(float aSpeed)
{
    _speed = aSpeed < 0.0f ? 0.0f : aSpeed;
    ApplyParameters();
}

void NavMeshAgent::SetAcceleration(float aAcceleration)
{
    _acceleration = aAcceleration < 0.0f ? 0.0f : aAcceleration;
    ApplyParameters();
}

void NavMeshAgent::SetRadius(float aRadius)
{
    // The floor keeps the radius positive, and with it the query ranges that FillParameters
    // derives from it.
    _radius = aRadius < 0.01f ? 0.01f : aRadius;
    ApplyParameters();
}

void NavMeshAgent::SetHeight(float aHeight)
{
    _height = aHeight < 0.01f ? 0.01f : aHeight;
    ApplyParameters();
}

float NavMeshAgent::remainingDistance() const
{
    constexpr float kUnknown = std::numeric_limits<float>::infinity();
    if (!_hasTarget)
        return 0.0f;
    if (!isOnNavMesh() || pathPending())
        return kUnknown;
    // Arrive has already reset the crowd's target, so the rest is a straight line to the saved end
    // point. It may be nonzero, for example with a stopping distance.
    if (_hasArrived) {
        const Vector3 position = transform().position();
        return Vector3::Distance(position, _destination);
    }
    const NavigationWorld::State& state = _world->state();
    const dtCrowdAgent* agent = state.crowd->getAgent(_crowdIndex);
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID)
        return kUnknown;
    const dtPathCorridor& corridor = agent->corridor;
    int cornerCount = 0;
    // The crowd agent holds just its next few corners, so the whole corner list is worked out anew
    // from the corridor. The buffer belongs to the world's state, and each call overwrites it.
    state.query->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                  state.straightPath, nullptr, nullptr, &cornerCount, kMaxStraightPath);
    float distance = 0.0f;
    const float* previous = agent->npos;
    for (int i = 0; i < cornerCount; ++i) {
        distance += dtVdist(previous, &state.straightPath[i * 3]);
        previous = &state.straightPath[i * 3];
    }
    // A full buffer may mean the list was cut short. The remainder is then taken as a straight
    // line, so the result can be less than the true length; if the last corner is the target, this
    // adds 0.
    if (cornerCount == kMaxStraightPath)
        distance += dtVdist(previous, corridor.getTarget());
    return distance;
}

bool NavMeshAgent::hasPath() const noexcept
{
    if (!_hasTarget || !isOnNavMesh())
        return false;
    // After arrival the crowd no longer has a valid target, so the flag has to answer first.
    if (_hasArrived)
        return true;
    return _world->state().crowd->getAgent(_crowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const noexcept
{
    if (!_hasTarget || _hasArrived)
        return false;
    // Off the mesh, a target counts as pending just while the mesh is still to be built.
    if (!isOnNavMesh())
        return _world != nullptr && !_world->isBuilt();
    return IsPending(_world->state().crowd->getAgent(_crowdIndex)->targetState);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const noexcept
{
    if (!hasPath())
        return NavMeshPathStatus::Invalid;
    // Uses the copy saved by Arrive, while a path still being walked reads the crowd's own flag.
    if (_hasArrived)
        return _isPartial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return _world->state().crowd->getAgent(_crowdIndex)->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

void NavMeshAgent::OnEnable()
{
    // Set before registering, because a placement with a target runs RequestMove, which reads
    // _world.
    _world = &Engine::World::Current().Service<NavigationWorld>();
    _lastPosition = transform().position();
    _world->AddAgent(*this);
}

void NavMeshAgent::OnDisable()
{
    if (_world == nullptr)
        return;
    _world->RemoveAgent(*this);
    _world = nullptr;
    // The target is dropped, so enabling the agent again does not resume the old walk.
    _hasTarget = false;
    _hasArrived = false;
    _velocity = Vector3::zero();
}

// Takes a crowd slot at the mesh point nearest the transform. It expects the agent to have no
// slot, since the new index overwrites _crowdIndex.
bool NavMeshAgent::Place(NavigationWorld& aWorld)
{
    NavigationWorld::State& state = aWorld.state();
    if (!state.IsBuilt())
        return false;
    float position[3];
    float nearest[3];
    ToFloats(transform().position(), position);
    dtPolyRef ref = 0;
    if (!state.FindNearest(position, kPlacementSearchDistance, ref, nearest)) {
        WarnAbout(*this, "no navmesh within 2 m; the agent stays off the mesh at", transform().position());
        return false;
    }
    dtCrowdAgentParams params{};
    FillParameters(*this, _isAvoiding, params);
    const int index = state.crowd->addAgent(nearest, &params);
    if (index < 0) {
        WarnAbout(*this, "the crowd is full (maxAgents); the agent stays off the mesh at", transform().position());
        return false;
    }
    _crowdIndex = index;
    _velocity = Vector3::zero();
    // Snaps the object to the mesh and records the spot, so BeforeCrowdUpdate does not take the
    // snap for an outside move.
    WritePosition(FromFloats(nearest));
    // Needs _crowdIndex set above. This picks up a target given before the mesh existed or kept
    // through Unplace.
    if (_hasTarget && !RequestMove(_requestedTarget))
        _hasTarget = false;
    return true;
}

// Gives up the slot but keeps the target, so a later Place can ask for it again. The index is
// cleared even when the crowd is gone.
void NavMeshAgent::Unplace(NavigationWorld& aWorld)
{
    if (_crowdIndex >= 0 && aWorld.state().crowd)
        aWorld.state().crowd->removeAgent(_crowdIndex);
    _crowdIndex = -1;
    _velocity = Vector3::zero();
}

void NavMeshAgent::ApplyParameters()
{
    // Nothing is lost off the mesh, as Place reads the current fields when it adds the agent.
    if (!isOnNavMesh())
        return;
    dtCrowdAgentParams params{};
    FillParameters(*this, _isAvoiding, params);
    _world->state().crowd->updateAgentParameters(_crowdIndex, &params);
}

// Needs an agent on the mesh. The fields change only after both the search and the crowd accept
// the target.
bool NavMeshAgent::RequestMove(Vector3 aTarget)
{
    NavigationWorld::State& state = _world->state();
    float target[3];
    float nearest[3];
    ToFloats(aTarget, target);
    dtPolyRef ref = 0;
    if (!state.FindNearest(target, kDestinationSearchDistance, ref, nearest))
        return false;
    if (!state.crowd->requestMoveTarget(_crowdIndex, ref, nearest))
        return false;
    // The raw point is kept beside the snapped one so that a repeated request searches around the
    // original target, not around an earlier snap.
    _requestedTarget = aTarget;
    _destination = FromFloats(nearest);
    _hasTarget = true;
    _hasArrived = false;
    _isPartial = false;
    return true;
}

bool NavMeshAgent::Teleport(Vector3 aPosition, float aSearchDistance)
{
    NavigationWorld::State& state = _world->state();
    float position[3];
    float nearest[3];
    ToFloats(aPosition, position);
    dtPolyRef ref = 0;
    // Nothing has been changed yet, so a failed search leaves the agent as it was.
    if (!state.FindNearest(position, aSearchDistance, ref, nearest))
        return false;
    // The crowd has no teleport of its own: reset the agent's corridor and motion in place.
    dtCrowdAgent* agent = state.crowd->getEditableAgent(_crowdIndex);
    agent->corridor.reset(ref, nearest);
    agent->boundary.reset();
    agent->partial = false;
    // Also brings back an agent the crowd had marked invalid, as the rescue in AfterCrowdUpdate
    // needs.
    agent->state = DT_CROWDAGENT_STATE_WALKING;
    agent->topologyOptTime = 0.0f;
    agent->targetReplanTime = 0.0f;
    agent->nneis = 0;
    // The old corners belong to the former place; with none left, DistanceToPathEnd measures
    // straight to the corridor's target.
    agent->ncorners = 0;
    agent->desiredSpeed = 0.0f;
    dtVcopy(agent->npos, nearest);
    dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
    _velocity = Vector3::zero();
    WritePosition(FromFloats(nearest));
    if (!_hasTarget) {
        state.crowd->resetMoveTarget(_crowdIndex);
        return true;
    }
    // The corridor now covers only the new spot, so the path is needed afresh. An agent that had
    // already arrived sets out for its target again. If the request fails the path is dropped, but
    // the move itself still succeeded.
    if (!RequestMove(_requestedTarget))
        ResetPath();
    return true;
}

// Ends the walk but keeps _hasTarget and _requestedTarget, so a partial path can be retried when
// the mesh changes. The flag and end point are saved here because the queries answer from them
// once the crowd's target is reset.
void NavMeshAgent::Arrive()
{
    NavigationWorld::State& state = _world->state();
    dtCrowdAgent* agent = state.crowd->getEditableAgent(_crowdIndex);
    _hasArrived = true;
    _isPartial = agent->partial;
    _destination = FromFloats(agent->corridor.getTarget());
    state.crowd->resetMoveTarget(_crowdIndex);
    // Clearing the velocities stops the agent at once instead of letting it brake past the end.
    dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
    _velocity = Vector3::zero();
}

float NavMeshAgent::DistanceToPathEnd() const
{
    const dtCrowdAgent* agent = _world->state().crowd->getAgent(_crowdIndex);
    if (agent->ncorners == 0)
        return dtVdist2D(agent->npos, agent->corridor.getTarget());
    // The last known corner is not the end of the path, so the end lies farther on. Infinity keeps
    // both the arrival and the near-end tests false.
    if ((agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) == 0)
        return std::numeric_limits<float>::infinity();
    float distance = 0.0f;
    const float* previous = agent->npos;
    for (int i = 0; i < agent->ncorners; ++i) {
        // Height is ignored: corners 2 m and then 1 m on give 3, whatever the slope.
        distance += dtVdist2D(previous, &agent->cornerVerts[i * 3]);
        previous = &agent->cornerVerts[i * 3];
    }
    return distance;
}

void NavMeshAgent::WritePosition(Vector3 aPosition)
{
    transform().SetPosition(aPosition);
    // Reads the value back instead of storing aPosition, so rounding inside the transform does not
    // look like an outside move.
    _lastPosition = transform().position();
}

void NavMeshAgent::BeforeCrowdUpdate(NavigationWorld& aWorld, bool aHasMeshChanged)
{
    if (!isOnNavMesh()) {
        return;
    }
    // Someone else moved the transform: continue from there.
    if ((transform().position() - _lastPosition).sqrMagnitude() > kTeleportThreshold * kTeleportThreshold) {
        if (!Teleport(transform().position(), kPlacementSearchDistance))
            WarnAbout(*this, "moved away from the navmesh; it stays at its last mesh point, not at", transform().position());
        // A successful Teleport has already asked for the target again from the new place.
        return;
    }
    // A new carving may open or close the way: ask again, unless already there for good.
    if (aHasMeshChanged && _hasTarget && (!_hasArrived || _isPartial) && !RequestMove(_requestedTarget))
        ResetPath();
    const dtCrowdAgent* agent = aWorld.state().crowd->getAgent(_crowdIndex);
    // With a stopping distance of 0.5, avoidance goes off within 2 m of the end. Arrival or a
    // reset makes the target state not valid, which turns it on again.
    const bool isNearTheEnd = agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
                              DistanceToPathEnd() < kStraightApproachDistance + _stoppingDistance;
    // Equal values mean the flag is the opposite of what is wanted, so parameters are sent only
    // when it flips.
    if (isNearTheEnd == _isAvoiding) {
        _isAvoiding = !isNearTheEnd;
        ApplyParameters();
    }
}

void NavMeshAgent::AfterCrowdUpdate(NavigationWorld& aWorld, float aDeltaTime)
{
    if (!isOnNavMesh())
        return;
    const dtCrowdAgent* agent = aWorld.state().crowd->getAgent(_crowdIndex);
    if (agent->state == DT_CROWDAGENT_STATE_INVALID) {
        // Carving left the agent outside the mesh: put it on the nearest mesh point.
        if (!Teleport(FromFloats(agent->npos), kRescueSearchDistance))
            return;
        agent = aWorld.state().crowd->getAgent(_crowdIndex);
    }
    _velocity = FromFloats(agent->vel);
    // While a path is pending the corridor's target is not yet the real end, so arrival is not
    // tested.
    if (_hasTarget && !_hasArrived && agent->targetState == DT_CROWDAGENT_TARGET_VALID) {
        _destination = FromFloats(agent->corridor.getTarget());
        // A stopping distance of 0 still arrives within 5 cm, since an exact hit cannot be
        // expected.
        const float arrival = _stoppingDistance > kArrivalTolerance ? _stoppingDistance : kArrivalTolerance;
        if (DistanceToPathEnd() <= arrival)
            Arrive();
    }
    WritePosition(FromFloats(agent->npos));
    if (!_updateRotation)
        return;
    // Dropping the vertical part keeps the object upright on slopes. Arrive clears _velocity, so
    // no turn happens in the frame of arrival.
    const Vector3 heading{_velocity.x, 0.0f, _velocity.z};
    if (heading.sqrMagnitude() < kTurnSpeedThreshold * kTurnSpeedThreshold)
        return;
    const Quaternion target = Quaternion::LookRotation(heading);
    // At 120 degrees per second, a frame of 0.02 s turns at most 2.4 degrees.
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), target, _angularSpeed * aDeltaTime));
}

// Binds the private fields by member pointer, not through the setters. Run-time state such as
// _isStopped and the target is not listed.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& aType)
{
    // speed: m/s; angularSpeed: degrees/s; acceleration: m/s^2; stoppingDistance,
    // radius, height: metres; updateRotation: turn to face the motion.
    aType.Field("speed", &NavMeshAgent::_speed)
        .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("acceleration", &NavMeshAgent::_acceleration)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("radius", &NavMeshAgent::_radius)
        .Field("height", &NavMeshAgent::_height)
        .Field("updateRotation", &NavMeshAgent::_updateRotation);
}

} // namespace Engine
