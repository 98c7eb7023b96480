/*
 * Spawns agents from templates, steps frames and checks how an agent builds, enters, switches and
 * removes its states. Probe states write each hook into one shared log, so a test can compare the
 * order of calls across states. Spawning already runs the create hooks and enters a default state,
 * so tests that look only at later calls clear the log first. States are addressed by their index
 * in the agent, and that index changes when an earlier state is removed.
 */
#include "../KilnTestWorld.h"

#include "framework/fsm/KilnFsmAgent.h"
#include "framework/fsm/KilnFsmPreset.h"
#include "framework/fsm/KilnFsmState.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"

#include <functional>
#include <string>
#include <vector>

using namespace Kiln::Fsm;
using Engine::GameObject;

namespace {

// Shared by all probes, because the agent makes the states and a test has no chance to hand each
// one a log. One list also keeps the order of hooks between different states.
std::vector<std::string> hookLog;

/// Records every hook as "<state> <hook>"; onExecute lets a test give a state its own logic.
class ProbeFsmState : public KilnFsmState {
public:
    // The object passed in is the agent's, while gameObject() is the state's own child object.
    // `owner` keeps the first so that a test can compare it.
    void Create(GameObject& aGameObject) override
    {
        owner = &aGameObject;
        Note("create");
    }
    // Logs the active flag as seen inside the hook, which shows that the state's object is
    // switched on before Enter runs.
    void Enter() override { Note(gameObject().activeSelf() ? "enter (active)" : "enter (inactive)"); }
    void Execute() override
    {
        Note("execute");
        // Calling an empty std::function throws, so a state without logic of its own only logs.
        if (onExecute)
            onExecute();
    }
    void Exit() override { Note("exit"); }

    GameObject* owner = nullptr;
    std::function<void()> onExecute;

private:
    void Note(const char* aHook) { hookLog.push_back(gameObject().name() + " " + aHook); }
};

class KilnFsmAgentTest : public KilnTest::KilnWorld {
protected:
    // Runs before each test body, so the probe type is registered before a template is spawned,
    // and no hooks from an earlier test remain in the log.
    KilnFsmAgentTest()
    {
        Engine::TypeRegistry::Instance().AddComponent<ProbeFsmState, KilnFsmState>("ProbeFsmState");
        hookLog.clear();
    }

    // Returns the agent of a new copy of the template. The copy's states are already created by
    // then, so their lines are in hookLog.
    KilnFsmAgent& Spawn(const char* aTemplate)
    {
        GameObject* sample = Engine::Resources::LoadTemplate(aTemplate);
        EXPECT_NE(sample, nullptr);
        return *Engine::Instantiate(*sample).GetComponent<KilnFsmAgent>();
    }
    // The index is the state's place in the agent and is not checked here. The cast holds only for
    // states that are ProbeFsmState.
    static ProbeFsmState& State(KilnFsmAgent& aAgent, int aIndex)
    {
        return *static_cast<ProbeFsmState*>(aAgent.States()[static_cast<size_t>(aIndex)]);
    }
    // One flag per state, in agent order. activeSelf is the object's own flag, so an inactive
    // parent would not change the result.
    static std::vector<bool> Activity(const KilnFsmAgent& aAgent)
    {
        std::vector<bool> active;
        for (const KilnFsmState* state : aAgent.States())
            active.push_back(state->gameObject().activeSelf());
        return active;
    }
};

} // namespace

TEST_F(KilnFsmAgentTest, ThePresetsDefaultStateStartsEnteredAndTheOthersWaitInactive)
{
    KilnFsmAgent& agent = Spawn("Templates/DoorAgent");
    ASSERT_EQ(agent.States().size(), 3u);
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
    EXPECT_EQ(agent.DefaultStateIndex(), 1);
    EXPECT_EQ(agent.CurrentState(), agent.States()[1]);
    EXPECT_EQ(Activity(agent), (std::vector<bool>{false, true, false})) << "a second default state does not enter as well";
    // Creation and entry interleave: Open is entered as soon as it is created, before Locked
    // exists. An Enter hook therefore cannot count on the later states being there.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"Closed create", "Open create", "Open enter (active)", "Locked create"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(State(agent, i).owner, &agent.gameObject());
        EXPECT_EQ(&State(agent, i).transform().parent()->gameObject(), &agent.gameObject());
    }
    // The four transitions link Closed with Open and Closed with Locked, in both directions. Open
    // and Locked have no direct link, and the switch tests below depend on that.
    EXPECT_EQ(agent.Transitions().size(), 4u);

    hookLog.clear();
    StepFrames(2);
    EXPECT_EQ(hookLog, (std::vector<std::string>{"Open execute", "Open execute"})) << "only the current state runs";
}

