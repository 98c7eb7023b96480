#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdint>

namespace Engine {

class NavigationWorld;

/// How far the current path gets.
enum class NavMeshPathStatus : uint8_t {
    Complete, ///< it ends at the destination
    Partial,  ///< the destination is unreachable; it ends at the nearest reachable point
    Invalid,  ///< no path (none asked for, or the agent is off the mesh)
};

/// Walks its object over the navmesh. While enabled it is one agent of the world's
/// crowd: each frame (after routines resume) it steers along its path, avoids the
/// other agents and writes its transform's position (and, with `updateRotation`, its
/// rotation). Moving the transform from outside teleports the agent to the nearest
/// mesh point. Distances in metres, speeds in metres per second.
class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent() = default;

    /// Asks for a path to aTarget (snapped to the mesh within 4 m). The path is
    /// computed over the next frames (`pathPending`). An unreachable target gives a
    /// partial path to the nearest reachable point; the agent stops there and tries
    /// again whenever the mesh changes. False, with a warning, when the agent is not
    /// on a navmesh or no mesh is near aTarget; the current path is then kept.
    bool SetDestination(Vector3 aTarget);
    /// Drops the path; the agent brakes to a stop.
    void ResetPath();
    /// Moves the agent to the mesh point nearest aPosition (within 2 m) without
    /// walking; a current destination is asked for again from there. False off the mesh.
    bool Warp(Vector3 aPosition);

    /// A stopped agent keeps its path but brakes and stays put until resumed.
    [[nodiscard]] bool isStopped() const noexcept { return _isStopped; }
    void SetIsStopped(bool aIsStopped);
    [[nodiscard]] float speed() const noexcept { return _speed; }
    void SetSpeed(float aSpeed);
    /// Turning speed towards the direction of motion, degrees per second.
    [[nodiscard]] float angularSpeed() const noexcept { return _angularSpeed; }
    void SetAngularSpeed(float aDegreesPerSecond) { _angularSpeed = aDegreesPerSecond < 0.0f ? 0.0f : aDegreesPerSecond; }
    /// Most change of velocity per second, metres per second squared.
    [[nodiscard]] float acceleration() const noexcept { return _acceleration; }
    void SetAcceleration(float aAcceleration);
    /// The agent counts as arrived (and stops) this close to the end of its path.
    [[nodiscard]] float stoppingDistance() const noexcept { return _stoppingDistance; }
    void SetStoppingDistance(float aDistance) { _stoppingDistance = aDistance < 0.0f ? 0.0f : aDistance; }
    [[nodiscard]] float radius() const noexcept { return _radius; }
    void SetRadius(float aRadius);
    [[nodiscard]] float height() const noexcept { return _height; }
    void SetHeight(float aHeight);
    /// Whether the agent turns its transform to face its motion.
    [[nodiscard]] bool updateRotation() const noexcept { return _updateRotation; }
    void SetUpdateRotation(bool aUpdateRotation) noexcept { _updateRotation = aUpdateRotation; }

    /// World velocity of the last frame's move.
    [[nodiscard]] Vector3 velocity() const noexcept { return _velocity; }
    /// The point the agent is heading for: the requested target snapped to the mesh,
    /// or, on a partial path, the reachable point nearest to it.
    [[nodiscard]] Vector3 destination() const noexcept { return _destination; }
    /// Length of the rest of the path; infinity while the path is pending, 0 without a path.
    [[nodiscard]] float remainingDistance() const;
    /// A path was found and not reset (still true after arriving).
    [[nodiscard]] bool hasPath() const noexcept;
    /// A destination was asked for and its path is still being computed.
    [[nodiscard]] bool pathPending() const noexcept;
    [[nodiscard]] NavMeshPathStatus pathStatus() const noexcept;
    /// Placed on the navmesh and walking it.
    [[nodiscard]] bool isOnNavMesh() const noexcept { return _crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavMeshAgent>& aType);

private:
    friend class NavigationWorld;

    // Called by the world.
    bool Place(NavigationWorld& aWorld);
    void Unplace(NavigationWorld& aWorld);
    void BeforeCrowdUpdate(NavigationWorld& aWorld, bool aMeshChanged);
    void AfterCrowdUpdate(NavigationWorld& aWorld, float aDeltaTime);

    void ApplyParameters();
    bool RequestMove(Vector3 aTarget);
    bool Teleport(Vector3 aPosition, float aSearchDistance);
    void Arrive();
    void WritePosition(Vector3 aPosition);
    [[nodiscard]] float DistanceToPathEnd() const;

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _updateRotation = true;
    bool _isStopped = false;

    NavigationWorld* _world = nullptr; ///< set while enabled
    int _crowdIndex = -1;               ///< slot in the crowd, -1 when not on the mesh
    Vector3 _requestedTarget;           ///< the target as asked for
    Vector3 _destination;
    Vector3 _velocity;
    Vector3 _lastPosition;              ///< where the agent last put its transform
    bool _hasTarget = false;            ///< a destination is asked for and not reset
    bool _hasArrived = false;
    bool _isPartial = false;            ///< the path that ended at arrival was partial
    bool _isAvoiding = true;            ///< steering around other agents (off near the end of a path)
};

} // namespace Engine
