/*
 * Checks a passage's doors in three ways: switching them directly, carrying their state through a
 * save and a restart, and letting or stopping a navigation agent. The restart test plays two games
 * over one store: the first may buy the passage and saves, the second loads, and the state it
 * comes up in is compared with the table. The switching tests share one helper that checks every
 * part of the doors that must change together.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationTestStage.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/targets/Doors.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

class DoorsTest : public ProgressionWorldTest {
protected:
    void SetUp() override
    {
        ProgressionWorldTest::SetUp();
        // The store is closed before and after each test, so keys written by one test do not carry
        // over into the next.
        PlayerPrefs::Close();
    }
    void TearDown() override
    {
        PlayerPrefs::Close();
        ProgressionWorldTest::TearDown();
    }

    Doors& MakeDoors(bool aIsUnlocked)
    {
        BuildStage(R"({"name": "Passage", "template": "Progression/Doors", "overrides": {"#Doors": {"_isUnlocked": )" +
                   std::string(aIsUnlocked ? "true" : "false") + "}}}");
        world.Step(ProgressionWorld::Frame);
        return Find<Doors>("Passage");
    }
    /// A game over the process's store: the passage, then a game manager that wakes over
    /// the stage (numbers it, loads the save) before the passage's first frame.
    Doors& StartGame(bool aIsUnlockedInScene)
    {
        BuildStage(R"({"name": "Passage", "template": "Progression/Doors", "overrides": {"#Doors": {"_isUnlocked": )" +
                   std::string(aIsUnlockedInScene ? "true" : "false") + "}}}");
        // The manager is created under the stage, so destroying the stage in EndGame takes it away
        // too and the next game gets a new one.
        GameObject::Create("GameManager", stage->transform()).AddComponent<GameManager>();
        world.Step(ProgressionWorld::Frame);
        return Find<Doors>("Passage");
    }
    // Ends a game without touching the store, which is what lets the next StartGame act as a
    // restart. The step after Destroy gives the removal a frame to happen before the cache is
    // cleared of the old game's objects.
    void EndGame()
    {
        GameObject::Destroy(stage);
        world.Step(ProgressionWorld::Frame);
        CacheCore::Clear();
    }
    void ExpectLocked(Doors& aDoors, bool aIsLocked)
    {
        EXPECT_EQ(aDoors.IsUnlocked(), !aIsLocked);
        EXPECT_EQ(aDoors.gameObject().GetComponent<BoxCollider>()->enabled(), aIsLocked) << "the blocking collider";
        EXPECT_EQ(aDoors.gameObject().GetComponent<NavMeshObstacle>()->enabled(), aIsLocked) << "the navigation obstacle";
        // The leaves work opposite to the passage: their own colliders are on only while it is
        // open, when the blocking collider and the obstacle are off.
        for (const char* leaf : {"LeafL", "LeafR"})
            EXPECT_EQ(aDoors.transform().Find(leaf)->gameObject().GetComponent<BoxCollider>()->enabled(), !aIsLocked) << leaf;
    }
};

} // namespace

TEST_F(DoorsTest, LockingBlocksThePassageAndUnlockingOpensItMarkingItForSavingOnlyWhenAsked)
{
    // Both starting states go through the same calls, so the first Unlock is once a real change
    // and once a repeat on open doors; neither may mark the doors when saving is not asked for.
    for (const bool startsUnlocked : {false, true}) {
        Doors& doors = MakeDoors(startsUnlocked);
        ExpectLocked(doors, !startsUnlocked);
        EXPECT_FALSE(doors.NeedSaveObject()) << "applying the scene's state marks nothing";
        doors.Unlock(false);
        ExpectLocked(doors, false);
        EXPECT_FALSE(doors.NeedSaveObject());
        doors.Lock(true);
        ExpectLocked(doors, true);
        EXPECT_TRUE(doors.NeedSaveObject());
        doors.SetNeedSaveObject(false);
        doors.Unlock(true);
        ExpectLocked(doors, false);
        EXPECT_TRUE(doors.NeedSaveObject());
        GameObject::DestroyImmediate(stage);
    }
}

TEST_F(DoorsTest, APassageComesBackAfterARestartAsSavedOrAsPlacedWhenTheStoreHasNoDoors)
{
    struct Case {
        const char* name;
        bool isUnlockedInScene;
        bool isBought;
        bool isStoreFromBefore; ///< written before passages were saved: no "doors" key
        bool isOpenAfterRestart;
    };
    // In the third row the purchase is lost because the store has no entry to override the scene,
    // where the passage is placed locked. The fourth row has the same gap but stays open, since
    // there the scene places it open.
    const Case cases[] = {
        {"bought and saved", false, true, false, true},
        {"never bought", false, false, false, false},
        {"bought before passages were saved", false, true, true, false},
        {"placed open, store from before passages were saved", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        ScopedLogCapture log;
        Doors& played = StartGame(c.isUnlockedInScene);
        if (c.isBought)
            played.Unlock(true); // what the selling area's unlock event calls
        CacheCore::SaveAllObjects();
        EndGame();
        // The key is removed between the two games, after the save, so the second game finds a
        // store that has everything except the doors.
        if (c.isStoreFromBefore)
            PlayerPrefs::DeleteKey("doors");

        Doors& doors = StartGame(c.isUnlockedInScene);
        ExpectLocked(doors, !c.isOpenAfterRestart);
        EXPECT_FALSE(doors.NeedSaveObject()) << "a load marks nothing";
        // This also holds for the rows whose key was deleted: the test does not save again, so the
        // entry is back because the second start wrote it, with the state the passage came up in.
        EXPECT_EQ(PlayerPrefs::GetString("doors"),
                  std::string(R"({"DoorData":[{"ID":0,"IsUnlocked":)") + (c.isOpenAfterRestart ? "true" : "false") + "}]}");
        EXPECT_FALSE(log.Contains(LogChannel::Error, ""));
        EndGame();
    }
}

TEST_F(DoorsTest, ALockedDoorKeepsAWalkingAgentOutUntilItOpens)
{
    using namespace NavigationTestStage;
    NavigationWorld& navigation = world.Service<NavigationWorld>();
    ScopedLogCapture log; // the build reports its size
    // The two blocks leave a gap from -1.5 to 1.5 in a wall across the ground, so the passage at
    // the origin is the only way from z = -6 to z = 6.
    ASSERT_TRUE(navigation.Build({Ground(-10, 10, -10, 10), Block(-10, -1.5f, -0.2f, 0.2f), Block(1.5f, 10, -0.2f, 0.2f)},
                                 SmallStageSettings()));
    Doors& doors = MakeDoors(false);
    // Lets the locked door's change reach the navigation data before the agent asks for a path;
    // the limit of 60 frames keeps the loop from running forever.
    for (int frame = 0; frame < 60 && navigation.hasPendingChanges(); ++frame)
        world.Step(kFrame);

    GameObject& walker = GameObject::Create("Assistant");
    walker.transform().SetPosition({0, 0, -6});
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    const Vector3 target{0, 0, 6};
    ASSERT_TRUE(agent.SetDestination(target));
    world.RunFrames(600, kFrame);
    EXPECT_LT(agent.transform().position().z, -0.2f) << "held on its own side of the locked door";

    doors.Unlock(true);
    // The destination is not set again: the agent has to carry on by itself once the opened door
    // frees the way.
    world.RunFrames(900, kFrame);
    EXPECT_LT(Horizontal(agent.transform().position(), target), 0.1f) << "through once it opened";
}