TEST_F(KilnFsmAgentTest, PropertiesOfEveryKindLoadFromThePreset)
{
    const auto* preset = Engine::Resources::Load<KilnFsmPreset>("Fsm/Door");
    ASSERT_NE(preset, nullptr);
    struct Case {
        const char* name;
        PropKind kind;
        bool boolValue;
        int intValue;
        float floatValue;
    };
    // Each row gives a value only in the field of its own kind and expects the others at zero or
    // false, so a value loaded into the wrong field would show.
    const Case cases[] = {{"isLocked", PropKind::Bool, true, 0, 0.0f},
                          {"visits", PropKind::Int, false, 3, 0.0f},
                          {"speed", PropKind::Float, false, 0, 1.5f},
                          {"knock", PropKind::Trigger, false, 0, 0.0f}};
    for (const Case& aCase : cases) {
        const KilnFsmPreset::PropItem* property = preset->FindProperty(aCase.name);
        ASSERT_NE(property, nullptr) << aCase.name;
        EXPECT_EQ(property->kind, aCase.kind) << aCase.name;
        EXPECT_EQ(property->boolValue, aCase.boolValue) << aCase.name;
        EXPECT_EQ(property->intValue, aCase.intValue) << aCase.name;
        EXPECT_EQ(property->floatValue, aCase.floatValue) << aCase.name;
    }
    // Property names are case-sensitive.
    EXPECT_EQ(preset->FindProperty("Speed"), nullptr);
    EXPECT_EQ(preset->states[2].position, (Engine::Vector2{0, 120}));
}

TEST_F(KilnFsmAgentTest, ASwitchNeedsATransitionUnlessForced)
{
    KilnFsmAgent& agent = Spawn("Templates/DoorAgent");
    hookLog.clear();
    // A refused switch returns false, keeps the current state and runs no hook, not even Exit.
    EXPECT_FALSE(agent.PerformState(2));
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
    EXPECT_TRUE(hookLog.empty());
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "Can't find transition from `Open` to `Locked` state!"));

    EXPECT_TRUE(agent.PerformState(0));
    // The forced switch goes from Closed to Locked, and the return to Closed uses a transition.
    // With && a failed first switch would skip the second.
    EXPECT_TRUE(agent.PerformState(2, true) && agent.PerformState(0));
    EXPECT_TRUE(agent.PerformState(2, true));
    EXPECT_EQ(hookLog, (std::vector<std::string>{"Open exit", "Closed enter (active)", "Closed exit", "Locked enter (active)",
                                                 "Locked exit", "Closed enter (active)", "Closed exit", "Locked enter (active)"}));
    EXPECT_EQ(Activity(agent), (std::vector<bool>{false, false, true}));

    log.Clear();
    // Three states have indices 0 to 2. Forcing skips the transition check but not the range
    // check.
    EXPECT_FALSE(agent.PerformState(3, true));
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Error, "Can't perform state 3"));
    EXPECT_EQ(agent.CurrentStateIndex(), 2);
}

TEST_F(KilnFsmAgentTest, AStateWhoseConditionFlipsSwitchesWithinTheSameUpdateAndTheNewStateRunsFromTheNextFrame)
{
    KilnFsmAgent& agent = Spawn("Templates/DoorAgent");
    // Both hooks below read this flag by reference, so changing it between frames flips the
    // condition for whichever state is current.
    bool isPushed = false;
    State(agent, 1).onExecute = [&] {
        if (isPushed)
            agent.PerformState(0);
    };
    State(agent, 0).onExecute = [&] {
        if (!isPushed)
            agent.PerformState(1);
    };
    StepFrames(1);
    hookLog.clear();

    isPushed = true;
    StepFrames(1);
    // Closed is entered in the frame in which Open asked for the switch, but its Execute is
    // missing here; it first runs in the next frame.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"Open execute", "Open exit", "Closed enter (active)"}));
    isPushed = false;
    hookLog.clear();
    StepFrames(1);
    EXPECT_EQ(hookLog, (std::vector<std::string>{"Closed execute", "Closed exit", "Open enter (active)"}));
    EXPECT_EQ(Activity(agent), (std::vector<bool>{false, true, false}));
}

