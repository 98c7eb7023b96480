/*
 * Drives a camera shake through a headless world in fixed 0.02 second frames and checks the view,
 * the events and the offsets it produces. The fixture hangs a camera with a shake component under
 * a moved and turned rig, keeps the view at rest, and records events with their frame number and
 * offsets in order. A shake runs its first frame inside the Shake call and the rest as the world
 * steps, so frame counts and offset counts have to be read with that in mind. The tests cover
 * cycle length and decay, time scale, presets, immediate and timed cancelling, overlapping shakes
 * and disabling.
 */
#include "../KilnTestWorld.h"

#include "framework/cameras/KilnCameraShake.h"
#include "framework/cameras/KilnCameraShakePreset.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Kiln::Cameras;
using Engine::GameObject;
using ShakeType = KilnCameraShake::ShakeType;

namespace {

// Compares all sixteen floats without tolerance, so a view that merely comes close to its rest
// state does not pass.
bool SameMatrix(const Engine::Matrix4x4& aA, const Engine::Matrix4x4& aB)
{
    return std::equal(aA.data(), aA.data() + 16, aB.data());
}

class KilnCameraShakeTest : public KilnTest::KilnWorld {
protected:
    KilnCameraShakeTest()
    {
        GameObject& rig = GameObject::Create("Rig");
        // The rig is off the origin and turned, so the camera's world pose differs from its local
        // one, whose position at rest is zero. A mix-up of local and world space would show.
        rig.transform().SetPosition({3, 8, -10});
        rig.transform().SetRotation(Engine::Quaternion::Euler(35, 20, 0));
        GameObject& object = GameObject::Create("Camera", rig.transform());
        object.SetTag("MainCamera");
        // The camera must be added before the shake, which looks for its cameras while it is being
        // added.
        camera = &object.AddComponent<Engine::Camera>();
        shake = &object.AddComponent<KilnCameraShake>();
        // Taken before any shake, this is the view that every finished or cancelled matrix shake
        // has to restore.
        restView = camera->worldToCameraMatrix();
        Record(shake->EventStartShaking, "start");
        Record(shake->EventPreShake, "pre");
        Record(shake->EventPostShake, "post");
        Record(shake->EventEndShaking, "end");
        shake->EventShakeOffset.Add([this](Engine::Vector3 aOffset, Engine::Quaternion) { offsets.push_back(aOffset); });
    }

    void Record(Kiln::Core::Event<KilnCameraShake&>& aEvent, const char* aWhat)
    {
        // An entry reads like "12 start": the frame count, a space and the name. Tests can compare
        // the whole text when the frame matters or just the ending when it does not. aWhat is kept
        // as a pointer, so callers must pass string literals.
        aEvent.Add([this, aWhat](KilnCameraShake&) { events.push_back(std::to_string(Engine::Time::frameCount()) + " " + aWhat); });
    }
    /// Frames until the shake ends; -1 when it is still running after aMaxFrames.
    int FramesUntilStill(int aMaxFrames = 200)
    {
        // The check follows the step, so the lowest result is 1, even for a shake that had ended
        // before the call. Tests that only need the shake to end therefore ask for a value above
        // 0.
        for (int frame = 1; frame <= aMaxFrames; ++frame) {
            world.Step(KilnTest::kFrame);
            if (!shake->IsShaking())
                return frame;
        }
        return -1;
    }
    // Covers the half-open range from aFrom to aTo, cut at the end of the list. An empty range
    // gives 0.
    static float MaxAbsX(const std::vector<Engine::Vector3>& aOffsets, size_t aFrom, size_t aTo)
    {
        float result = 0.0f;
        for (size_t i = aFrom; i < aTo && i < aOffsets.size(); ++i)
            result = std::max(result, std::fabs(aOffsets[i].x));
        return result;
    }

    Engine::Camera* camera = nullptr;
    KilnCameraShake* shake = nullptr;
    Engine::Matrix4x4 restView;
    std::vector<std::string> events;
    std::vector<Engine::Vector3> offsets;
};

} // namespace

