// The game from the bootstrap scene to play: the template starts, loads the level, the
// stage loop discovers its objects, and touch input walks the player to a wheat bed
// that it harvests until its stack is full.

#include "contracts/CacheCore.h"
#include "framework/core/KilnEngine.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/TouchStickController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISystem.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/CashBar.h"
#include "shell/screens/ingame/InGameView.h"
#include "wiring/GameTypes.h"
#include "wiring/player/PlayerInteractor.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

// Seconds per frame: 50 frames make one second of game time.
constexpr float Step = 0.02f;

// Runs a whole game session for each test. The world and script members are references into the
// session, so they must stay declared after it, since members are initialised in declaration
// order.
class BootstrapToPlayTest : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can use the
    // session without checking it again.
    void SetUp() override { ASSERT_TRUE(session.IsReady()); }

    template <typename Condition>
    bool RunUntil(Condition aCondition, float aSeconds)
    {
        return session.RunUntil(aCondition, aSeconds);
    }
    static TouchStickController* Stick() { return TestSupport::GameSession::Stick(); }

    // The real bootstrap and templates, with a small level in place of the stage.
    TestSupport::GameSession session{"data", Step};
    World& world = session.World();
    ScriptedInput& script = session.Script();
};

} // namespace

TEST_F(BootstrapToPlayTest, TheLevelLoadsAdditivelyAndTheStageLoopRunsWithItsAutosaveCountdown)
{
    world.Step(Step); // Game starts up before its first frame
    ASSERT_NE(Stick(), nullptr) << "the Menu made the touch stick controller";
    ASSERT_TRUE(RunUntil([&] { return world.Service<SceneManager>().GetSceneByName("PlayTest") != nullptr; }, 2.0f));
    EXPECT_NE(world.Service<SceneManager>().GetSceneByName("Bootstrap"), nullptr) << "loaded on top of the bootstrap scene";

    CacheCoreInstaller* loop = CacheCoreInstaller::Instance();
    ASSERT_NE(loop, nullptr);
    // The run counts follow from what the small test level contains; adding an updating object to
    // it changes them.
    EXPECT_EQ(CacheCore::UpdateRuns().size(), 2u) << "the player's movement and the bed's regrowth";
    EXPECT_EQ(CacheCore::FixedRuns().size(), 1u);
    const float before = loop->CurrentDelay();
    // 50 frames of 0.02 s take one second off the delay; the tolerance below allows for rounding
    // in the summed steps.
    world.RunFrames(50, Step);
    EXPECT_NEAR(loop->CurrentDelay(), before - 1.0f, 1e-3f) << "the autosave counts down";
    EXPECT_FALSE(Kiln::Core::KilnEngine::Entities().empty()) << "the stage's entities joined the Kiln engine";

    auto* display = TestSupport::GameSession::Display();
    ASSERT_NE(display, nullptr);
    // Has to be checked before the tap, which is what switches the display on.
    EXPECT_FALSE(display->View()->gameObject().activeSelf()) << "the lobby waits for the first touch";
    ASSERT_TRUE(session.TapToPlay());
    EXPECT_TRUE(display->View()->gameObject().activeSelf()) << "play began with the in-game display";
    EXPECT_EQ(display->View()->cashBar->label->text(), std::to_string(GameManager::Instance()->Money()))
        << "the cash counter shows the player's money";
}

TEST_F(BootstrapToPlayTest, TouchInputWalksThePlayerToAWheatBedThatItHarvestsOneItemPerRegrowthUntilFull)
{
    ASSERT_TRUE(RunUntil([&] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
    world.RunFrames(30, Step); // the stick is switched on once play begins
    GameObject& player = *GameObject::Find("Stage/Player");
    auto* interactor = player.GetComponent<PlayerInteractor>();
    ASSERT_NE(interactor, nullptr);

    // A finger down in the lower half and dragged up: the stick points forward (+z).
    script.Press(0, {540, 500});
    // The finger goes from y 500 to 900 while x stays at 540, so the drag has no sideways part and
    // the player walks straight ahead.
    script.Move(0, {540, 700});
    script.Move(0, {540, 900});
    ASSERT_TRUE(RunUntil([&] { return player.transform().position().z > 5.4f; }, 5.0f)) << "the player walks to the bed";
    script.Release(0, {540, 900});
    // Gives the release a few frames to reach the stick before its direction is read.
    world.RunFrames(3, Step);
    EXPECT_EQ(Stick()->Direction(), Vector2(0, 0));
    // Taken only once the stick reads zero, so the distance checked at the end measures drift and
    // not the rest of the walk.
    const Vector3 standing = player.transform().position();

    // Asks the interactor anew on each call, so the conditions below see the current count.
    auto carried = [&] { return interactor->GetCurrentInventoryCapacity(); };
    ASSERT_TRUE(RunUntil([&] { return carried() >= 1; }, 3.0f)) << "the first wheat is harvested";
    // Timed from the first item to the second, which leaves out the walk and the wait for the
    // first harvest. The wait above 5 s and the limit of 10 s together bracket one regrowth.
    const float firstAt = Time::time();
    ASSERT_TRUE(RunUntil([&] { return carried() >= 2; }, 10.0f));
    const float regrowth = Time::time() - firstAt;
    EXPECT_GT(regrowth, 5.0f) << "one item per regrowth, not per exchange second";

    ASSERT_TRUE(RunUntil([&] { return carried() >= interactor->GetInventoryCapacity(); }, 120.0f));
    // 500 frames are 10 s, as long as the limit for a second item above, so a harvest beyond
    // capacity would have had time to show.
    world.RunFrames(500, Step);
    EXPECT_EQ(carried(), interactor->GetInventoryCapacity()) << "it stops at capacity";
    EXPECT_LT(Vector3::Distance(player.transform().position(), standing), 0.01f) << "standing still";
}
