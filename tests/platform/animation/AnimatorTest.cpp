/*
 * Drives an Animator one fixed frame at a time and checks which state it lands in, how far its
 * clip has run and which parameter values survive. The fixture supplies a world, one object named
 * Cow and four declared parameters, while individual tests add the states and transitions they
 * need. Parameter writes come first and a world step follows, because the step is what evaluates
 * transitions. Misuse is checked through captured log lines, and one test builds the component
 * from JSON instead of code.
 */
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

// Frame length in seconds. The expected clip times below are multiples of it, so changing it
// shifts them: five frames fill the 0.5 s Work clip.
constexpr float kFrame = 0.1f;

// Builds one condition. The defaults suit bools and triggers, which need only a name, while the
// numeric comparisons pass a mode and a threshold.
AnimatorCondition When(std::string aParameter, AnimatorConditionMode aMode = AnimatorConditionMode::If, float aThreshold = 0.0f)
{
    AnimatorCondition condition;
    condition.parameter = std::move(aParameter);
    condition.mode = aMode;
    condition.threshold = aThreshold;
    return condition;
}

// Builds one transition. An empty aFrom makes it apply from any state, and the default exit time
// of -1 leaves the conditions alone to decide, without waiting for the clip.
AnimatorTransition Transition(std::string aFrom, std::string aTo, std::vector<AnimatorCondition> aConditions, float aExitTime = -1.0f)
{
    AnimatorTransition transition;
    transition.from = std::move(aFrom);
    transition.to = std::move(aTo);
    transition.conditions = std::move(aConditions);
    transition.exitTime = aExitTime;
    return transition;
}

// Declares one parameter of each type but adds no states, so a test can check parameters alone or
// bring its own state graph.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() : animator(GameObject::Create("Cow").AddComponent<Animator>())
    {
        animator.AddParameter("IsEat", AnimatorParameterType::Bool);
        animator.AddParameter("Movement", AnimatorParameterType::Float);
        animator.AddParameter("Level", AnimatorParameterType::Int);
        animator.AddParameter("Operate", AnimatorParameterType::Trigger);
    }

    /// Idle <-> Eat on the bool; Work on the trigger from any state; Work returns to Idle at its end.
    void AddStates()
    {
        // The first state added is the one the animator starts in, so Idle has to stay at the top.
        // The fields are name, length in seconds and whether the clip loops.
        animator.AddState({"Idle", 1.0f, true});
        animator.AddState({"Eat", 2.0f, true});
        animator.AddState({"Work", 0.5f, false});
        animator.AddTransition(Transition("Idle", "Eat", {When("IsEat")}));
        animator.AddTransition(Transition("Eat", "Idle", {When("IsEat", AnimatorConditionMode::IfNot)}));
        animator.AddTransition(Transition("", "Work", {When("Operate")}));
        // With no conditions, the exit time of 1.0 is the sole gate: Work is left once its clip
        // has been played through in full.
        animator.AddTransition(Transition("Work", "Idle", {}, 1.0f));
    }

    // Declared before the reference because members initialise in declaration order, and
    // GameObject::Create in the constructor is given no world, so one has to exist by then.
    World world;
    Animator& animator;
};

} // namespace