TEST_F(KilnCameraShakeTest, AnEnabledComponentShakesItsOwnCameraAndBecomesCurrent)
{
    ASSERT_EQ(shake->cameras.size(), 1u);
    EXPECT_EQ(shake->cameras[0].Get(), camera);
    EXPECT_EQ(KilnCameraShake::Current(), shake);
    EXPECT_EQ(KilnCameraShake::GetComponents(), std::vector<KilnCameraShake*>{shake});

    GameObject& other = GameObject::Create("Director");
    auto& director = other.AddComponent<KilnCameraShake>();
    // The new object has no camera, so the shake falls back to the one tagged MainCamera.
    EXPECT_EQ(director.cameras[0].Get(), camera) << "without a camera of its own it takes the main camera";
    EXPECT_EQ(KilnCameraShake::Current(), &director);
    other.SetActive(false);
    EXPECT_EQ(KilnCameraShake::GetComponents(), std::vector<KilnCameraShake*>{shake});
    EXPECT_EQ(KilnCameraShake::Current(), &director) << "disabling does not clear Current";
}

TEST_F(KilnCameraShakeTest, WithoutCamerasAShakeDoesNothing)
{
    // The tag has to go before the component is added, because the search for the main camera
    // happens at that moment.
    camera->gameObject().SetTag("Untagged");
    GameObject& holder = GameObject::Create("Lonely");
    auto& lonely = holder.AddComponent<KilnCameraShake>();
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "Can't find the Cameras!"));
    int raised = 0;
    lonely.EventStartShaking.Add([&](KilnCameraShake&) { ++raised; });
    lonely.EventPreShake.Add([&](KilnCameraShake&) { ++raised; });
    lonely.Shake();
    StepFrames(2);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(lonely.IsShaking());
}

TEST_F(KilnCameraShakeTest, TheViewMatrixShakesWhileTheCameraObjectStaysPutAndReturnsToTheDefaultAtTheEnd)
{
    const Engine::Vector3 position = camera->transform().position();
    shake->Shake();
    StepFrames(3);
    EXPECT_TRUE(camera->hasCustomWorldToCameraMatrix());
    EXPECT_FALSE(SameMatrix(camera->worldToCameraMatrix(), restView));
    // The shake replaces the view matrix and leaves the transform alone, so code that reads the
    // camera's position is not disturbed.
    EXPECT_EQ(camera->transform().position(), position);
    EXPECT_GT(FramesUntilStill(), 0);
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix());
    EXPECT_TRUE(SameMatrix(camera->worldToCameraMatrix(), restView));
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(events[0].ends_with(" start") && events[1].ends_with(" pre") && events[2].ends_with(" post") && events[3].ends_with(" end"));
}

TEST_F(KilnCameraShakeTest, ZeroCyclesEndInTheFirstFrameWithEveryEvent)
{
    shake->numShakes = 0;
    // Read before the call, since all four events are expected inside Shake itself with no frame
    // stepped. No offset is raised, as there is no cycle to run.
    const std::string frame = std::to_string(Engine::Time::frameCount());
    shake->Shake();
    EXPECT_EQ(events, (std::vector<std::string>{frame + " start", frame + " pre", frame + " post", frame + " end"}));
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix());
    EXPECT_TRUE(offsets.empty());
}

