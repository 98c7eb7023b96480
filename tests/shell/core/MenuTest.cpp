/*
 * Checks how the menu creates screen controllers, finds them by type, runs the executing ones and
 * destroys them. The controllers have no view and write each call into one shared journal, which a
 * test compares with the calls and the order it expects. Every test starts with an empty journal
 * and a new Menu in the engine, and clears the entries left by its own set-up before the step it
 * examines.
 */
#include "../ShellTestWorld.h"

#include "framework/core/ISystem.h"
#include "framework/core/KilnEngine.h"
#include "shell/core/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brindle;
using Kiln::Core::KilnEngine;

namespace {

// Shared by the whole file because Menu::Create builds a controller from its type alone, which
// leaves a test no chance to hand it a log.
std::vector<std::string> journal;

/// A screen controller without a view that notes its calls in the journal.
template <int N, bool IsExecuting>
class NotingController : public IController, public Kiln::Core::ISystem {
public:
    void Show() override { journal.push_back(Name() + " show"); }
    void Hide() override { journal.push_back(Name() + " hide"); }
    void AddedToEngine() override { journal.push_back(Name() + " added"); }
    void RemovedFromEngine() override { journal.push_back(Name() + " removed"); }
    static std::string Name() { return "controller " + std::to_string(N); }
};

// Only this variant takes part in the engine's execute phase, so the journal can show which
// controllers are skipped.
template <int N>
class ExecutingController final : public NotingController<N, true>, public Kiln::Core::IExecuteSystem {
public:
    // Name needs the qualified base class here: the base depends on N, so a plain Name() would not
    // be looked up in it.
    void Execute() override { journal.push_back(NotingController<N, true>::Name() + " execute"); }
};

using First = NotingController<1, false>;
using Second = ExecutingController<2>;
using Third = NotingController<3, false>;
using Fourth = ExecutingController<4>;
using Absent = NotingController<9, false>;

class MenuTest : public ShellTest::ShellWorld {
protected:
    MenuTest()
    {
        // Must come before the first controller is created, since the tests compare the whole
        // journal and not just its tail.
        journal.clear();
        menu = KilnEngine::Add<Menu>(0);
    }
    ~MenuTest() override { journal.clear(); }

    Menu* menu = nullptr;
};

} // namespace

TEST_F(MenuTest, CreatedControllersAreAddedAtOnceAndFoundInCreationOrder)
{
    First* first = menu->Create<First>();
    Second* second = menu->Create<Second>();
    Third* third = menu->Create<Third>();
    EXPECT_EQ(journal, (std::vector<std::string>{"controller 1 added", "controller 2 added", "controller 3 added"}));
    EXPECT_EQ(menu->Name(), "Menu");
    EXPECT_EQ(menu->Controllers(), (std::vector<IController*>{first, second, third}));
    EXPECT_EQ(menu->GetController<Second>(), second);
    // Every controller matches the interface type, so the first one created wins.
    EXPECT_EQ(menu->GetController<IController>(), first);
    EXPECT_EQ(KilnEngine::Get<Menu>()->Get<Third>(), third) << "the engine's typed look-up gives the same object";
    EXPECT_TRUE(menu->ContainsController<Third>());
    EXPECT_FALSE(menu->ContainsController<Absent>());
    EXPECT_EQ(menu->GetController<Absent>(), nullptr);
    for (const auto& entry : menu->Systems())
        EXPECT_EQ(entry.Priority(), 0);
}

TEST_F(MenuTest, ExecutingControllersRunInTheReverseOfTheirCreationOrder)
{
    menu->Create<Second>();
    menu->Create<First>();
    menu->Create<Fourth>();
    journal.clear();
    KilnEngine::Execute();
    // Controller 1 was created between the two but has no Execute, so it leaves no entry.
    // Priorities are equal, which leaves creation order to decide: 2 then 4 becomes 4 then 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"controller 4 execute", "controller 2 execute"}));
}

TEST_F(MenuTest, DestroyControllerRemovesOnlyTheFirstOfItsTypeAndIgnoresAnAbsentType)
{
    First* first = menu->Create<First>();
    First* again = menu->Create<First>();
    Second* second = menu->Create<Second>();
    journal.clear();

    menu->DestroyController<Absent>();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(menu->Controllers().size(), 3u);

    menu->DestroyController<First>();
    EXPECT_EQ(journal, std::vector<std::string>{"controller 1 removed"});
    // The second controller of the same type moves up to the front and the others keep their
    // order.
    EXPECT_EQ(menu->Controllers(), (std::vector<IController*>{again, second}));
    EXPECT_EQ(menu->GetController<First>(), again);
    EXPECT_EQ(menu->Get<First>(), again) << "out of the scenario too";
    (void)first;
}
