/*
 * Steps a CameraBrain frame by frame and checks the pose, field of view and blend state it gives
 * the real camera when virtual cameras compete for it. The fixture holds one world and one tagged
 * object carrying both Camera and CameraBrain; tests add virtual cameras beside it and read the
 * outcome from that object's transform. A change of priority, enabled state or target is checked
 * after a later world step, so the usual order is to step once to make a camera live, change
 * something, then step again.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/platform/camera/VectorAssertions.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using CameraTestSupport::Near;

namespace {

// Ten of these frames fill the 0.5 s blend that applies when a test sets no blend time, and five
// land on its middle.
constexpr float kFrame = 0.05f;

class CameraBrainTest : public testing::Test {
protected:
    CameraBrainTest()
        : cameraObject(GameObject::Create("Main Camera")),
          camera(cameraObject.AddComponent<Camera>()),
          brain(cameraObject.AddComponent<CameraBrain>())
    {
        cameraObject.SetTag("MainCamera");
    }

    // Angles are in degrees. The returned component leads back to its object through gameObject(),
    // which is how tests deactivate or destroy the virtual camera.
    VirtualCamera& MakeVirtualCamera(const std::string& aName, int aPriority, Vector3 aPosition, Vector3 aEuler = {})
    {
        GameObject& object = GameObject::Create(aName);
        object.transform().SetPosition(aPosition);
        object.transform().SetEulerAngles(aEuler);
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.SetPriority(aPriority);
        return virtualCamera;
    }

    Vector3 CameraPosition() const { return cameraObject.transform().position(); }

    // Declared before the references so that the world exists when the constructor creates the
    // camera object; members are initialised in the order of declaration.
    World world;
    GameObject& cameraObject;
    Camera& camera;
    CameraBrain& brain;
};

} // namespace

TEST_F(CameraBrainTest, FirstLiveVirtualCameraIsCutTo)
{
    VirtualCamera& overview = MakeVirtualCamera("Overview", 10, {0, 20, -20}, {45, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &overview);
    // The first live camera has no earlier one to blend from, so a single frame brings the whole
    // pose even though the blend time has not been set to zero.
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Near(CameraPosition(), {0, 20, -20}));
    EXPECT_TRUE(Near(cameraObject.transform().rotation(), Quaternion::Euler(45, 0, 0)));
}

TEST_F(CameraBrainTest, RaisingAPriorityBlendsToTheOtherPoseOverTheBlendTime)
{
    MakeVirtualCamera("Player", 10, {0, 10, -10}, {45, 0, 0});
    VirtualCamera& swing = MakeVirtualCamera("Swing", 5, {20, 10, -10}, {45, 90, 0});
    world.Step(kFrame);
    ASSERT_TRUE(Near(CameraPosition(), {0, 10, -10}));

    // The change from 5 to 20 overtakes Player's 10, and the next step already counts as the first
    // 0.05 s of the blend.
    swing.SetPriority(20);
    // Elapsed blend time after each frame and the eased weight (smoothstep) it gives.
    struct Sample {
        float elapsed;
        float weight;
    };
    // With t as elapsed time over 0.5 s, the weight is t * t * (3 - 2t). At 0.05 s, t is 0.1 and
    // the weight 0.01 * 2.8 = 0.028, which puts the camera at x = 0.56 of the 20 units.
    const Sample samples[] = {{0.05f, 0.028f}, {0.1f, 0.104f}, {0.25f, 0.5f}, {0.4f, 0.896f}, {0.45f, 0.972f}, {0.5f, 1.0f}};
    float elapsed = 0.0f;
    for (const Sample& sample : samples) {
        // The elapsed time carries over from sample to sample, so going from 0.1 to 0.25 runs
        // three more frames. The small margin keeps rounding in the repeated sum from adding a
        // frame too many.
        while (elapsed < sample.elapsed - 1e-4f) {
            world.Step(kFrame);
            elapsed += kFrame;
        }
        SCOPED_TRACE("after " + std::to_string(sample.elapsed) + " s");
        // The incoming camera counts as active from the first frame of the blend, not only once it
        // ends.
        EXPECT_EQ(brain.ActiveVirtualCamera(), &swing);
        EXPECT_TRUE(Near(CameraPosition(), {20 * sample.weight, 10, -10}, 0.01f));
    }
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Near(cameraObject.transform().rotation(), Quaternion::Euler(45, 90, 0)));
}

TEST_F(CameraBrainTest, HalfwayThroughABlendTheRotationIsHalfwayToo)
{
    MakeVirtualCamera("Left", 10, {0, 0, 0}, {0, 0, 0});
    VirtualCamera& right = MakeVirtualCamera("Right", 0, {0, 0, 0}, {0, 90, 0});
    world.Step(kFrame);
    right.SetPriority(11);
    // Five frames are 0.25 s, half of the blend, where the eased weight is exactly 0.5; half of
    // the 90 degree turn is 45. Both cameras share one position, so only the rotation can change.
    world.RunFrames(5, kFrame);
    EXPECT_TRUE(Near(cameraObject.transform().rotation(), Quaternion::Euler(0, 45, 0)));
}

TEST_F(CameraBrainTest, CutStyleOrZeroBlendTimeSwitchesAtOnce)
{
    struct Case {
        const char* name;
        CameraBlendStyle style;
        float blendTime;
    };
    // Each case leaves the other setting able to blend: the cut has a real blend time, and the
    // zero time has an easing style. Either one alone must therefore be enough to switch at once.
    const Case cases[] = {{"cut style", CameraBlendStyle::Cut, 0.5f}, {"zero blend time", CameraBlendStyle::EaseInOut, 0.0f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VirtualCamera& first = MakeVirtualCamera("First", 10, {1, 2, 3});
        VirtualCamera& second = MakeVirtualCamera("Second", 0, {7, 8, 9});
        brain.SetBlendStyle(test.style);
        brain.SetBlendTime(test.blendTime);
        // Makes the first camera live. That switch would be a cut in any case, so only the step
        // after the priority change tests the setting.
        world.Step(kFrame);
        second.SetPriority(30);
        world.Step(kFrame);
        EXPECT_FALSE(brain.IsBlending());
        EXPECT_TRUE(Near(CameraPosition(), {7, 8, 9}));
        // Both cameras must be gone before the next case, or the leftover one with priority 30
        // would beat the new pair's 10. The extra step lets the destruction take effect.
        GameObject::Destroy(&first.gameObject());
        GameObject::Destroy(&second.gameObject());
        world.Step(kFrame);
    }
}

TEST_F(CameraBrainTest, LinearBlendMovesEvenly)
{
    MakeVirtualCamera("From", 10, {0, 0, 0});
    VirtualCamera& to = MakeVirtualCamera("To", 0, {10, 0, 0});
    brain.SetBlendStyle(CameraBlendStyle::Linear);
    brain.SetBlendTime(1.0f);
    world.Step(kFrame);
    to.SetPriority(20);
    // Four frames are 0.2 s of a 1 s blend, so a linear weight gives 10 * 0.2 = 2. The eased curve
    // would give only about 1.04, well outside the tolerance.
    world.RunFrames(4, kFrame);
    EXPECT_TRUE(Near(CameraPosition(), {2, 0, 0}, 0.01f));
}

TEST_F(CameraBrainTest, DeactivatingTheLiveCameraBlendsBackToTheNextHighest)
{
    MakeVirtualCamera("Player", 10, {0, 10, -10});
    VirtualCamera& tutorial = MakeVirtualCamera("Tutorial", 50, {30, 10, -10});
    world.Step(kFrame);
    ASSERT_TRUE(Near(CameraPosition(), {30, 10, -10}));

    // The outgoing camera is inactive for the whole blend, yet the move must still start from its
    // pose: x goes from 30 to 15 after five frames and to 0 after ten.
    tutorial.gameObject().SetActive(false);
    world.RunFrames(5, kFrame);
    EXPECT_TRUE(Near(CameraPosition(), {15, 10, -10}, 0.01f)) << "halfway back after half the blend";
    world.RunFrames(5, kFrame);
    EXPECT_TRUE(Near(CameraPosition(), {0, 10, -10}));
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheCameraEnabledLast)
{
    VirtualCamera& first = MakeVirtualCamera("First", 10, {1, 0, 0});
    VirtualCamera& second = MakeVirtualCamera("Second", 10, {2, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &second);
    // With the second camera out, the first takes over. Both are then switched on again between
    // two steps, the second one last, so it is the order of enabling that must decide the tie.
    second.SetEnabled(false);
    world.Step(kFrame);
    first.SetEnabled(false);
    first.SetEnabled(true);
    second.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &second);
}

TEST_F(CameraBrainTest, WithoutVirtualCamerasTheCameraStaysWhereItIs)
{
    // With nothing to follow, the brain must leave the transform alone, so a position set by hand
    // survives several frames.
    cameraObject.transform().SetPosition({4, 5, 6});
    world.RunFrames(3, kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_TRUE(Near(CameraPosition(), {4, 5, 6}));
}

TEST_F(CameraBrainTest, FollowKeepsTheOffsetToAMovingTarget)
{
    GameObject& player = GameObject::Create("Player");
    VirtualCamera& follower = MakeVirtualCamera("Follower", 10, {});
    follower.SetFollow(&player.transform());
    follower.SetFollowOffset({0, 8, -6});
    for (int frame = 1; frame <= 10; ++frame) {
        // The target moves before the step, and the camera must use this frame's position, not the
        // last one. On frame 4 the player is at (2, 0, 1) and the camera at (2, 8, -5).
        player.transform().SetPosition({0.5f * static_cast<float>(frame), 0, 0.25f * static_cast<float>(frame)});
        world.Step(kFrame);
        EXPECT_TRUE(Near(CameraPosition(), player.transform().position() + Vector3(0, 8, -6)));
    }
}

TEST_F(CameraBrainTest, DampedFollowLagsThenSettlesOnTheOffset)
{
    GameObject& player = GameObject::Create("Player");
    VirtualCamera& follower = MakeVirtualCamera("Follower", 10, {});
    follower.SetFollow(&player.transform());
    follower.SetFollowOffset({0, 5, -5});
    follower.SetFollowDamping(0.2f);
    world.Step(kFrame);
    ASSERT_TRUE(Near(CameraPosition(), {0, 5, -5})) << "going live jumps to the target";

    player.transform().SetPosition({10, 0, 0});
    world.Step(kFrame);
    // The share of the gap closed in one frame is 1 - e^(-0.05 / 0.2), about 0.221, so the camera
    // reaches roughly x = 2.21 of 10.
    const float firstShare = 1.0f - std::exp(-kFrame / 0.2f);
    EXPECT_TRUE(Near(CameraPosition(), {10 * firstShare, 5, -5}));
    // Sixty frames are 3 s, or 15 damping times, which leaves a gap of a few millionths, far below
    // the tolerance.
    world.RunFrames(60, kFrame);
    EXPECT_TRUE(Near(CameraPosition(), {10, 5, -5}));
}

TEST_F(CameraBrainTest, LookAtTurnsTheCameraTowardTheTarget)
{
    GameObject& checkpoint = GameObject::Create("Checkpoint");
    checkpoint.transform().SetPosition({6, 0, 4});
    VirtualCamera& swing = MakeVirtualCamera("Swing", 10, {});
    swing.SetFollow(&checkpoint.transform());
    swing.SetLookAt(&checkpoint.transform());
    swing.SetFollowOffset({0, 10, -10});
    world.Step(kFrame);
    EXPECT_TRUE(Near(CameraPosition(), {6, 10, -6}));
    // From (6, 10, -6) to the target at (6, 0, 4) the direction is (0, -10, 10), which is 45
    // degrees downward.
    EXPECT_TRUE(Near(cameraObject.transform().forward(), Vector3(0, -10, 10).normalized()));

    checkpoint.transform().SetPosition({-2, 0, 0});
    world.Step(kFrame);
    // A target that is looked at sits in the middle of the viewport. Its depth is the full
    // distance, the square root of 10 * 10 + 10 * 10.
    EXPECT_TRUE(Near(camera.WorldToViewportPoint({-2, 0, 0}), {0.5f, 0.5f, std::sqrt(200.0f)}));
}

TEST_F(CameraBrainTest, DestroyedTargetsAreDropped)
{
    GameObject& target = GameObject::Create("Target");
    VirtualCamera& follower = MakeVirtualCamera("Follower", 10, {});
    follower.SetFollow(&target.transform());
    follower.SetLookAt(&target.transform());
    world.Step(kFrame);
    const Vector3 before = CameraPosition();
    GameObject::Destroy(&target);
    // Once the target is destroyed, both pointers must read null instead of dangling, and the
    // camera must hold its last pose.
    world.RunFrames(2, kFrame);
    EXPECT_EQ(follower.follow(), nullptr);
    EXPECT_EQ(follower.lookAt(), nullptr);
    EXPECT_TRUE(Near(CameraPosition(), before));
}

TEST_F(CameraBrainTest, VirtualCameraFieldOfViewReachesTheCamera)
{
    camera.SetFieldOfView(50.0f);
    VirtualCamera& wide = MakeVirtualCamera("Wide", 10, {});
    wide.SetFieldOfView(70.0f);
    VirtualCamera& plain = MakeVirtualCamera("Plain", 0, {});
    // A cut makes the new field of view show in full after one step, with no blended value
    // between.
    brain.SetBlendStyle(CameraBlendStyle::Cut);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 70.0f);
    // By now the camera's own field holds 70, so the original 50 has to be remembered elsewhere to
    // be given back.
    plain.SetPriority(20);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 50.0f) << "a virtual camera without a lens gives back the camera's own";
}

TEST_F(CameraBrainTest, ARigIsReadFromData)
{
    RegisterCameraTypes(TypeRegistry::Instance());
    // The paths are relative to Follow Camera: ".." goes up to Rig, and Player is then found among
    // its children.
    const char* text = R"({ "name": "Rig", "children": [
        { "name": "Game Camera", "tag": "MainCamera", "components": [
            { "type": "Camera", "fieldOfView": 40, "farClipPlane": 300 },
            { "type": "CameraBrain", "blendTime": 1, "blendStyle": "Linear" } ] },
        { "name": "Player", "position": [2, 0, 3] },
        { "name": "Follow Camera", "components": [
            { "type": "VirtualCamera", "priority": 12, "follow": "../Player", "lookAt": "../Player",
              "followOffset": [0, 6, -4] } ] } ] })";
    DataValue data;
    std::string error;
    ASSERT_TRUE(DataValue::Parse(text, data, error)) << error;
    SceneBuilder builder("Rig.json");
    std::unique_ptr<GameObject> built = builder.BuildDetached(data);
    ASSERT_TRUE(builder.Finish());
    ASSERT_NE(built, nullptr);
    // The detached tree is owned by the unique_ptr until the scene adopts it; from here on only
    // the returned reference may be used, since built is empty.
    GameObject& rig = world.ActiveScene().AdoptRoot(std::move(built));
    GameObject::Destroy(&cameraObject); // the fixture's camera makes way for the loaded one
    world.Step(kFrame);

    Camera* loaded = Camera::main();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(&loaded->gameObject(), &rig.transform().GetChild(0).gameObject());
    EXPECT_FLOAT_EQ(loaded->fieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(loaded->farClipPlane(), 300.0f);
    auto* loadedBrain = loaded->GetComponent<CameraBrain>();
    ASSERT_NE(loadedBrain, nullptr);
    EXPECT_EQ(loadedBrain->blendStyle(), CameraBlendStyle::Linear);
    EXPECT_FLOAT_EQ(loadedBrain->blendTime(), 1.0f);
    // Player at (2, 0, 3) plus the offset (0, 6, -4) gives (2, 6, -1). The position is reached in
    // one step despite the 1 s blend time, because the first live camera is cut to.
    EXPECT_TRUE(Near(loaded->transform().position(), {2, 6, -1}));
    // The target lies 6 below and 4 ahead, so its depth is the square root of 36 + 16.
    EXPECT_TRUE(Near(loaded->WorldToViewportPoint({2, 0, 3}), {0.5f, 0.5f, std::sqrt(52.0f)}));
}