TEST_F(KilnCameraShakeTest, ACycleEndsOnceTheAngleExceedsAFullTurnAndTheNextRunsDecayed)
{
    // 50 rad/s over 0.02 s frames: one radian a frame, so the angle first exceeds 2 pi at 7 rad.
    shake->numShakes = 2;
    shake->Shake();
    // Shake itself gives the offset for angle 0. Steps 1 to 7 give angles 1 to 7, steps 8 to 14
    // run the second cycle from 1 to 7, and step 15 finds no cycle left. That makes 15 steps and
    // also 15 offsets, 1 + 14.
    const int frames = FramesUntilStill();
    EXPECT_EQ(frames, 15) << "eight shaken frames (angles 0 to 7), seven more (1 to 7), then the end";
    ASSERT_EQ(offsets.size(), 15u);
    EXPECT_NEAR(std::fabs(offsets[0].y), 0.1f, 1e-6f) << "the cosine axis starts at full distance";
    // The first eight offsets belong to cycle one and the other seven to cycle two. Both sample
    // angles 1 to 7, so their x peaks differ by the decay factor alone.
    EXPECT_NEAR(MaxAbsX(offsets, 8, 15) / MaxAbsX(offsets, 0, 8), 0.8f, 1e-4f);
}

TEST_F(KilnCameraShakeTest, DecayAndTimeScaleEdgesFollowTheirRules)
{
    struct Case {
        const char* what;
        float decay;
        Engine::Vector3 rotationAmount;
        float timeScale;
        // Steps until the shake ends; -1 means that it does not end while the time scale stays as
        // given.
        int frames;
        bool isStill;
    };
    // A decay of 1 takes all strength after the first cycle, and the shake with rotation then
    // stops at step 8. Without rotation that stop does not happen, and the second cycle runs to
    // step 15 with zero offsets.
    const Case cases[] = {
        {"full decay with rotation ends on the strength test", 1.0f, {1, 1, 1}, 1.0f, 8, false},
        {"full decay without rotation runs on without motion", 1.5f, {0, 0, 0}, 1.0f, 15, false},
        {"negative decay keeps the amplitude", -0.5f, {1, 1, 1}, 1.0f, 15, false},
        {"time scale 0 at the start: no amplitude, no cycle", 0.2f, {1, 1, 1}, 0.0f, -1, true},
    };
    for (const Case& aCase : cases) {
        // The stillness check counts from index 8, so offsets of the previous case must not
        // remain.
        offsets.clear();
        // Set before Shake because the amplitude is fixed at the start. In the zero case the
        // offsets stay zero even after the scale returns to 1.
        Engine::Time::SetTimeScale(aCase.timeScale);
        shake->Shake(ShakeType::CameraMatrix, 2, {1, 1, 1}, aCase.rotationAmount, 0.1f, 50.0f, aCase.decay, true);
        const int frames = FramesUntilStill(aCase.frames > 0 ? 200 : 30);
        EXPECT_EQ(frames, aCase.frames) << aCase.what;
        // At scale 0 the angle stands still and the cycle cannot end. Back at 1 it moves on, and
        // the shake finishes within the limit.
        if (aCase.frames < 0) {
            Engine::Time::SetTimeScale(1.0f);
            EXPECT_GT(FramesUntilStill(), 0) << aCase.what;
        }
        // Skips the eight offsets of the first cycle. When the shake ended after that cycle the
        // range is empty, and all_of then returns true, which is why a decay of 1 or more counts
        // as still below.
        const bool isStill = std::all_of(offsets.begin() + 8, offsets.end(), [](Engine::Vector3 aOffset) {
            return aOffset.x == 0.0f && aOffset.y == 0.0f && aOffset.z == 0.0f;
        });
        EXPECT_EQ(isStill, aCase.isStill || aCase.decay >= 1.0f) << aCase.what;
        shake->CancelShake();
    }
}

