/*
 * Checks two belt visuals, a scrolling texture and a shader time scale, by creating each from
 * JSON, stepping the world and reading back the value it computes from speed, boost and direction.
 */
#include "production/conveyors/ConveyorWorldFixture.h"

#include "production/conveyors/ConveyorMover.h"
#include "production/conveyors/TextureMover.h"

using namespace Engine;
using ConveyorWorld::ConveyorWorldTest;
using ConveyorWorld::Frame;

namespace {

using BeltLooksTest = ConveyorWorldTest;

} // namespace

TEST_F(BeltLooksTest, ATextureScrollsAtItsSpeedWrapsAtOneAndRunsTwiceAsFastWhenBoosted)
{
    auto& mover = *FromJson(R"({"name": "Belt", "components": [{"type": "TextureMover", "_speed": 0.5}]})").GetComponent<TextureMover>();
    RunSeconds(1.0f);
    EXPECT_NEAR(mover.TextureOffset().y, 0.5f, 1e-4f);
    RunSeconds(1.04f);
    // 2.04 seconds at 0.5 per second would give 1.02. Ending at 0.01 rather than 0.02 shows that
    // the offset is set back to zero instead of having 1 subtracted.
    EXPECT_NEAR(mover.TextureOffset().y, 0.01f, 1e-4f) << "wrapped to (0, 0) on reaching 1, then on";
    EXPECT_EQ(mover.TextureOffset().x, 0.0f);
    mover.EnableBoost();
    EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 1.0f);
    mover.DisableBoost();
    EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 0.5f);
}

TEST_F(BeltLooksTest, ABeltShaderRunsAtTwiceItsInitialisedSpeedScaledAndBoostsByItsMultiplier)
{
    const struct {
        const char* name;
        bool isInvert;
        bool isBoosted;
        float timeScale;
    } cases[] = {
        {"forward", false, false, 0.3f},
        {"inverted", true, false, -0.3f},
        {"boosted", false, true, 0.6f},
        {"boosted and inverted", true, true, -0.6f},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto& mover = *FromJson(std::string(R"({"name": "Belt", "components": [{"type": "ConveyorMover", "_speedScale": 0.1, "isInvert": )") +
                                (testCase.isInvert ? "true" : "false") + "}]}")
                           .GetComponent<ConveyorMover>();
        // The forward value is 2 x 1.5 x 0.1 = 0.3. The boost multiplies it by the 2.0 passed
        // here, giving 0.6, and inversion flips the sign. Each boost change is followed by a step
        // before the value is read.
        mover.Initialize(1.5f, 2.0f);
        if (testCase.isBoosted)
            mover.EnableBoost();
        world.Step(Frame);
        EXPECT_NEAR(mover.TimeScale(), testCase.timeScale, 1e-6f);
        mover.DisableBoost();
        world.Step(Frame);
        EXPECT_NEAR(mover.TimeScale(), testCase.isInvert ? -0.3f : 0.3f, 1e-6f);
        GameObject::Destroy(&mover.gameObject());
    }
}
