// The walker on a small level of open ground with a wall across the way (data-walk): it
// follows the navigation mesh around the wall and reports arrival at the point behind it,
// and with no mesh it walks straight into the wall and reports the walk stuck. Both walks
// run in the real frame loop, through the world's input like the autoplay's.

#include "autoplay/FlatDistance.h"
#include "autoplay/PathWalker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr float Step = 1.0f / 60.0f;
/// Straight ahead of the player, behind the wall (z 3.5 to 4.5, x -4 to 4).
constexpr Vector3 BehindTheWall = {0.0f, 0.0f, 8.0f};

/// Steps the walker from the world's input poll, as the autoplay does.
class WalkingSource final : public InputSource {
public:
    explicit WalkingSource(const Transform& aPlayer) : _player(aPlayer) {}

    void Poll(std::vector<PointerEvent>& aEvents) override
    {
        const float rim = PathWalker::StickRimPixels();
        if (progress == PathWalker::Progress::Walking && rim > 0.0f)
            progress = walker.Step(_player.position(), Time::time(), Time::deltaTime());
        walker.Poll(aEvents, rim, Time::unscaledTime());
    }
    void WalkTo(Vector3 aPoint)
    {
        walker.Start(_player.position(), aPoint, Time::time());
        progress = PathWalker::Progress::Walking;
    }

    PathWalker walker;
    PathWalker::Progress progress = PathWalker::Progress::Arrived;

private:
    const Transform& _player;
};

class PathWalkerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Random::InitState(5);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
        // Play begins and the stick is switched on.
        ASSERT_TRUE(session.RunUntil([] { return PathWalker::StickRimPixels() > 0.0f; }, 2.0f));
        player = &GameObject::Find("Stage/Player")->transform();
        source = std::make_unique<WalkingSource>(*player);
        session.World().Service<Input>().SetSource(source.get());
    }
    void TearDown() override { session.World().Service<Input>().SetSource(nullptr); }

    /// Runs until the walk is over or aSeconds pass; the seconds it took.
    float RunWalk(float aSeconds)
    {
        const float start = Time::time();
        session.RunUntil([&] { return source->progress != PathWalker::Progress::Walking; }, aSeconds);
        return Time::time() - start;
    }
    /// The finger is up and the player's stick points nowhere a few frames on.
    void ExpectFingerLifted()
    {
        session.RunFrames(3);
        EXPECT_FALSE(source->walker.IsPressed());
        EXPECT_EQ(TestSupport::GameSession::Stick()->Direction(), Vector2(0.0f, 0.0f));
    }

    TestSupport::GameSession session{"../autoplay/data-walk", Step};
    const Transform* player = nullptr;
    std::unique_ptr<WalkingSource> source;
};

TEST_F(PathWalkerTest, FollowsTheMeshAroundAWallAndReportsArrivalAtThePointBehindIt)
{
    source->WalkTo(BehindTheWall);
    const std::vector<Vector3>& path = source->walker.Path();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](Vector3 aCorner) { return std::abs(aCorner.x) > 4.0f; }))
        << "the path rounds an end of the wall";

    RunWalk(10.0f);
    ASSERT_EQ(source->progress, PathWalker::Progress::Arrived);
    EXPECT_LT(FlatDistance(player->position(), BehindTheWall), 0.3f)
        << "stopped at " << player->position().x << ", " << player->position().z;
    ExpectFingerLifted();
    EXPECT_LT(FlatDistance(player->position(), BehindTheWall), 0.5f) << "the stop does not overshoot";
}

TEST_F(PathWalkerTest, WalksStraightIntoTheWallWithoutAMeshAndReportsTheWalkStuck)
{
    session.World().Service<NavigationWorld>().Clear();
    source->WalkTo(BehindTheWall);
    ASSERT_EQ(source->walker.Path().size(), 1u) << "no mesh: one straight leg to the point";

    const float seconds = RunWalk(10.0f);
    ASSERT_EQ(source->progress, PathWalker::Progress::Stuck);
    EXPECT_GT(seconds, 2.0f) << "a walk is stuck only after seconds without progress";
    EXPECT_LT(seconds, 3.0f) << "the wall is 3 m away: a fraction of a second's walk, then two seconds pressing";
    EXPECT_LT(player->position().z, 3.5f) << "the player stands before the wall";
    ExpectFingerLifted();
}

} // namespace
