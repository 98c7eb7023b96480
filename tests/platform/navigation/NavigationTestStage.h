/*
 * Shared stage for the navigation tests: helpers that describe ground and blocks as sources, and a
 * fixture that owns a world and steps it by a fixed frame time. A test usually calls BuildStage,
 * adds agents or obstacles, and then waits with StepUntil or WalkToRest. Both report a timeout
 * through their return value instead of failing, so the caller has to compare it with its limit.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace NavigationTestStage {

using namespace Engine;

constexpr float kFrame = 1.0f / 30.0f;

/// A ground slab whose top face is at y = 0.
inline NavMeshSource Ground(float aMinX, float aMaxX, float aMinZ, float aMaxZ)
{
    // Ground(-10, 10, -10, 10) gives the centre (0, -0.5, 0) and the size (20, 1, 20). Minimums
    // must be below maximums, or the size turns negative.
    return NavMeshSource::Box({(aMinX + aMaxX) * 0.5f, -0.5f, (aMinZ + aMaxZ) * 0.5f}, {aMaxX - aMinX, 1.0f, aMaxZ - aMinZ},
                              NavMeshSourceKind::WalkableSurface);
}

/// A 2 m tall solid block standing on the ground.
inline NavMeshSource Block(float aMinX, float aMaxX, float aMinZ, float aMaxZ)
{
    return NavMeshSource::Box({(aMinX + aMaxX) * 0.5f, 1.0f, (aMinZ + aMaxZ) * 0.5f}, {aMaxX - aMinX, 2.0f, aMaxZ - aMinZ},
                              NavMeshSourceKind::Obstacle);
}

/// Small tiles so a 20 m stage has a few of them and obstacle changes span frames.
inline NavMeshBuildSettings SmallStageSettings()
{
    NavMeshBuildSettings settings;
    settings.cellSize = 0.15f;
    // Counted in cells: 32 x 0.15 m makes tiles of 4.8 m.
    settings.tileSize = 32;
    return settings;
}

// Leaves out y, so a height difference between an agent and its target does not count.
inline float Horizontal(Vector3 aA, Vector3 aB) { return std::hypot(aA.x - aB.x, aA.z - aB.z); }

/// One world with its navigation, stepped headless at 30 frames per second.
class NavigationFixture : public testing::Test {
protected:
    void BuildStage(const std::vector<NavMeshSource>& aSources)
    {
        ASSERT_TRUE(navigation.Build(aSources, SmallStageSettings()));
    }
    NavMeshAgent& AddAgent(Vector3 aPosition, const char* aName = "Agent")
    {
        GameObject& object = GameObject::Create(aName);
        object.transform().SetPosition(aPosition);
        // The position is set before the component is added, so the agent starts out at its place.
        return object.AddComponent<NavMeshAgent>();
    }
    NavMeshObstacle& AddObstacle(Vector3 aPosition, Vector3 aSize, float aYawDegrees = 0.0f, const char* aName = "Door")
    {
        GameObject& object = GameObject::Create(aName);
        object.transform().SetPosition(aPosition);
        object.transform().SetRotation(Quaternion::Euler(0.0f, aYawDegrees, 0.0f));
        NavMeshObstacle& obstacle = object.AddComponent<NavMeshObstacle>();
        obstacle.SetSize(aSize);
        return obstacle;
    }
    /// Steps until aIsDone or aMaxFrames; calls aEachFrame after every frame. Returns the frames run.
    int StepUntil(const std::function<bool()>& aIsDone, int aMaxFrames, const std::function<void()>& aEachFrame = {})
    {
        // At least one frame runs before the condition is asked, even if it already holds, so a
        // change made just before the call gets a step to take effect.
        for (int frame = 1; frame <= aMaxFrames; ++frame) {
            world.Step(kFrame);
            if (aEachFrame)
                aEachFrame();
            if (aIsDone())
                return frame;
        }
        // One more than the limit marks a timeout; a condition met in the very last frame still
        // returns aMaxFrames.
        return aMaxFrames + 1;
    }
    // All three parts are needed: a pending path has no final distance yet, and an agent near its
    // end may still be moving. On a partial path the agent rests at the nearest reachable point.
    static bool IsAtRest(const NavMeshAgent& aAgent)
    {
        return !aAgent.pathPending() && aAgent.remainingDistance() <= 0.1f && aAgent.velocity().magnitude() < 1e-3f;
    }
    int WalkToRest(NavMeshAgent& aAgent, int aMaxFrames = 900, const std::function<void()>& aEachFrame = {})
    {
        return StepUntil([&] { return IsAtRest(aAgent); }, aMaxFrames, aEachFrame);
    }

    World world;
    // Refers to a service of the world above, so world must stay declared before it.
    NavigationWorld& navigation = world.Service<NavigationWorld>();
    ScopedLogCapture log;
};

} // namespace NavigationTestStage
