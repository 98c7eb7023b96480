/*
 * Runs particle systems in fixed frames and checks how many particles live, where the cycle stands
 * and whether the system counts as playing, paused or stopped. The fixture builds systems whose
 * numbers are easy to follow: one birth per 0.1 s frame, one second of life and a two second
 * cycle. Settings that size the pool must be in place before the object is activated, while rates,
 * bursts and speeds are changed later on a live system. Further tests cover commands passed down
 * to child objects, independence from the game's random sequence, allocation and creation from
 * JSON.
 */
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// At 10 particles a second, one frame of this length gives exactly one birth, which is why many
// counts below equal the number of frames run.
constexpr float kFrame = 0.1f;

/// A system that does not play on its own: 10 particles a second, each living 1 s.
class ParticleSystemTest : public testing::Test {
protected:
    ParticleSystemTest() : effect(MakeSystem("Effect")) {}

    // Creates the object under aParent, or as a root when that is null, and returns the system
    // awake but not started. The reference points into an object held by the world.
    ParticleSystem& MakeSystem(const char* aName, Transform* aParent = nullptr)
    {
        GameObject& object = aParent != nullptr ? GameObject::Create(aName, *aParent) : GameObject::Create(aName);
        object.SetActive(false); // settings first: the pool is sized when it wakes
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        // Has to be set before the activation below, or the system would start by itself when it
        // wakes.
        system.main().playOnAwake = false;
        system.main().startLifetime = 1.0f;
        system.main().duration = 2.0f;
        system.emission().rateOverTime = 10.0f;
        object.SetActive(true);
        return system;
    }

    // Comes before effect so that a world exists when the constructor creates the object.
    World world;
    ParticleSystem& effect;
};

} // namespace

