/*
 * Tests a device built from JSON whose DeviceWorking drives a rotator, a mover and a particle
 * effect as one. Animate switches them all within the call, whereas movement and a changed speed
 * show only after frames have run. The tests compare the parts' transforms with values worked out
 * from the linear curves.
 */
#include "production/lines/LineWorldFixture.h"

#include "platform/animation/ParticleSystem.h"
#include "production/lines/DeviceWorking.h"

using namespace Engine;
using Brindle::DeviceMover;
using Brindle::DeviceRotator;
using Brindle::DeviceWorking;
using LineWorld::Frame;
using LineWorld::LineWorldTest;

namespace {

class DeviceAnimationTest : public LineWorldTest {
protected:
    void SetUp() override
    {
        LineWorldTest::SetUp();
        // The ./ paths name children of the device. The effect has playOnAwake off, so that it
        // plays only once Animate starts it.
        GameObject& device = FromJson(R"({"name": "Device", "components": [
            {"type": "DeviceWorking", "curve": "linear", "duration": 1, "speed": 1, "from": [1, 1, 1], "to": [2, 2, 2],
             "rotators": ["./Wheel"], "deviceMover": "./Piston", "effects": ["./Smoke"]}],
            "children": [
              {"name": "Wheel", "components": [{"type": "DeviceRotator", "dir": [0, 1, 0], "angularSpeed": 90}]},
              {"name": "Piston", "components": [{"type": "DeviceMover", "curve": "linear", "initialOffset": 0.5, "duration": 1,
                                                  "from": [0, 0, 0], "to": [0, 2, 0]}]},
              {"name": "Smoke", "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false}}]}]})");
        working = device.GetComponent<DeviceWorking>();
        rotator = device.transform().Find("Wheel")->GetComponent<DeviceRotator>();
        mover = device.transform().Find("Piston")->GetComponent<DeviceMover>();
        smoke = device.transform().Find("Smoke")->GetComponent<ParticleSystem>();
        world.Step(Frame);
    }

    DeviceWorking* working = nullptr;
    DeviceRotator* rotator = nullptr;
    DeviceMover* mover = nullptr;
    ParticleSystem* smoke = nullptr;
};

} // namespace

TEST_F(DeviceAnimationTest, AnimatingSwitchesTheWholeDeviceOnAndOff)
{
    EXPECT_FALSE(working->IsAnimating());
    working->Animate(true);
    EXPECT_TRUE(rotator->IsAnimating());
    EXPECT_TRUE(mover->IsAnimating());
    EXPECT_TRUE(smoke->isPlaying());
    working->Animate(false);
    EXPECT_FALSE(rotator->IsAnimating());
    EXPECT_FALSE(mover->IsAnimating());
    EXPECT_FALSE(smoke->isPlaying());
    // Read after switching off, so whatever scale the device stopped at must hold. A pulse still
    // running would change it within the half second.
    const Vector3 held = working->transform().localScale();
    RunSeconds(0.5f);
    EXPECT_EQ(working->transform().localScale(), held);
}

TEST_F(DeviceAnimationTest, TheDevicePulsesAlongItsCurveAndRestartsAtItsDuration)
{
    working->Animate(true);
    RunSeconds(0.5f);
    // Half of the pass from 1 to 2 gives 1.5. The mover adds its 0.5 offset and is at its end, 2,
    // and the wheel has turned 90 x 0.5 = 45 degrees.
    EXPECT_NEAR(working->transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(mover->transform().localPosition().y, 2.0f, 1e-4f) << "the mover began half-way (its offset)";
    EXPECT_NEAR(rotator->transform().eulerAngles().y, 45.0f, 1e-2f);
    // This makes 1.06 s in all, shortly into the second pass, so the scale is near 1 again rather
    // than at 2.
    RunSeconds(0.56f);
    EXPECT_LT(working->transform().localScale().x, 1.1f) << "restarted once its time reached the duration";
}

TEST_F(DeviceAnimationTest, ASpeedChangeReachesTheMoverAndTheRotatorsInTheNextFrame)
{
    working->Animate(true);
    // Writes the field alone; the parts keep their old speed until the device's next frame hands
    // the new one on.
    working->speed = 2.0f;
    EXPECT_FLOAT_EQ(mover->speed, 1.0f);
    world.Step(Frame);
    EXPECT_FLOAT_EQ(mover->speed, 2.0f);
    EXPECT_FLOAT_EQ(rotator->speed, 2.0f);
    // Read once the new speed has arrived, so the difference covers doubled motion only: 90 x 2 x
    // 0.2 = 36 degrees.
    const float before = rotator->transform().eulerAngles().y;
    RunSeconds(0.2f);
    EXPECT_NEAR(rotator->transform().eulerAngles().y - before, 36.0f, 1e-2f) << "90 degrees per second, twice as fast";
}