TEST_F(KilnCameraShakeTest, PresetsAreFoundByNameCopiedIntoTheComponentAndMayAskForRumble)
{
    auto* preset = Engine::Resources::Load<KilnCameraShakePreset>("Shakes/Thump");
    ASSERT_NE(preset, nullptr);
    shake->presets.push_back(preset);
    std::vector<float> rumble;
    shake->EventRumble.Add([&](int aMotor, float aForce, float aDuration) { rumble = {float(aMotor), aForce, aDuration}; });

    // Names are matched by case, so "thump" finds nothing, logs a warning and starts no shake.
    shake->Shake("thump");
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "Can't find `thump` preset!"));
    EXPECT_TRUE(events.empty());

    Engine::Time::SetTimeScale(0.5f);
    shake->Shake("Thump");
    EXPECT_EQ(rumble, (std::vector<float>{1.0f, 0.25f, 0.2f}));
    EXPECT_EQ(shake->shakeType, ShakeType::LocalPosition);
    EXPECT_EQ(shake->numShakes, 3);
    EXPECT_EQ(shake->shakeAmount, (Engine::Vector3{1, 0.5f, 0}));
    EXPECT_EQ(shake->distance, 0.05f);
    EXPECT_FALSE(shake->multiplyByTimeScale);
    StepFrames(1);
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix()) << "a LocalPosition shake moves the object instead";
    // The camera's local position at rest is zero, so the offset alone is its new local position.
    EXPECT_EQ(camera->transform().localPosition(), offsets.back());
    // Distance 0.05 times the y amount 0.5 gives 0.025, not halved by the time scale. The angle
    // does follow scaled time: one 0.02 second frame at scale 0.5 is 0.01 seconds, and at 40 rad/s
    // that is 0.4 rad.
    EXPECT_NEAR(std::fabs(offsets.back().y), 0.025f * std::cos(40.0f * 0.01f), 1e-5f) << "the time scale is ignored";
}

TEST_F(KilnCameraShakeTest, CancellingMidwayRestoresTheViewExactlyAndRaisesNoShakeEvents)
{
    shake->Shake();
    StepFrames(4);
    // Cleared so that the final check sees just the events raised by or after the cancel. An
    // immediate cancel raises neither post nor end.
    events.clear();
    shake->CancelShake();
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix());
    EXPECT_TRUE(SameMatrix(camera->worldToCameraMatrix(), restView));
    StepFrames(20);
    EXPECT_TRUE(SameMatrix(camera->worldToCameraMatrix(), restView)) << "the stopped shake stays stopped";
    EXPECT_TRUE(events.empty());
}

TEST_F(KilnCameraShakeTest, ATimedCancelBlendsTheViewOutAndEndsOnTheDefaultExactly)
{
    // Fifty cycles without decay would last some 350 frames, so the end seen below can come from
    // the cancel alone.
    shake->Shake(ShakeType::CameraMatrix, 50, {1, 1, 1}, {3, 3, 3}, 0.5f, 50.0f, 0.0f, true);
    StepFrames(3);
    const Engine::Vector3 before = offsets.back();
    events.clear();
    shake->CancelShake(0.1f);
    EXPECT_TRUE(shake->IsCancelling());
    const Engine::Matrix4x4 atCancel = camera->worldToCameraMatrix();
    const Engine::Matrix4x4 shaken = Engine::Matrix4x4::TRS(before, Engine::Quaternion::identity(), {1, 1, -1});
    // Multiplying the view by the camera's local-to-world matrix removes the resting view and
    // leaves the shake's own matrix. Its x translation must equal the last offset, so the blend
    // begins without a jump.
    EXPECT_NEAR((atCancel * camera->transform().localToWorldMatrix()).m[3][0], shaken.m[3][0], 1e-4f) << "the blend starts where the shake was";

    // A second cancel during the blend must not restart or lengthen it. The first one needs 0.1
    // seconds, five frames, and the shake is over after six, while one second would take fifty.
    shake->CancelShake(1.0f);
    StepFrames(2);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_FALSE(SameMatrix(camera->worldToCameraMatrix(), restView));
    StepFrames(4);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_FALSE(shake->IsCancelling());
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix());
    EXPECT_TRUE(SameMatrix(camera->worldToCameraMatrix(), restView));
    EXPECT_TRUE(events.empty());

    shake->CancelShake(0.1f);
    EXPECT_FALSE(shake->IsCancelling()) << "nothing to cancel";
}