// Five frames give 5 births. After 15 frames there have been 15, but those older than 1 s are
// gone, which leaves 10.
TEST_F(ParticleSystemTest, PlayEmitsAtTheRateAndParticlesDieAfterTheirLifetime)
{
    EXPECT_TRUE(effect.isStopped());
    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    world.RunFrames(5, kFrame);
    EXPECT_EQ(effect.particleCount(), 5);
    world.RunFrames(10, kFrame);
    EXPECT_EQ(effect.particleCount(), 10) << "births and deaths balance once the first have died";
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesPlayOut)
{
    effect.Play();
    world.RunFrames(5, kFrame);
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_EQ(effect.particleCount(), 5);
    // Births fell at roughly 0.1 to 0.5 s, so deaths fall at roughly 1.1 to 1.5 s. At 1.1 s some
    // are gone and some remain, and the loose bounds avoid depending on the exact frame. Five more
    // frames pass the last death.
    world.RunFrames(6, kFrame);
    EXPECT_GT(effect.particleCount(), 0);
    EXPECT_LT(effect.particleCount(), 5);
    world.RunFrames(5, kFrame);
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, CommandsLeaveTheExpectedCounts)
{
    struct Case {
        const char* name;
        void (*command)(ParticleSystem&);
        int countAfter;
        bool isPlayingAfter;
        float timeAfter;
    };
    // Each row is applied at 0.5 s with 5 particles alive. Stop and Pause keep the particles,
    // Clear removes them but plays on, and only Restart rewinds the clock. Restart leaves no
    // particles because no burst is set here.
    const Case cases[] = {
        {"Stop", [](ParticleSystem& aSystem) { aSystem.Stop(); }, 5, false, 0.5f},
        {"StopAndClear", [](ParticleSystem& aSystem) { aSystem.StopAndClear(); }, 0, false, 0.5f},
        {"Clear", [](ParticleSystem& aSystem) { aSystem.Clear(); }, 0, true, 0.5f},
        {"Restart", [](ParticleSystem& aSystem) { aSystem.Restart(); }, 0, true, 0.0f},
        {"Play while playing", [](ParticleSystem& aSystem) { aSystem.Play(); }, 5, true, 0.5f},
        {"Pause", [](ParticleSystem& aSystem) { aSystem.Pause(); }, 5, false, 0.5f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Brings the shared system back to a known start between rows. StopAndClear leaves the
        // time at 0.5, so the expected times also rely on Play beginning a stopped system again
        // from zero.
        effect.StopAndClear();
        effect.Play();
        world.RunFrames(5, kFrame);
        ASSERT_EQ(effect.particleCount(), 5);
        test.command(effect);
        EXPECT_EQ(effect.particleCount(), test.countAfter);
        EXPECT_EQ(effect.isPlaying(), test.isPlayingAfter);
        EXPECT_NEAR(effect.time(), test.timeAfter, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, RestartBeginsAFreshCycleWithItsBurst)
{
    effect.emission().burstCount = 3;
    effect.Play();
    EXPECT_EQ(effect.particleCount(), 3) << "the burst comes with Play";
    world.RunFrames(5, kFrame);
    // The burst of 3 plus five frames at one birth each.
    EXPECT_EQ(effect.particleCount(), 8);
    effect.Restart();
    // The 8 old particles are dropped and the burst is emitted again within the call, before any
    // frame runs.
    EXPECT_EQ(effect.particleCount(), 3);
    EXPECT_FLOAT_EQ(effect.time(), 0.0f);
}

TEST_F(ParticleSystemTest, PauseHoldsEverythingUntilPlay)
{
    effect.Play();
    world.RunFrames(3, kFrame);
    // A copy, not a reference, so the age from before the pause is kept for comparison.
    const Particle before = effect.particles()[0];
    effect.Pause();
    EXPECT_TRUE(effect.isPaused());
    world.RunFrames(5, kFrame);
    EXPECT_EQ(effect.particleCount(), 3);
    EXPECT_FLOAT_EQ(effect.particles()[0].age, before.age);
    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    // The five paused frames are not counted, and Play continues from 0.3 s where it would start a
    // stopped system from zero.
    EXPECT_NEAR(effect.time(), 0.3f, 1e-4f) << "play resumes a paused cycle";
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTheEffect)
{
    effect.SetSimulationSpeed(2.0f);
    effect.Play();
    world.RunFrames(5, kFrame);
    // Five frames at double speed are 1 s of effect time, so 10 are born, and the oldest has not
    // yet lived its full second. At speed 0 neither births nor deaths follow, and the count stays.
    EXPECT_EQ(effect.particleCount(), 10);
    EXPECT_NEAR(effect.time(), 1.0f, 1e-4f);
    effect.SetSimulationSpeed(0.0f);
    world.RunFrames(5, kFrame);
    EXPECT_EQ(effect.particleCount(), 10);
}

TEST_F(ParticleSystemTest, ACycleWithoutLoopingStopsWhenItsLastParticleDies)
{
    effect.main().looping = false;
    effect.main().duration = 0.5f;
    effect.Play();
    // The sixth frame lies beyond the 0.5 s cycle and must add no particle, hence 5 and not 6.
    world.RunFrames(6, kFrame);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying()) << "its particles still fly";
    EXPECT_EQ(effect.particleCount(), 5);
    // Brings the total to 1.6 s, past the last death at about 1.5 s. With emission over and
    // nothing alive, the system stops by itself without a call to Stop.
    world.RunFrames(10, kFrame);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, TheCapacityIsFixedWhenTheSystemWakes)
{
    // Built by hand because MakeSystem turns off playOnAwake, and this test also checks the
    // default.
    GameObject& object = GameObject::Create("Small");
    object.SetActive(false);
    auto& small = object.AddComponent<ParticleSystem>();
    small.main().maxParticles = 4;
    small.emission().rateOverTime = 100.0f;
    object.SetActive(true);
    ASSERT_TRUE(small.isPlaying()) << "plays on awake by default";
    world.RunFrames(5, kFrame);
    EXPECT_EQ(small.capacity(), 4);
    // A rate of 100 over 0.5 s asks for 50 particles, but the pool holds 4, and births beyond that
    // are dropped instead of growing it.
    EXPECT_EQ(small.particleCount(), 4);
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheEmissionConeWithTheStartValues)
{
    effect.main().startSpeed = 2.0f;
    effect.main().startSize = 0.3f;
    effect.main().startColor = Color(1, 0.5f, 0, 1);
    effect.emission().coneAngle = 30.0f;
    effect.transform().SetPosition({3, 1, 0});
    // Emits directly, without Play and without running a frame, so the particles still have their
    // starting position and velocity when examined.
    effect.Emit(50);
    ASSERT_EQ(effect.particleCount(), 50);
    for (const Particle& particle : effect.particles()) {
        EXPECT_EQ(particle.position, Vector3(3, 1, 0));
        EXPECT_NEAR(particle.velocity.magnitude(), 2.0f, 1e-4f);
        // The cone angle is measured from the axis to the side, so 30 allows up to 30 degrees away
        // from up. The extra 0.01 absorbs rounding.
        EXPECT_LE(Vector3::Angle(particle.velocity, Vector3::up()), 30.01f);
        EXPECT_FLOAT_EQ(particle.size, 0.3f);
        EXPECT_EQ(particle.color, Color(1, 0.5f, 0, 1));
    }
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGamesRandomSequenceAlone)
{
    // The same seed is set twice: once to learn the next number, once before emitting. If emission
    // drew from the shared generator, the number read at the end would differ.
    Random::InitState(7);
    const uint32_t expected = Random::NextUInt();
    Random::InitState(7);
    effect.Emit(20);
    effect.Play();
    world.RunFrames(5, kFrame);
    EXPECT_EQ(Random::NextUInt(), expected);
}

TEST_F(ParticleSystemTest, CommandsReachTheSystemsOfChildObjects)
{
    ParticleSystem& sparks = MakeSystem("Sparks", &effect.transform());
    // Nested under sparks and not under effect, so the test shows that commands reach
    // grandchildren as well as direct children.
    ParticleSystem& smoke = MakeSystem("Smoke", &sparks.transform());
    effect.Play();
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_TRUE(smoke.isPlaying());
    world.RunFrames(3, kFrame);
    effect.StopAndClear();
    EXPECT_EQ(smoke.particleCount(), 0);
    EXPECT_FALSE(sparks.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivatingTheObjectClearsItAndPlayOnAwakeStartsItAgain)
{
    // The object is already awake, so this has no effect until it is activated again below.
    effect.main().playOnAwake = true;
    effect.Play();
    world.RunFrames(3, kFrame);
    effect.gameObject().SetActive(false);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
    effect.gameObject().SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    // Waking starts a new cycle instead of resuming at the 0.3 s reached before.
    EXPECT_FLOAT_EQ(effect.time(), 0.0f);
}

TEST_F(ParticleSystemTest, PlayingAndRestartingAllocateNothingPerFrame)
{
    ParticleSystem& child = MakeSystem("Child", &effect.transform());
    // At 200 a second with a 1 s life, about 200 particles are alive at the peak, so the pool is
    // well used while allocations are counted.
    effect.emission().rateOverTime = 200.0f;
    child.emission().burstCount = 5;
    effect.Play();
    world.RunFrames(10, kFrame);

    TestSupport::AllocationCounter counter;
    // A restart every tenth frame brings repeated clearing, and the child's burst, into the
    // measurement along with plain updates.
    for (int frame = 0; frame < 100; ++frame) {
        if (frame % 10 == 0)
            effect.Restart();
        world.Step(kFrame);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, SettingsAreReadFromDataAndPlayIsBindable)
{
    // Needed before the build so that "ParticleSystem" in the data can be resolved, and before the
    // type lookup further down.
    RegisterAnimationTypes(TypeRegistry::Instance());
    const char* text = R"({ "name": "Smoke", "components": [ { "type": "ParticleSystem",
        "main": { "duration": 1, "looping": false, "playOnAwake": false, "startLifetime": 2, "maxParticles": 16 },
        "emission": { "rateOverTime": 0, "burstCount": 6 } } ] })";
    DataValue data;
    std::string error;
    ASSERT_TRUE(DataValue::Parse(text, data, error)) << error;
    SceneBuilder builder("Smoke.json");
    std::unique_ptr<GameObject> built = builder.BuildDetached(data);
    ASSERT_TRUE(builder.Finish());
    ASSERT_NE(built, nullptr);
    GameObject& smoke = world.ActiveScene().AdoptRoot(std::move(built));
    auto* system = smoke.GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    // The pool has the size given in the data, so the settings were applied before the system
    // woke.
    EXPECT_EQ(system->capacity(), 16);
    EXPECT_FALSE(system->isPlaying());

    const TypeDescriptor* type = TypeRegistry::Instance().Find<ParticleSystem>();
    ASSERT_NE(type, nullptr);
    // Looks Play up by name and binds it with no arguments, the way a caller that knows only the
    // descriptor would. The bound call takes the component as its target.
    const MethodDescriptor* play = type->FindMethod("Play");
    ASSERT_NE(play, nullptr);
    std::string bindError;
    auto call = play->bind({}, bindError);
    ASSERT_TRUE(call) << bindError;
    call(system);
    // The rate is 0, so the burst is the only source of particles, and it arrives with the call.
    EXPECT_EQ(system->particleCount(), 6);
}
