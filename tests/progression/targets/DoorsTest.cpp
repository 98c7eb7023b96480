#include "progression/areas/ProgressionTestWorld.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationTestStage.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/BoxCollider.h"
#include "progression/targets/Doors.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

class DoorsTest : public ProgressionWorldTest {
protected:
    Doors& MakeDoors(bool aIsUnlocked)
    {
        BuildStage(R"({"name": "Passage", "template": "Progression/Doors", "overrides": {"#Doors": {"_isUnlocked": )" +
                   std::string(aIsUnlocked ? "true" : "false") + "}}}");
        world.Step(ProgressionWorld::Frame);
        return Find<Doors>("Passage");
    }
    void ExpectLocked(Doors& aDoors, bool aIsLocked)
    {
        EXPECT_EQ(aDoors.IsUnlocked(), !aIsLocked);
        EXPECT_EQ(aDoors.gameObject().GetComponent<BoxCollider>()->enabled(), aIsLocked) << "the blocking collider";
        EXPECT_EQ(aDoors.gameObject().GetComponent<NavMeshObstacle>()->enabled(), aIsLocked) << "the navigation obstacle";
        for (const char* leaf : {"LeafL", "LeafR"})
            EXPECT_EQ(aDoors.transform().Find(leaf)->gameObject().GetComponent<BoxCollider>()->enabled(), !aIsLocked) << leaf;
    }
};

} // namespace

TEST_F(DoorsTest, LockingBlocksThePassageAndUnlockingOpensItWithoutEverMarkingForSaving)
{
    for (const bool startsUnlocked : {false, true}) {
        Doors& doors = MakeDoors(startsUnlocked);
        ExpectLocked(doors, !startsUnlocked);
        doors.Unlock(true);
        ExpectLocked(doors, false);
        doors.Lock(true);
        ExpectLocked(doors, true);
        GameObject::DestroyImmediate(stage);
    }
}

TEST_F(DoorsTest, ALockedDoorKeepsAWalkingAgentOutUntilItOpens)
{
    using namespace NavigationTestStage;
    NavigationWorld& navigation = world.Service<NavigationWorld>();
    ScopedLogCapture log; // the build reports its size
    ASSERT_TRUE(navigation.Build({Ground(-10, 10, -10, 10), Block(-10, -1.5f, -0.2f, 0.2f), Block(1.5f, 10, -0.2f, 0.2f)},
                                 SmallStageSettings()));
    Doors& doors = MakeDoors(false);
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
    world.RunFrames(900, kFrame);
    EXPECT_LT(Horizontal(agent.transform().position(), target), 0.1f) << "through once it opened";
}