TEST_F(KilnFsmAgentTest, WithoutADefaultStateNothingRunsUntilAForcedSwitch)
{
    KilnFsmAgent& agent = Spawn("Templates/IdleAgent");
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    EXPECT_EQ(agent.DefaultStateIndex(), -1);
    EXPECT_EQ(Activity(agent), (std::vector<bool>{false, false}));
    StepFrames(2);
    EXPECT_EQ(hookLog, (std::vector<std::string>{"Idle create", "Busy create"}));

    // The current index is -1, so no transition can match and only a forced switch gets out. That
    // switch logs no exit, as there is no state to leave.
    EXPECT_FALSE(agent.PerformState(1)) << "no transition leads from no state";
    hookLog.clear();
    EXPECT_TRUE(agent.PerformState(1, true));
    EXPECT_EQ(hookLog, (std::vector<std::string>{"Busy enter (active)"}));
}

TEST_F(KilnFsmAgentTest, BrokenPresetsAreReportedAndTheAgentKeepsWhatItCouldBuild)
{
    KilnFsmAgent& bare = Spawn("Templates/BareAgent");
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "KilnFsmAgent `BareAgent` have no FSM preset."));
    EXPECT_TRUE(bare.States().empty());

    KilnFsmAgent& ghost = Spawn("Templates/GhostAgent");
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Error, "KilnFsmAgent `NoPrefab` have no state prefab for `Ghost` state!"));
    // The state without a prefab is reported and left out. It takes no index, so Idle stands at 0.
    ASSERT_EQ(ghost.States().size(), 1u);
    EXPECT_EQ(ghost.CurrentState()->gameObject().name(), "Idle");
    EXPECT_EQ(ghost.CurrentStateIndex(), 0) << "the current index is the state's place in the agent";
}

TEST_F(KilnFsmAgentTest, RemovingAStateRenumbersTheStatesAfterItAndDropsItsTransitions)
{
    KilnFsmAgent& agent = Spawn("Templates/DoorAgent");
    // The pointers are taken before the removal, because indices shift afterwards.
    KilnFsmState* open = agent.States()[1];
    KilnFsmState* closed = agent.States()[0];
    // Leaves Open first, so that the removed state is the default one but not the current one.
    agent.PerformState(0);
    agent.RemoveState(open);
    ASSERT_EQ(agent.States().size(), 2u);
    EXPECT_FALSE(agent.Contains(open));
    EXPECT_EQ(agent.CurrentState(), closed);
    EXPECT_EQ(agent.DefaultStateIndex(), -1);
    // Before the removal the transitions were 0-1, 1-0, 0-2 and 2-0. Those that touch 1 go, and
    // old index 2 becomes 1, which leaves 0-1 and 1-0.
    EXPECT_TRUE(agent.ContainsTransition(0, 1)) << "Closed to Locked, renumbered";
    EXPECT_TRUE(agent.ContainsTransition(1, 0));
    EXPECT_EQ(agent.Transitions().size(), 2u);
    EXPECT_TRUE(agent.PerformState(1));
    EXPECT_EQ(agent.CurrentState()->gameObject().name(), "Locked");

    // Removing the current state picks no successor: the index falls to -1 and the pointer to
    // null.
    agent.RemoveState(agent.CurrentState());
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    EXPECT_EQ(agent.CurrentState(), nullptr);
    // The children are counted only after a frame has run; of the three state objects only Closed
    // is left.
    StepFrames(1);
    EXPECT_EQ(agent.transform().childCount(), 1);

    agent.Clear();
    StepFrames(1);
    EXPECT_TRUE(agent.States().empty());
    EXPECT_TRUE(agent.Transitions().empty());
    EXPECT_EQ(agent.transform().childCount(), 0);
}

TEST_F(KilnFsmAgentTest, DoubledStatesAreRefusedAndDoubledTransitionsKeptWithAWarning)
{
    KilnFsmAgent& agent = Spawn("Templates/DoorAgent");
    agent.AddState(agent.States()[0], true);
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "Can't to add state `Closed` because it is already exists!"));
    EXPECT_EQ(agent.States().size(), 3u);
    EXPECT_EQ(agent.CurrentStateIndex(), 1);

    agent.AddTransition(0, 1);
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "Transition from `Closed` to `Open already exists!"));
    EXPECT_EQ(agent.Transitions().size(), 5u);
    // Two equal entries exist now, so the removal is called twice before the check.
    agent.RemoveTransition(0, 1);
    agent.RemoveTransition(0, 1);
    EXPECT_FALSE(agent.ContainsTransition(0, 1));
    // Open to Closed is still linked and succeeds; the way back was removed, so the second call is
    // refused and the whole expression is false.
    EXPECT_FALSE(agent.PerformState(0) && agent.PerformState(1));
}