TEST_F(KilnCameraShakeTest, ATimedCancelOfALocalShakeBringsTheCameraBackToTheRigsOrigin)
{
    shake->Shake(ShakeType::LocalPosition, 50, {1, 1, 1}, {2, 2, 2}, 0.3f, 50.0f, 0.0f, true);
    StepFrames(3);
    EXPECT_NE(camera->transform().localPosition(), (Engine::Vector3{0, 0, 0}));
    shake->CancelShake(0.05f);
    StepFrames(5);
    // Exact equality requires the blend to finish on the origin itself. The 0.05 seconds amount to
    // two and a half frames, so five are enough.
    EXPECT_EQ(camera->transform().localPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(camera->transform().localRotation(), Engine::Quaternion::identity());
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix());
}

TEST_F(KilnCameraShakeTest, AShakeStartedDuringATimedCancelBeginsOneFrameLater)
{
    shake->Shake();
    StepFrames(2);
    shake->CancelShake(0.5f);
    events.clear();
    // A normal Shake raises its first events at once. During a timed cancel it waits, so the first
    // event must carry the number of the following frame.
    const int64_t asked = Engine::Time::frameCount();
    shake->Shake();
    EXPECT_TRUE(events.empty());
    StepFrames(1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), std::to_string(asked + 1) + " pre") << "still marked shaking, so no start event";
}

TEST_F(KilnCameraShakeTest, OverlappingShakesAreAveragedAndOnlyTheLastOneEndsTheShaking)
{
    shake->Shake(ShakeType::CameraMatrix, 1, {1, 1, 1}, {0, 0, 0}, 0.1f, 50.0f, 0.0f, true);
    shake->Shake(ShakeType::CameraMatrix, 3, {1, 1, 1}, {0, 0, 0}, 0.3f, 50.0f, 0.0f, true);
    // Each Shake call raises an offset at angle 0, the second already averaged over both: (0.1 +
    // 0.3) / 2 = 0.2.
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_NEAR(std::fabs(offsets[1].y), 0.2f, 1e-6f) << "the mean of 0.1 and 0.3";
    // The one-cycle shake uses steps 1 to 7 for its angles and ends on step 8. On that same step
    // the longer shake begins its second cycle at angle 1, which gives the cos(1) expected below.
    // Its decay is 0, so the full 0.3 still applies.
    StepFrames(8);
    const auto count = [this](const char* aWhat) {
        return std::count_if(events.begin(), events.end(), [aWhat](const std::string& aEvent) { return aEvent.ends_with(aWhat); });
    };
    // Post belongs to each shake, while end waits until none is left. The short shake has
    // therefore raised post but not end.
    EXPECT_EQ(count(" post"), 1);
    EXPECT_EQ(count(" end"), 0);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_NEAR(std::fabs(offsets.back().y), 0.3f * std::fabs(std::cos(1.0f)), 1e-5f) << "alone again, the second shows as it is";
    EXPECT_GT(FramesUntilStill(), 0);
    EXPECT_EQ(count(" end"), 1);
}

TEST_F(KilnCameraShakeTest, DisablingTheComponentStopsItsShakesAndFreesTheView)
{
    shake->Shake();
    StepFrames(2);
    shake->SetEnabled(false);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix());
    // Further frames show that no leftover shake writes the view again after the component was
    // disabled.
    StepFrames(2);
    EXPECT_FALSE(camera->hasCustomWorldToCameraMatrix());
}

TEST_F(KilnCameraShakeTest, ShakingLeavesTheGamesRandomSequenceAlone)
{
    Engine::Random::InitState(42);
    const uint32_t expected = Engine::Random::NextUInt();
    // Seeded again because reading the expected value moved the sequence on by one. If shaking
    // drew even a single number from Engine::Random, the next value would no longer be the first
    // one for this seed.
    Engine::Random::InitState(42);
    shake->Shake();
    shake->Shake();
    StepFrames(3);
    EXPECT_EQ(Engine::Random::NextUInt(), expected);
}
