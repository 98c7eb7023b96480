/*
 * Pins down the order in which a scenario calls its systems in each phase, and what happens when a
 * system adds, removes or throws in the middle of a walk. Recording systems write into a shared
 * log; the fixture's Run clears it, runs one phase and returns the lines. The scenario keeps its
 * list in ascending priority and walks it by index from the end down to 0, and the results of the
 * mid-walk tests follow from that. The last test covers the lock, which holds changes back until
 * the final Unlock.
 */
#include "framework/core/KilnBaseScenario.h"
#include "framework/core/KilnScenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Kiln::Core;

namespace {

using Log = std::vector<std::string>;

/// Implements every phase and writes "name.Phase" for each call.
class Recorder : public ISystem,
                 public IInitializeSystem,
                 public IDeinitializeSystem,
                 public IExecuteSystem,
                 public IExecuteFixedSystem,
                 public ICleanupSystem,
                 public IEnableSystem,
                 public IDisableSystem,
                 public IResetSystem {
public:
    // Keeps a pointer to the log, so several recorders interleave their lines in one sequence. The
    // log must outlive the recorder.
    Recorder(Log& aLog, std::string aName) : _log(&aLog), _name(std::move(aName)) {}

    // Optional action that Execute runs after writing its own line. Tests use it to change the
    // scenario or throw in the middle of a walk; when empty, Execute just logs.
    std::function<void()> onExecute;

    void AddedToEngine() override { Write("AddedToEngine"); }
    void RemovedFromEngine() override { Write("RemovedFromEngine"); }
    void Initialize() override { Write("Initialize"); }
    void Deinitialize() override { Write("Deinitialize"); }
    void Execute() override
    {
        Write("Execute");
        // A copy, so the action may clear or replace itself.
        if (const auto action = onExecute)
            action();
    }
    void ExecuteFixed() override { Write("ExecuteFixed"); }
    void Cleanup() override { Write("Cleanup"); }
    void Enable() override { Write("Enable"); }
    void Disable() override { Write("Disable"); }
    void Reset() override { Write("Reset"); }

private:
    void Write(const char* aPhase) { _log->push_back(_name + "." + aPhase); }
    Log* _log;
    std::string _name;
};

/// A system of two phases only: Execute and Cleanup.
class ExecuteAndCleanup : public ISystem, public IExecuteSystem, public ICleanupSystem {
public:
    explicit ExecuteAndCleanup(Log& aLog) : _log(&aLog) {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { _log->push_back("partial.Execute"); }
    void Cleanup() override { _log->push_back("partial.Cleanup"); }

private:
    Log* _log;
};

// Behaves like Recorder but is a type of its own. Get<Recorder> can return a Marked through the
// base class, while Get<Marked> does not return a plain Recorder.
class Marked : public Recorder {
public:
    using Recorder::Recorder;
};

// Can be built without arguments, as Add<Made>(0) needs. It counts its calls in public fields
// because no log can be handed to its constructor that way.
class Made : public ISystem, public IExecuteSystem {
public:
    int added = 0;
    int removed = 0;
    int executed = 0;
    void AddedToEngine() override { ++added; }
    void RemovedFromEngine() override { ++removed; }
    void Execute() override { ++executed; }
};

// Two ways to be unfit for Add<T>: this one is no ISystem, the next is one but cannot be built
// without an argument.
class NotASystem {};
class NeedsArgument : public ISystem {
public:
    explicit NeedsArgument(int) {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
};

// True if Add<T>(0) would be a valid call on a scenario. The expression is only checked, never
// run, so a rejected type gives false here instead of a failed build.
template <typename T>
concept CanAdd = requires(KilnScenario& aScenario) { aScenario.template Add<T>(0); };

/// Opens the lock to the tests.
class LockableScenario : public KilnScenario {
public:
    LockableScenario() : KilnScenario("Lockable") {}
    using KilnBaseScenario::Lock;
    using KilnBaseScenario::Unlock;
};

class KilnBaseScenarioTest : public testing::Test {
protected:
    /// Runs one phase and returns what it logged.
    Log Run(void (KilnBaseScenario::*aPhase)())
    {
        // Drops lines from earlier steps, such as AddedToEngine from the Add calls, so the result
        // holds this phase alone.
        log.clear();
        (scenario.*aPhase)();
        return log;
    }

