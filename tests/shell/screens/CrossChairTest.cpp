/*
 * Checks the kick a CrossChair gives its parts when a shot is fired. ShotAnimation moves each item
 * to its far position at once, then the frames run by the fixture bring it back along the curve
 * over animationTime.
 */
#include "InGameTestWorld.h"

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/screens/ingame/CrossChair.h"

#include <gtest/gtest.h>

using namespace Brindle;
using Engine::Vector3;

namespace {

class CrossChairTest : public InGameTest::InGameWorld {
protected:
    CrossChairTest()
    {
        Engine::GameObject& object = Engine::GameObject::Create("CrossChair", root->transform());
        crossChair = &object.AddComponent<CrossChair>();
        part = &Engine::GameObject::Create("Part", object.transform()).transform();
        part->SetLocalPosition({0, 20, 0});
        // The part rests at y 20 and is kicked out to y 40.
        crossChair->items.push_back({Engine::Handle<Engine::Transform>(part), Vector3{0, 20, 0}, Vector3{0, 40, 0}});
        crossChair->animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        crossChair->animationTime = 0.5f;
        StepFrames(1);
    }
    CrossChair* crossChair = nullptr;
    Engine::Transform* part = nullptr;
};

} // namespace

TEST_F(CrossChairTest, AShotKicksThePartsOutAndTheCurveBringsThemBack)
{
    crossChair->ShotAnimation();
    EXPECT_EQ(part->localPosition(), (Vector3{0, 40, 0})) << "out at once";
    RunSeconds(0.25f);
    // 0.25 s of 0.5 s is half the curve: 40 + (20 - 40) * 0.5 = 30.
    EXPECT_NEAR(part->localPosition().y, 30.0f, 0.01f) << "halfway along a linear curve";
    RunSeconds(0.35f);
    EXPECT_FALSE(crossChair->IsAnimate());
    EXPECT_FLOAT_EQ(part->localPosition().y, 20.0f);
}

TEST_F(CrossChairTest, AKickOfNoLengthEndsAtTheCurvesEndWithoutDividingByZero)
{
    // Dividing elapsed time by this length would give no usable curve position, so the kick has to
    // finish at rest.
    crossChair->animationTime = 0.0f;
    crossChair->ShotAnimation();
    StepFrames(2);
    EXPECT_FALSE(crossChair->IsAnimate());
    EXPECT_FLOAT_EQ(part->localPosition().y, 20.0f);
}