TEST_F(AnimatorTest, ParametersKeepTheValuesSet)
{
    animator.SetBool("IsEat", true);
    animator.SetFloat("Movement", 0.75f);
    animator.SetInteger("Level", 3);
    EXPECT_TRUE(animator.GetBool("IsEat"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Movement"), 0.75f);
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    animator.SetBool("IsEat", false);
    EXPECT_FALSE(animator.GetBool("IsEat"));
}

// A default has to be readable straight after the declaration, with no step in between. The second
// declaration changes only the default, from 1.5 to 9, so a result of 9 would mean it had
// overwritten the first.
TEST_F(AnimatorTest, DeclaredDefaultsAreTheStartingValues)
{
    AnimatorParameter walking;
    walking.name = "Speed";
    walking.type = AnimatorParameterType::Float;
    walking.defaultFloat = 1.5f;
    animator.AddParameter(walking);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    walking.defaultFloat = 9.0f;
    animator.AddParameter(walking);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f) << "declaring a name twice keeps the first";
}

// Three frames pass with no states added, which shows that time alone does not clear a trigger.
// Only a transition or an explicit reset does.
TEST_F(AnimatorTest, TriggerStaysSetUntilReset)
{
    animator.SetTrigger("Operate");
    world.RunFrames(3, kFrame);
    EXPECT_TRUE(animator.GetBool("Operate")) << "without states nothing consumes it";
    animator.ResetTrigger("Operate");
    EXPECT_FALSE(animator.GetBool("Operate"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFires)
{
    AddStates();
    // This step settles the animator in Idle before the trigger is set, so the move to Work below
    // can only come from the trigger.
    world.Step(kFrame);
    ASSERT_TRUE(animator.IsInState("Idle"));

    animator.SetTrigger("Operate");
    world.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Work"));
    EXPECT_FALSE(animator.GetBool("Operate")) << "consumed";

    // Work is reachable from any state, itself included, so a trigger left set would enter it
    // again here.
    world.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Work")) << "a consumed trigger fires once";
}

// Covers a repeated action: setting the trigger again while Work is running has to start its clip
// from the beginning.
TEST_F(AnimatorTest, ResetThenSetRestartsATriggeredState)
{
    AddStates();
    animator.SetTrigger("Operate");
    world.RunFrames(3, kFrame);
    ASSERT_TRUE(animator.IsInState("Work"));
    // Guards the final check. If no clip time had built up, a stateTime of zero at the end would
    // prove nothing.
    ASSERT_GT(animator.stateTime(), 0.0f);

    animator.ResetTrigger("Operate");
    animator.SetTrigger("Operate");
    world.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Work"));
    // The step that enters a state does not also advance it, so the time is exactly zero after the
    // frame that fired the transition.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f) << "a trigger may re-enter its own state";
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheParameter)
{
    AddStates();
    struct Step {
        bool isEat;
        const char* state;
    };
    // Each row is one frame. The repeated true row checks that Eat is kept while the bool holds,
    // and the last row that the loop can be travelled a second time.
    const Step steps[] = {{false, "Idle"}, {true, "Eat"}, {true, "Eat"}, {false, "Idle"}, {true, "Eat"}};
    for (const Step& step : steps) {
        animator.SetBool("IsEat", step.isEat);
        world.Step(kFrame);
        EXPECT_EQ(animator.currentStateName(), step.state);
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClip)
{
    AddStates();
    animator.SetTrigger("Operate");
    world.Step(kFrame); // enters Work, a 0.5 s clip
    world.RunFrames(4, kFrame);
    EXPECT_TRUE(animator.IsInState("Work"));
    // The entering frame adds no time, so four frames give 0.4 s of a 0.5 s clip, which is 0.8 of
    // its length.
    EXPECT_NEAR(animator.normalizedTime(), 0.8f, 1e-4f);
    world.Step(kFrame);
    // The first extra step brings the clip to about 0.5 s. The second leaves room for float
    // rounding and for the transition being taken one frame after the end is reached.
    world.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, SpeedScalesClipTimeAndZeroHoldsIt)
{
    AddStates();
    world.Step(kFrame);
    // Later readings are taken relative to this, so the test does not depend on how much time the
    // first step adds.
    const float start = animator.stateTime();
    animator.SetSpeed(2.0f);
    world.Step(kFrame);
    // One frame of 0.1 s at speed 2 adds 0.2 s. At speed 0 the next frame adds nothing, so the
    // same difference is expected again.
    EXPECT_NEAR(animator.stateTime() - start, 0.2f, 1e-5f);
    animator.SetSpeed(0.0f);
    world.Step(kFrame);
    EXPECT_NEAR(animator.stateTime() - start, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, ComparisonConditionsReadNumbers)
{
    animator.AddState({"Stand", 1.0f, true});
    animator.AddState({"Walk", 1.0f, true});
    animator.AddState({"Top", 1.0f, true});
    animator.AddTransition(Transition("Stand", "Walk", {When("Movement", AnimatorConditionMode::Greater, 0.1f)}));
    animator.AddTransition(Transition("Walk", "Stand", {When("Movement", AnimatorConditionMode::Less, 0.1f)}));
    // Level is an Int, yet its condition compares against the float threshold 5.0, so this also
    // covers integer parameters in numeric conditions.
    animator.AddTransition(Transition("", "Top", {When("Level", AnimatorConditionMode::Equals, 5.0f)}));
    struct Step {
        float movement;
        int level;
        const char* state;
    };
    // Rows run in order and build on the state before them. Movement 1 passes 0.1 and gives Walk,
    // 0.05 falls below it and gives Stand, then Level 5 gives Top from there. The last row shows
    // that movement no longer matters in Top, which has no transition of its own leading out.
    const Step steps[] = {{0.0f, 0, "Stand"}, {1.0f, 0, "Walk"}, {0.05f, 0, "Stand"}, {0.0f, 5, "Top"}, {1.0f, 5, "Top"}};
    for (const Step& step : steps) {
        animator.SetFloat("Movement", step.movement);
        animator.SetInteger("Level", step.level);
        world.Step(kFrame);
        EXPECT_EQ(animator.currentStateName(), step.state) << "movement " << step.movement << ", level " << step.level;
    }
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOncePerName)
{
    ScopedLogCapture capture;
    // Five frames repeat the same two mistakes, an undeclared name and a float written to a bool.
    // Two log lines in total, not ten, show that a warning is tied to the name and not to the
    // call.
    for (int frame = 0; frame < 5; ++frame) {
        animator.SetBool("IsCarrying", true);
        animator.SetFloat("IsEat", 1.0f);
        world.Step(kFrame);
    }
    // Reading an undeclared bool gives false. It happens before the lines are counted, so the
    // count also shows that this read adds no warning for a name already reported.
    EXPECT_FALSE(animator.GetBool("IsCarrying"));
    EXPECT_FALSE(animator.GetBool("IsEat")) << "a mistyped set changes nothing";
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains(LogChannel::Warning, "Animator 'Cow': no parameter \"IsCarrying\""));
    EXPECT_TRUE(capture.Contains(LogChannel::Warning, "parameter \"IsEat\" is a Bool, not a Float"));
}

TEST_F(AnimatorTest, TransitionToAMissingStateIsReportedAndNeverFires)
{
    ScopedLogCapture capture;
    animator.AddState({"Idle", 1.0f, true});
    // No conditions and no exit time leave nothing to hold this transition back except its missing
    // target. The message identifies it by its index in the order added, here 0.
    animator.AddTransition(Transition("Idle", "Sleep", {}));
    world.RunFrames(2, kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "Animator 'Cow': transition 0 names a state that does not exist (\"Sleep\")"));
}

TEST_F(AnimatorTest, AStateListIsReadFromData)
{
    // The type has to be registered before the build, since the JSON refers to the component by
    // the name "Animator".
    RegisterAnimationTypes(TypeRegistry::Instance());
    const char* text = R"({ "name": "Van", "components": [ { "type": "Animator",
        "parameters": [ { "name": "OpenDoors", "type": "Trigger" }, { "name": "Movement", "type": "Float", "defaultFloat": 1 } ],
        "states": [ { "name": "Closed", "length": 1 }, { "name": "Open", "length": 0.5, "loop": false } ],
        "transitions": [ { "from": "Closed", "to": "Open", "conditions": [ { "parameter": "OpenDoors", "mode": "If" } ] } ] } ] })";
    DataValue data;
    std::string error;
    ASSERT_TRUE(DataValue::Parse(text, data, error)) << error;
    SceneBuilder builder("Van.json");
    std::unique_ptr<GameObject> built = builder.BuildDetached(data);
    ASSERT_TRUE(builder.Finish());
    ASSERT_NE(built, nullptr);
    // The object is built outside any scene, so it has to be adopted by the active one before
    // world.Step can update its animator. Ownership moves with it, and the test keeps only
    // references.
    GameObject& van = world.ActiveScene().AdoptRoot(std::move(built));
    auto* vanAnimator = van.GetComponent<Animator>();
    ASSERT_NE(vanAnimator, nullptr);

    // Checked before the first step: the default from the data is already in place.
    EXPECT_FLOAT_EQ(vanAnimator->GetFloat("Movement"), 1.0f);
    world.Step(kFrame);
    EXPECT_TRUE(vanAnimator->IsInState("Closed"));
    vanAnimator->SetTrigger("OpenDoors");
    world.Step(kFrame);
    EXPECT_TRUE(vanAnimator->IsInState("Open"));
}