    Log log;
    KilnScenario scenario{"Test"};
};

} // namespace

TEST_F(KilnBaseScenarioTest, HigherPrioritiesRunFirstAndEqualOnesNewestFirst)
{
    Recorder firstFive(log, "firstFive"), zero(log, "zero"), secondFive(log, "secondFive");
    Marked minusOne(log, "minusOne");
    // A new system is sorted above those of equal priority, so the list ends as minusOne(-1)
    // zero(0) firstFive(5) secondFive(5). Walking it from the end gives secondFive first and
    // minusOne last.
    scenario.Add(firstFive, 5);
    scenario.Add(zero, 0);
    scenario.Add(secondFive, 5);
    scenario.Add(minusOne, -1);

    EXPECT_EQ(Run(&KilnBaseScenario::Execute),
              (Log{"secondFive.Execute", "firstFive.Execute", "zero.Execute", "minusOne.Execute"}));
    // The Marked at -1 is at index 0 and counts as a Recorder, so it is found before the three
    // plain ones.
    EXPECT_EQ(scenario.Get<Recorder>(), &minusOne) << "Get looks from the lowest priority up";
    EXPECT_EQ(scenario.Get<Marked>(), &minusOne);
}

TEST_F(KilnBaseScenarioTest, AddCallsAddedToEngineBeforeItReturns)
{
    Recorder system(log, "s");
    // The returned address is that of the caller's own object: a system added by reference is not
    // copied.
    EXPECT_EQ(scenario.Add(system, 0), &system);
    EXPECT_EQ(log, (Log{"s.AddedToEngine"}));
}

TEST_F(KilnBaseScenarioTest, EachPhaseCallsOnlyTheSystemsThatImplementIt)
{
    ExecuteAndCleanup partial(log);
    scenario.Add(partial, 0);

    struct Case {
        void (KilnBaseScenario::*phase)();
        Log expected;
    };
    // The order of the rows matters. Disable stands after Execute and Cleanup because a disabled
    // scenario would skip them, and the two rows that expect a line would then fail.
    const Case cases[] = {
        {&KilnBaseScenario::Initialize, {}},
        {&KilnBaseScenario::Deinitialize, {}},
        {&KilnBaseScenario::Execute, {"partial.Execute"}},
        {&KilnBaseScenario::ExecuteFixed, {}},
        {&KilnBaseScenario::Cleanup, {"partial.Cleanup"}},
        {&KilnBaseScenario::Reset, {}},
        {&KilnBaseScenario::Disable, {}},
        {&KilnBaseScenario::Enable, {}},
    };
    for (const Case& aCase : cases)
        EXPECT_EQ(Run(aCase.phase), aCase.expected);
}

TEST_F(KilnBaseScenarioTest, ADisabledScenarioSkipsExecuteExecuteFixedAndCleanupButRunsTheOthers)
{
    Recorder system(log, "s");
    scenario.Add(system, 0);
    EXPECT_EQ(Run(&KilnBaseScenario::Disable), (Log{"s.Disable"}));
    EXPECT_FALSE(scenario.IsEnabled());

    struct Case {
        void (KilnBaseScenario::*phase)();
        Log expected;
    };
    // The first three phases are silent while the scenario is disabled; the other three still
    // reach the system.
    const Case cases[] = {
        {&KilnBaseScenario::Execute, {}},
        {&KilnBaseScenario::ExecuteFixed, {}},
        {&KilnBaseScenario::Cleanup, {}},
        {&KilnBaseScenario::Initialize, {"s.Initialize"}},
        {&KilnBaseScenario::Deinitialize, {"s.Deinitialize"}},
        {&KilnBaseScenario::Reset, {"s.Reset"}},
    };
    for (const Case& aCase : cases)
        EXPECT_EQ(Run(aCase.phase), aCase.expected);

    // Enabling logs only its own phase: the walks skipped in the meantime are not made up for.
    EXPECT_EQ(Run(&KilnBaseScenario::Enable), (Log{"s.Enable"}));
    EXPECT_EQ(Run(&KilnBaseScenario::Execute), (Log{"s.Execute"}));
}

TEST_F(KilnBaseScenarioTest, ASystemThatRemovesItselfLetsTheWalkGoOnBelowIt)
{
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    scenario.Add(a, 0);
    scenario.Add(b, 0);
    scenario.Add(c, 0);
    // The list is a b c and the walk comes down from index 2. Removing b at index 1 moves only c,
    // which has already run, so index 0 is still a and nobody is skipped or repeated.
    b.onExecute = [&] { scenario.Remove(b); };

    EXPECT_EQ(Run(&KilnBaseScenario::Execute), (Log{"c.Execute", "b.Execute", "b.RemovedFromEngine", "a.Execute"}));
    EXPECT_EQ(Run(&KilnBaseScenario::Execute), (Log{"c.Execute", "a.Execute"}));
}

// Before the call the list (ascending) is d(1) c(2) caller(3) a(4); the caller adds n once.
TEST_F(KilnBaseScenarioTest, ASystemAddedDuringTheWalkIsPlacedByTheReSortedList)
{
    struct Case {
        int32_t newPriority;
        Log firstWalk;
    };
    // The caller stands at index 2, so the walk reads index 1 next, whatever the insertion moved
    // there. With new priority 1 the list becomes d n c caller a, so n and then d follow. With 0
    // it becomes n d c caller a, so d and then n follow. With 2 it is d c n caller a, and n waits
    // for the next walk.
    const Case cases[] = {
        // Above the caller (or equal, which sorts above it): every older system once, n next time.
        {5, {"a", "caller", "c", "d"}},
        {3, {"a", "caller", "c", "d"}},
        // Directly below the caller: the same.
        {2, {"a", "caller", "c", "d"}},
        // Further down: c, directly below the caller, is skipped and n runs in its place.
        {1, {"a", "caller", "n", "d"}},
        {0, {"a", "caller", "d", "n"}},
    };
    for (const Case& aCase : cases) {
        Log calls;
        KilnScenario walked("Walked");
        Recorder a(calls, "a"), c(calls, "c"), d(calls, "d"), caller(calls, "caller"), n(calls, "n");
        walked.Add(d, 1);
        walked.Add(c, 2);
        walked.Add(caller, 3);
        walked.Add(a, 4);
        // Keeps the caller from adding n again in the second walk, which would log more than the
        // five lines expected there.
        bool hasAdded = false;
        caller.onExecute = [&] {
            if (hasAdded)
                return;
            hasAdded = true;
            walked.Add(n, aCase.newPriority);
        };
        // Removes the AddedToEngine lines of the four systems added above.
        calls.clear();
        walked.Execute();
        // The insertion logs this line in the middle of the walk. Once it is gone, each remaining
        // line is an Execute and can be cut to the name before the dot, as in "caller.Execute" to
        // "caller".
        std::erase(calls, "n.AddedToEngine");
        for (std::string& call : calls)
            call = call.substr(0, call.find('.'));
        EXPECT_EQ(calls, aCase.firstWalk) << "new priority " << aCase.newPriority;

        calls.clear();
        walked.Execute();
        EXPECT_EQ(calls.size(), 5u) << "every system once in the next walk, new priority " << aCase.newPriority;
    }
}

TEST_F(KilnBaseScenarioTest, SystemsAddingAndRemovingEachOtherMidWalkAreEachCalledAsTheListThenStands)
{
    // Ascending: low(0) remover(1) adder(2) top(3). The adder puts extra at 0 (sorted
    // after low); the remover then takes low and itself out.
    Recorder low(log, "low"), remover(log, "remover"), adder(log, "adder"), top(log, "top"), extra(log, "extra");
    scenario.Add(low, 0);
    scenario.Add(remover, 1);
    scenario.Add(adder, 2);
    scenario.Add(top, 3);
    adder.onExecute = [&] {
        // Makes the action run once. Clearing the member from inside its own call works only
        // because Recorder::Execute calls a copy, and the captures used on the next line belong to
        // that copy.
        adder.onExecute = nullptr;
        scenario.Add(extra, 0);
    };
    remover.onExecute = [&] {
        scenario.Remove(low);
        scenario.Remove(remover);
    };

    // After the adder (index 2 of low extra remover adder top) the walk reads index 1:
    // extra, not the remover; then low at 0.
    EXPECT_EQ(Run(&KilnBaseScenario::Execute),
              (Log{"top.Execute", "adder.Execute", "extra.AddedToEngine", "extra.Execute", "low.Execute"}));
    // Now the remover (index 2) runs and takes out low and itself: extra adder top. The
    // walk reads index 1 of that list, which is the adder once more, then extra.
    EXPECT_EQ(Run(&KilnBaseScenario::Execute),
              (Log{"top.Execute", "adder.Execute", "remover.Execute", "low.RemovedFromEngine",
                   "remover.RemovedFromEngine", "adder.Execute", "extra.Execute"}));
    // The list is now extra adder top and no action is left that changes it, so each system runs
    // once.
    EXPECT_EQ(Run(&KilnBaseScenario::Execute), (Log{"top.Execute", "adder.Execute", "extra.Execute"}));
}

TEST_F(KilnBaseScenarioTest, AWalkLeftPastTheEndOfItsListEndsInsteadOfCallingASystemAgain)
{
    Recorder low(log, "low"), middle(log, "middle"), sweeper(log, "sweeper");
    scenario.Add(low, 0);
    scenario.Add(middle, 0);
    scenario.Add(sweeper, 0);
    // The list is low middle sweeper, with the sweeper at index 2. After both removals it is the
    // only entry, at index 0, while the walk wants index 1. The walk has to stop there; stepping
    // on down to 0 would call the sweeper a second time.
    sweeper.onExecute = [&] {
        scenario.Remove(low);
        scenario.Remove(middle);
    };

    EXPECT_EQ(Run(&KilnBaseScenario::Execute),
              (Log{"sweeper.Execute", "low.RemovedFromEngine", "middle.RemovedFromEngine"}));
}

TEST_F(KilnBaseScenarioTest, ASystemAddedTwiceRunsTwiceAndOneRemoveTakesOutBoth)
{
    Recorder system(log, "s");
    // Adding does not check for duplicates: the list then holds two entries for one object.
    scenario.Add(system, 0);
    scenario.Add(system, 0);
    EXPECT_EQ(Run(&KilnBaseScenario::Execute), (Log{"s.Execute", "s.Execute"}));

    log.clear();
    scenario.Remove(system);
    // Both entries go, but RemovedFromEngine is called once for the Remove, not once per entry.
    EXPECT_EQ(log, (Log{"s.RemovedFromEngine"}));
    EXPECT_EQ(Run(&KilnBaseScenario::Execute), Log{});
    EXPECT_TRUE(scenario.Systems().empty());
}

TEST_F(KilnBaseScenarioTest, RemovingASystemNeverAddedStillCallsRemovedFromEngine)
{
    Recorder kept(log, "kept"), stranger(log, "stranger");
    scenario.Add(kept, 0);
    log.clear();
    // Remove by reference does not depend on the system being listed: it calls the hook and
    // returns the argument either way. A RemovedFromEngine override must therefore cope with
    // having had no AddedToEngine before it.
    EXPECT_EQ(scenario.Remove(stranger), &stranger);
    EXPECT_EQ(log, (Log{"stranger.RemovedFromEngine"}));
    EXPECT_EQ(scenario.Systems().size(), 1u);
}

TEST_F(KilnBaseScenarioTest, GetAndRemoveOfAMissingTypeReturnNothing)
{
    Recorder system(log, "s");
    scenario.Add(system, 0);
    EXPECT_EQ(scenario.Get<Marked>(), nullptr);
    // Unlike removal by reference, removal by type has no object to fall back on, so a miss
    // returns null and leaves the list alone.
    EXPECT_EQ(scenario.Remove<Marked>(), nullptr);
    EXPECT_EQ(scenario.Systems().size(), 1u);
}

TEST_F(KilnBaseScenarioTest, AddOfATypeMakesOwnsAndReturnsTheSystem)
{
    // The pointer is borrowed. The scenario owns the object and the test must not delete it.
    Made* made = scenario.Add<Made>(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->added, 1);
    scenario.Execute();
    EXPECT_EQ(made->executed, 1);
    EXPECT_EQ(scenario.Get<Made>(), made);

    EXPECT_EQ(scenario.Remove<Made>(), made);
    EXPECT_EQ(made->removed, 1) << "a removed system stays alive for the scenario's lifetime";
    // The removed object is added back by reference, so the same instance is told a second time
    // that it joined.
    scenario.Add(*made, 0);
    EXPECT_EQ(made->added, 2);
}

TEST_F(KilnBaseScenarioTest, AddOfATypeThatIsNotAMakeableSystemDoesNotCompile)
{
    // These are checked while compiling, so a change that lets one of the rejected types through
    // stops the build. The run-time line after them shows that asking the question adds no system.
    static_assert(CanAdd<Made>);
    static_assert(!CanAdd<NotASystem>);
    static_assert(!CanAdd<NeedsArgument>);
    static_assert(!CanAdd<ISystem>);
    EXPECT_TRUE(scenario.Systems().empty());
}

TEST_F(KilnBaseScenarioTest, NestedScenariosRunDepthFirst)
{
    KilnScenario menu("Menu"), late("Late");
    Recorder first(log, "first"), second(log, "second"), after(log, "after");
    menu.Add(first, 0);
    menu.Add(second, 0);
    late.Add(after, 0);
    // A scenario is added like any other system and takes one place in the list. Menu at 0
    // therefore finishes all its own systems before late at -1 gets its turn.
    scenario.Add(menu, 0);
    scenario.Add(late, -1);

    EXPECT_EQ(Run(&KilnBaseScenario::Execute), (Log{"second.Execute", "first.Execute", "after.Execute"}));
}

TEST_F(KilnBaseScenarioTest, AnErrorInASystemEndsTheWalkAndTheNextWalkIsWhole)
{
    Recorder low(log, "low"), thrower(log, "thrower"), top(log, "top");
    scenario.Add(low, 0);
    scenario.Add(thrower, 1);
    scenario.Add(top, 2);
    // The action clears itself before throwing, so only the first walk fails.
    thrower.onExecute = [&] {
        thrower.onExecute = nullptr;
        throw std::runtime_error("boom");
    };

    log.clear();
    // Called directly and not through Run, which would leave by the exception without returning
    // its log.
    EXPECT_THROW(scenario.Execute(), std::runtime_error);
    EXPECT_EQ(log, (Log{"top.Execute", "thrower.Execute"}));
    // The next walk starts from the top again; it does not resume at low, where the failed one
    // broke off.
    EXPECT_EQ(Run(&KilnBaseScenario::Execute), (Log{"top.Execute", "thrower.Execute", "low.Execute"}));
}

TEST_F(KilnBaseScenarioTest, ALockedScenarioQueuesChangesAndAppliesThemInOrderOnTheLastUnlock)
{
    LockableScenario locked;
    Recorder a(log, "a"), b(log, "b");
    locked.Add(a, 0);
    log.clear();

    // Locks are counted: two calls here need two Unlock calls before changes are applied.
    locked.Lock();
    locked.Lock();
    EXPECT_TRUE(locked.IsLocked());
    // Add and Remove return the system at once even when the change is only queued, so the return
    // value does not show that it has taken effect.
    EXPECT_EQ(locked.Add(b, 1), &b);
    EXPECT_EQ(locked.Remove(a), &a);
    EXPECT_TRUE(log.empty()) << "nothing happens while locked";
    locked.Unlock();
    EXPECT_TRUE(log.empty()) << "one lock is still held";
    locked.Unlock();
    EXPECT_FALSE(locked.IsLocked());
    // The queue is replayed in the order of the calls, b in and then a out, which leaves b as the
    // only system.
    EXPECT_EQ(log, (Log{"b.AddedToEngine", "a.RemovedFromEngine"}));
    ASSERT_EQ(locked.Systems().size(), 1u);
    EXPECT_EQ(locked.Systems()[0].System(), &b);
}
