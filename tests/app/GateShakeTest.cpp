// The real level 0: opening a sector's gate gives the main camera one short, small view
// shake, and the camera's view is its own again once the shake is over.

#include "framework/cameras/KilnCameraShake.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/LogConsole.h"
#include "progression/targets/BigDoors.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;
using Kiln::Cameras::KilnCameraShake;

namespace {

// Runs the level with a fixed seed and time step, unlocks one gate directly and follows the
// camera's shake from start to end. The fixture brings the session to a loaded level and fetches
// the camera; the test hooks the shake's event to gather the largest offset and the frame count,
// then holds both against limits.
class GateShakeTest : public testing::Test {
protected:
    void SetUp() override
    {
        Random::InitState(11);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f)) << "the level loads";
        session.RunFrames(30);
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    // Declared before the session so that it is built first and destroyed last, and also hears
    // what the session logs while starting.
    ScopedLogCapture capture;
    TestSupport::GameSession session{"data-real", 0.02f};
    Camera* camera = nullptr;
};

} // namespace

TEST_F(GateShakeTest, OpeningTheBakeryGateShakesTheViewBrieflyAndSubtly)
{
    KilnCameraShake* shake = KilnCameraShake::Current();
    ASSERT_NE(shake, nullptr) << "the main camera carries the shake";
    EXPECT_EQ(shake->cameras.at(0).Get(), camera);
    float largestOffset = 0.0f;
    int shakenFrames = 0;
    // Hooked up before the gate is unlocked, so that the first shaken frame is counted too.
    shake->EventShakeOffset.Add([&](Vector3 aOffset, Quaternion) {
        largestOffset = std::max(largestOffset, aOffset.magnitude());
        ++shakenFrames;
    });

    Transform* gate = GameObject::Find("Stage")->transform().Find("Sectors/Bakery/Gate");
    ASSERT_NE(gate, nullptr);
    gate->gameObject().GetComponent<BigDoors>()->PlayUnlockAnimation();
    ASSERT_TRUE(session.RunUntil([&] { return shake->IsShaking(); }, 5.0f)) << "the shake starts as the leaves swing";
    EXPECT_TRUE(camera->hasCustomWorldToCameraMatrix());
    // Relies on the wait above: before the shake starts, this condition already holds.
    ASSERT_TRUE(session.RunUntil([&] { return !shake->IsShaking(); }, 2.0f));
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix()) << "the view follows the camera object again";
    EXPECT_GT(largestOffset, 0.0f);
    EXPECT_LE(largestOffset, 0.08f) << "a nudge of a few centimetres, not a quake";
    // 40 frames of 0.02 s make 0.8 s.
    EXPECT_LE(shakenFrames, 40) << "under a second at 50 frames a second";
    EXPECT_FALSE(capture.Contains(LogChannel::Error, ""));
}