// Play takes effect at once, without a step, and starts the clip at zero. An unknown name logs an
// error and leaves the current state alone.
TEST_F(AnimatorTest, PlayJumpsToAState)
{
    AddStates();
    animator.Play("Eat");
    EXPECT_TRUE(animator.IsInState("Eat"));
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f);
    ScopedLogCapture capture;
    animator.Play("Fly");
    EXPECT_TRUE(animator.IsInState("Eat"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "no state \"Fly\""));
}

TEST_F(AnimatorTest, DrivingParametersEveryFrameAllocatesNothing)
{
    AddStates();
    ScopedLogCapture capture;
    animator.SetBool("Missing", true); // its one warning is logged before counting
    // Warm-up frames let first-use work happen before the counter exists, so only the steady
    // per-frame cost is measured.
    world.RunFrames(3, kFrame);

    TestSupport::AllocationCounter counter;
    for (int frame = 0; frame < 60; ++frame) {
        // IsEat flips every ten frames and the trigger is set every seventh, so the 60 counted
        // frames include state changes as well as idle updates.
        animator.SetBool("IsEat", frame % 20 < 10);
        animator.SetFloat("Movement", static_cast<float>(frame) * 0.1f);
        animator.SetBool("Missing", true);
        if (frame % 7 == 0)
            animator.SetTrigger("Operate");
        world.Step(kFrame);
    }
    EXPECT_EQ(counter.Count(), 0u);
    // The one line is the warning from before the loop. Sixty more writes to the missing name must
    // neither log nor allocate.
    EXPECT_EQ(capture.Lines().size(), 1u);
}
