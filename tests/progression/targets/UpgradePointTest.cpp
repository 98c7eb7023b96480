/*
 * Checks that an upgrade point's jump can be restarted halfway without drifting, and that the
 * glyph's idle animation pauses for the jump and resumes afterwards. The test records the resting
 * height first and measures every later height against it.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "progression/targets/IdleTweenAnimation.h"
#include "progression/targets/UpgradePoint.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

class UpgradePointTest : public ProgressionWorldTest {
protected:
    UpgradePoint& MakePoint(float aHeight)
    {
        BuildStage(R"({"name": "Point", "template": "Progression/UpgradePoint", "position": [0, )" + std::to_string(aHeight) + ", 0]}");
        world.Step(ProgressionWorld::Frame);
        return Find<UpgradePoint>("Point");
    }
};

} // namespace

TEST_F(UpgradePointTest, RestartingMidJumpKillsTheRunningRiseAndSpinAndLandsWhereItRested)
{
    // A height of 3 makes local and world height differ, so a rise that mixed up the two frames
    // would miss the expected values.
    UpgradePoint& point = MakePoint(3.0f);
    Transform& glyph = *point.transform().Find("Glyph");
    auto& idle = *glyph.gameObject().GetComponent<IdleTweenAnimation>();
    EXPECT_TRUE(idle.IsPlaying());
    const float rest = glyph.localPosition().y;

    point.PlayUpgradeAnimation();
    EXPECT_FALSE(idle.IsPlaying()) << "the idle bob holds during the jump";
    RunSeconds(0.6f);
    EXPECT_GT(glyph.localPosition().y, rest) << "rising in its own frame, whatever the point's height";
    EXPECT_GT(Quaternion::Angle(glyph.localRotation(), Quaternion::identity()), 10.0f) << "spinning";

    point.PlayUpgradeAnimation();
    RunSeconds(1.0f);
    // A rise restarted from the height reached after 0.6 seconds, or one running on beside the new
    // one, would not top out at rest + 0.5.
    EXPECT_NEAR(glyph.localPosition().y, rest + 0.5f, 0.02f) << "the restarted rise tops out one distance above the rest";
    RunSeconds(1.05f);
    EXPECT_FALSE(point.IsAnimating());
    EXPECT_NEAR(glyph.localPosition().y, rest, 0.02f);
    EXPECT_EQ(glyph.localRotation(), Quaternion::identity()) << "the spin ends by resetting the rotation";
    EXPECT_TRUE(idle.IsPlaying()) << "the idle bob resumes after landing";
}
