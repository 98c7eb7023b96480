/*
 * Follows an assistant through its work routine (search for targets, walk, exchange goods, wait)
 * and through locking, unlocking, restarts and the unlock animation. Some tests let a porter find
 * its own targets; most use an assistant whose finder only counts, and hand it targets with
 * SetTargets and goods with Give. The number of searches in a stretch of simulated time then shows
 * how many routines are running. Results are read from the trays, the assistant's state and the
 * captured log, and time passes as the tests step the world.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/DefaultAssistant.h"
#include "gameplay/inventory/Inventory.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "support/AllocationCounter.h"

#include <algorithm>

using namespace Engine;
using namespace AssistantTest;
using ItemWorld::Frame;

namespace {

class AssistantTest : public AssistantWorld {
protected:
    /// An assistant whose finder only counts its searches.
    Assistant& MakeCountedAssistant(const std::string& aFields = "")
    {
        // The plain Assistant template brings no finder of its own, so the counting one is added
        // here, before the first frame in which a search could run.
        Assistant& assistant = MakeAssistant("Assistant", {0.0f, 0.0f, 0.0f}, aFields);
        assistant.gameObject().AddComponent<CountingFinder>();
        return assistant;
    }
    // Only for assistants from MakeCountedAssistant: the component is used without a null check.
    static int SearchesOf(const Assistant& aAssistant) { return aAssistant.GetComponent<CountingFinder>()->searches; }
};

} // namespace

TEST_F(AssistantTest, APorterCarriesItemsFromASourceToATrayOnItsOwn)
{
    ItemContainer& source = MakeSource("Agriculture_Wheat", {-6.0f, 0.0f, -5.0f});
    TestTray& tray = MakeTray("Place", "Agriculture_Wheat", {6.0f, 0.0f, 5.0f});
    Assistant& porter = MakeAssistant("Porter", {0.0f, 0.0f, 0.0f});
    auto* animator = porter.GetComponent<Animator>();

    float fastest = 0.0f;
    float farthestFromSource = 0.0f;
    for (int frame = 0; frame < static_cast<int>(60.0f / Frame) && tray.CurrentItems().size() < 8; ++frame) {
        world.Step(Frame);
        // Both values are kept as maxima over the run, because the animator's speed drops at each
        // stop and the porter keeps returning to the source.
        fastest = std::max(fastest, animator->GetFloat("Movement"));
        farthestFromSource = std::max(farthestFromSource, Vector3::Distance(porter.transform().position(), source.transform().position()));
    }

    ASSERT_GE(tray.CurrentItems().size(), 8u) << "two full loads of four";
    for (const Item* item : tray.CurrentItems())
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Wheat);
    // The agent's speed is 2.0. The upper bound adds 0.05 for tolerance, and the lower one shows
    // that the porter really gets up to walking pace.
    EXPECT_GT(fastest, 1.5f) << "the animator follows the agent's speed";
    EXPECT_LE(fastest, 2.05f) << "the agent walks at _speed";
    // Source and tray are about 15.6 apart (12 in x, 10 in z), so a distance above 14 is reached
    // only close to the tray.
    EXPECT_GT(farthestFromSource, 14.0f) << "it walked the whole way to the tray";
    EXPECT_FALSE(log.Contains(LogChannel::Error, "")) << "no errors on the way";
}

TEST_F(AssistantTest, OneWorkRoutineRunsWhateverRestartsItAndEachStepWaitsTheActionDelay)
{
    Assistant& assistant = MakeCountedAssistant();
    world.Step(Frame);
    // Each of the calls down to the animation is an occasion to start the routine again. None of
    // them may leave a second one running beside the first.
    assistant.Initialize();
    assistant.Initialize();
    assistant.Unlock(true);
    assistant.gameObject().SetActive(false);
    assistant.gameObject().SetActive(true);
    assistant.PlayUnlockAnimation();
    RunSeconds(1.0f); // the unlock animation ends and restarts the routine once more
    // Counted from here so that the searches made by the restarts above stay out of the
    // measurement.
    const int before = SearchesOf(assistant);
    RunSeconds(5.0f);

    EXPECT_TRUE(assistant.IsWorking());
    // Five seconds at one search per 0.5 s make 10, give or take one for where the interval
    // begins. Two routines would make about 20.
    EXPECT_NEAR(SearchesOf(assistant) - before, 10, 1) << "one search every 0.5 s, not several";
}

TEST_F(AssistantTest, UnlockAndLockSwitchTheObjectAndAlwaysMarkItForSaving)
{
    for (const bool saveData : {false, true}) {
        Assistant& assistant = MakeCountedAssistant();
        world.Step(Frame);
        Give(assistant, ItemType::Agriculture_Wheat, 2);
        // The flag is cleared before each call, so a set flag afterwards can only come from Lock
        // or Unlock itself.
        assistant.SetNeedSaveObject(false);

        assistant.Lock(saveData);
        EXPECT_FALSE(assistant.IsUnlocked());
        EXPECT_FALSE(assistant.gameObject().activeSelf());
        EXPECT_FALSE(assistant.IsWorking());
        EXPECT_EQ(assistant.GetCurrentInventoryCapacity(), 0) << "its load goes back to the pool";
        EXPECT_TRUE(assistant.NeedSaveObject()) << "saveData " << saveData;

        assistant.SetNeedSaveObject(false);
        assistant.Unlock(saveData);
        EXPECT_TRUE(assistant.IsUnlocked());
        EXPECT_TRUE(assistant.gameObject().activeInHierarchy());
        // No frame has run since Unlock, so the call itself has to start the routine and not leave
        // it to the next update.
        EXPECT_TRUE(assistant.IsWorking());
        EXPECT_TRUE(assistant.NeedSaveObject()) << "saveData " << saveData;
    }
}

TEST_F(AssistantTest, BeforeItsFirstFrameTheAssistantAppliesItsLoadedState)
{
    // The locked porter is still created active; its first frame has to read the loaded field and
    // switch the object off.
    Assistant& locked = MakeAssistant("Porter", {-3.0f, 0.0f, 0.0f}, R"("_isUnlocked": false)");
    Assistant& unlocked = MakeAssistant("Porter", {3.0f, 0.0f, 0.0f});
    world.Step(Frame);

    EXPECT_FALSE(locked.gameObject().activeSelf());
    EXPECT_FALSE(locked.IsWorking());
    EXPECT_TRUE(unlocked.gameObject().activeSelf());
    EXPECT_TRUE(unlocked.IsWorking());
    EXPECT_NE(unlocked.Extention(), nullptr);
}

TEST_F(AssistantTest, WithoutAFinderEverySearchLogsTheMissingExtensionAndTheAssistantIdles)
{
    Assistant& assistant = MakeAssistant("Assistant", {0.0f, 0.0f, 0.0f});
    // The name has to be set before the first search, because the log text checked below begins
    // with it.
    assistant.gameObject().SetName("Helper");
    RunSeconds(2.1f);

    int errors = 0;
    // The text is compared in full, including its spelling and the trailing space, so any edit to
    // the message has to be made here as well.
    for (const ScopedLogCapture::Line& line : log.Lines())
        if (line.channel == LogChannel::Error && line.text == "Helper the extension of the asistent is missing on the object, add it ")
            ++errors;
    // With a search every 0.5 s, about four or five fit into 2.1 s. Three is enough to show that
    // the error repeats and that the routine survives it.
    EXPECT_GE(errors, 3);
    EXPECT_TRUE(assistant.IsWorking());
    EXPECT_TRUE(assistant.Targets().empty());
}

TEST_F(AssistantTest, ADisabledAssistantEndsItsRoutineAfterTheFirstStep)
{
    Assistant& assistant = MakeCountedAssistant(R"("_isEnabled": false)");
    RunSeconds(2.0f);
    EXPECT_FALSE(assistant.IsWorking());
    // The routine ends before it reaches the finder, so not even one search is made.
    EXPECT_EQ(SearchesOf(assistant), 0);
}

TEST_F(AssistantTest, InteractOffersOnlyExchangesThatCanSucceed)
{
    // Disabled, so that its own routine does not trade or walk off while the test calls Interact
    // by hand.
    Assistant& assistant = MakeAssistant("Assistant", {0.0f, 0.0f, 0.0f}, R"("_isEnabled": false, "_itemType": "Agriculture_Wheat")");
    ItemContainer& source = MakeSource("Agriculture_Wheat", {5.0f, 0.0f, 5.0f});
    TestTray& emptyPickup = MakeTray("Pickup", "Agriculture_Wheat", {5.0f, 0.0f, 0.0f});
    TestTray& pickup = MakeFilledTray("Pickup", "Agriculture_Wheat", ItemType::Agriculture_Wheat, 3, {5.0f, 0.0f, -5.0f});
    TestTray& wheatDrop = MakeTray("Place", "Agriculture_Wheat", {-5.0f, 0.0f, 5.0f});
    TestTray& eggDrop = MakeTray("Place", "Agriculture_Eggs", {-5.0f, 0.0f, 0.0f});
    TestCounter& counter = MakeCounter("Agriculture_Wheat", {-5.0f, 0.0f, -5.0f});
    // A trigger collider alone does not make an object interactable; this one has nothing to trade
    // with.
    GameObject& bare = Place(R"({"name": "Rock", "components": [{"type": "BoxCollider", "isTrigger": true}]})", {0.0f, 0.0f, 8.0f});
    world.Step(Frame);

    struct Case {
        const char* what;
        GameObject* target;
        int carried; ///< wheat in hand before the exchange (capacity 4)
        bool expected;
    };
    // The cases run in order on the same trays, and goods moved by one case stay moved for the
    // next. Only the assistant's hands are reset.
    const Case cases[] = {
        {"a source with room", &source.gameObject(), 0, true},
        {"a source with full hands", &source.gameObject(), 4, false},
        {"an empty pickup tray", &emptyPickup.gameObject(), 0, false},
        {"a pickup tray with room", &pickup.gameObject(), 0, true},
        {"a pickup tray with full hands", &pickup.gameObject(), 4, false},
        {"a drop point of the carried type", &wheatDrop.gameObject(), 1, true},
        {"a drop point of another type", &eggDrop.gameObject(), 1, false},
        {"a drop point with empty hands", &wheatDrop.gameObject(), 0, false},
        {"a counter of the carried type", &counter.gameObject(), 1, true},
        {"a counter with empty hands", &counter.gameObject(), 0, false},
        {"an object that is not interactable", &bare, 1, false},
    };
    for (const Case& test : cases) {
        // Emptied first, so that the assistant carries exactly the number in the table and not the
        // remains of the previous case.
        assistant.ClearInventory();
        Give(assistant, ItemType::Agriculture_Wheat, test.carried);
        const int eggInteractions = eggDrop.interactions;
        EXPECT_EQ(assistant.Interact(*test.target), test.expected) << test.what;
        // The egg tray never suits a wheat carrier, so its count must stay the same in every case.
        // The assistant has to refuse before the tray is asked at all.
        EXPECT_EQ(eggDrop.interactions, eggInteractions) << "a refused exchange is not even offered: " << test.what;
    }
}

TEST_F(AssistantTest, AnUnreachableTargetKeepsTheAssistantWaitingWithoutHoldingUpTheFrame)
{
    // The tray stands inside a walled pen the agent cannot enter.
    for (const Vector3& wall : {Vector3{6.0f, 1.0f, 4.0f}, Vector3{6.0f, 1.0f, 8.0f}})
        Place(R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [4.4, 2, 0.4]}]})", wall);
    // Each wall is 4.4 long and 0.4 thick, so walls centred on 4 and 8 run from 3.8 to 8.2 and
    // overlap at the corners. That leaves a closed space 3.6 wide with no gap to path through.
    for (const Vector3& wall : {Vector3{4.0f, 1.0f, 6.0f}, Vector3{8.0f, 1.0f, 6.0f}})
        Place(R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [0.4, 2, 4.4]}]})", wall);
    TestTray& walledIn = MakeTray("Place", "Agriculture_Wheat", {6.0f, 0.0f, 6.0f});
    Assistant& assistant = MakeCountedAssistant(R"("_itemType": "Agriculture_Wheat")");
    Give(assistant, ItemType::Agriculture_Wheat, 1);
    assistant.SetTargets({Handle<GameObject>(&walledIn.gameObject())});

    const int64_t firstFrame = Time::frameCount();
    RunSeconds(10.0f);

    // The wait has to be spread over frames: ten seconds still advance the expected number of
    // frames. Adding 0.5 rounds the quotient to the nearest whole frame.
    EXPECT_EQ(Time::frameCount() - firstFrame, static_cast<int64_t>(10.0f / Frame + 0.5f));
    EXPECT_TRUE(IsTarget(assistant, 0, walledIn)) << "still heading for it";
    EXPECT_EQ(walledIn.interactions, 0);
    // As long as it has a target, even one it cannot reach, the assistant does not ask its finder
    // for another.
    EXPECT_EQ(SearchesOf(assistant), 0);
    // It has also not come within reach through the wall, so the missing interaction is not a
    // refusal by the tray.
    EXPECT_GT(Vector3::Distance(assistant.transform().position(), walledIn.transform().position()), Assistant::ReachDistance);
}

TEST_F(AssistantTest, ATargetDestroyedOnTheWayIsPassedOverForTheNextOne)
{
    TestTray& doomed = MakeTray("Place", "Agriculture_Wheat", {8.0f, 0.0f, 8.0f});
    TestTray& next = MakeTray("Place", "Agriculture_Wheat", {-2.0f, 0.0f, 0.0f});
    Assistant& assistant = MakeCountedAssistant(R"("_itemType": "Agriculture_Wheat")");
    Give(assistant, ItemType::Agriculture_Wheat, 2);
    // The tray that will be destroyed comes first in the list. At (8, 8) it is about 11.3 away,
    // too far to be reached in the second before it goes.
    assistant.SetTargets({Handle<GameObject>(&doomed.gameObject()), Handle<GameObject>(&next.gameObject())});
    RunSeconds(1.0f);
    GameObject::Destroy(&doomed.gameObject());
    RunSeconds(4.0f);

    // Both items arrive, so the load survives the lost target and the routine moves on without a
    // restart.
    EXPECT_EQ(next.CurrentItems().size(), 2u);
}

TEST_F(AssistantTest, TheUnlockAnimationPopsTheAssistantInAndThenRestartsItsWork)
{
    Assistant& assistant = MakeCountedAssistant(R"("_isEnabled": true)");
    // A scale other than 1 shows that the animation returns to the assistant's own size and not to
    // a fixed one.
    assistant.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    world.Step(Frame);
    assistant.gameObject().SetActive(false);
    assistant.gameObject().SetActive(true);
    assistant.PlayUnlockAnimation();
    // The scale is zero as soon as the call returns, before any frame, so the assistant never
    // shows at full size first.
    EXPECT_EQ(assistant.transform().localScale(), Vector3::zero());
    RunSeconds(0.3f);
    EXPECT_LT(assistant.transform().localScale().x, 1.5f);
    RunSeconds(0.8f);
    // Exact equality after 1.1 s in all: the animation has to end on the stored scale itself and
    // not merely near it.
    EXPECT_EQ(assistant.transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(assistant.IsWorking());
}

TEST_F(AssistantTest, ASecondUnlockAnimationWhileOneRunsEndsAtTheAssistantsOwnScale)
{
    Assistant& assistant = MakeCountedAssistant();
    world.Step(Frame);
    assistant.PlayUnlockAnimation();
    RunSeconds(0.2f);
    // Started while the scale is still on its way up. If the second run took that momentary scale
    // as its goal, the assistant would stay too small for good.
    assistant.PlayUnlockAnimation();
    RunSeconds(1.2f);
    EXPECT_EQ(assistant.transform().localScale(), Vector3::one());
}

TEST_F(AssistantTest, ThePortersTargetsSurviveARestartAndItResumesWithTheCurrentOne)
{
    TestTray& first = MakeTray("Place", "Agriculture_Wheat", {3.0f, 0.0f, 0.0f});
    TestTray& second = MakeTray("Place", "Agriculture_Wheat", {-3.0f, 0.0f, 0.0f});
    Assistant& assistant = MakeCountedAssistant(R"("_itemType": "Agriculture_Wheat")");
    assistant.SetTargets({Handle<GameObject>(&first.gameObject()), Handle<GameObject>(&second.gameObject())});
    RunSeconds(3.0f); // empty-handed: the first refuses, on to the second
    ASSERT_EQ(assistant.TargetIndex(), 1);
    Give(assistant, ItemType::Agriculture_Wheat, 1);
    // Restarts the routine in the middle of the list. If the index went back to 0, the wheat would
    // land on the first tray, which the last check rules out.
    assistant.Initialize();
    RunSeconds(4.0f);
    EXPECT_EQ(second.CurrentItems().size(), 1u);
    EXPECT_TRUE(first.CurrentItems().empty());
}

TEST_F(AssistantTest, AClosedDoorKeepsTheAssistantOutUntilItsObstacleIsSwitchedOff)
{
    // A wall across the floor at z = 0 with a 2 m doorway at x = 0, closed by a door.
    Place(R"({"name": "WallLeft", "components": [{"type": "BoxCollider", "size": [9, 2, 0.4]}]})", {-5.5f, 1.0f, 0.0f});
    // The walls are 9 long and centred at 5.5 on either side, so they reach from 1 to 10 and leave
    // the gap from -1 to 1 that the 2 m obstacle fills.
    Place(R"({"name": "WallRight", "components": [{"type": "BoxCollider", "size": [9, 2, 0.4]}]})", {5.5f, 1.0f, 0.0f});
    auto& door = *Place(R"({"name": "Door", "components": [{"type": "NavMeshObstacle", "size": [2, 2, 0.4]}]})", {0.0f, 1.0f, 0.0f})
                      .GetComponent<NavMeshObstacle>();
    TestTray& beyond = MakeTray("Place", "Agriculture_Wheat", {0.0f, 0.0f, 6.0f});
    Assistant& assistant = MakeCountedAssistant(R"("_itemType": "Agriculture_Wheat")");
    assistant.transform().SetPosition({0.0f, 0.0f, -6.0f});
    Give(assistant, ItemType::Agriculture_Wheat, 1);
    assistant.SetTargets({Handle<GameObject>(&beyond.gameObject())});

    RunSeconds(8.0f);
    EXPECT_LT(assistant.transform().position().z, 0.0f) << "the door holds it on its side";
    EXPECT_TRUE(beyond.CurrentItems().empty());

    // Only the obstacle is switched off. The assistant gets no new targets, so it has to notice
    // the opened way by itself and go on with the one it has.
    door.SetEnabled(false);
    EXPECT_TRUE(RunUntil([&] { return !beyond.CurrentItems().empty(); }, 10.0f)) << "the open door lets it through";
}

TEST_F(AssistantTest, WalkingAndWaitingFramesAllocateNothing)
{
    // Far enough away that the walk lasts through the warm-up and the measured seconds, 3.5 s in
    // all.
    TestTray& far = MakeTray("Place", "Agriculture_Wheat", {8.0f, 0.0f, 8.0f});
    Assistant& assistant = MakeCountedAssistant(R"("_itemType": "Agriculture_Wheat")");
    Give(assistant, ItemType::Agriculture_Wheat, 1);
    assistant.SetTargets({Handle<GameObject>(&far.gameObject())});
    RunSeconds(1.5f); // the mesh is built and the walk has begun

    // Counting starts here, after the one-time allocations of the first frames.
    const TestSupport::AllocationCounter allocations;
    RunSeconds(2.0f);
    // The count covers everything done in those frames, the world's step included, so an
    // allocation in any component on this stage fails the test.
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(assistant.GetComponent<Animator>()->GetFloat("Movement"), 1.0f) << "measured while walking";
}
