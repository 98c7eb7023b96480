/*
 * Checks which collider pairs report trigger events, when enter, stay and exit arrive, and who
 * hears them. Scene builders place a trigger and a partner, recorders on either side collect the
 * events, and the tests step the world and compare counts and logs. An overlap gives an enter in
 * its first step and a stay in each later one, so expected stays are one less than the steps spent
 * inside. Other tests change the scene between steps or from inside a callback, and the last but
 * one compares the physics world's overlap count with a brute-force count. Scene structs hold
 * plain pointers into the world, usable only while it and the objects live.
 */
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace PhysicsTest;

namespace {

/// Walks its object along a straight line each fixed step: through the body's move when
/// it has one, else by setting the transform.
class Walker : public Behaviour {
public:
    void FixedUpdate() override
    {
        // Returning before the count matters: a stopped walker makes no progress, so waiting for
        // it to reach a step number would loop forever.
        if (isStopped)
            return;
        ++steps;
        // Computed from the start and the step count rather than added up, so rounding does not
        // accumulate and the step at which an overlap begins stays predictable.
        const Vector3 target = start + velocity * (Step * static_cast<float>(steps));
        if (body != nullptr)
            body->MovePosition(target);
        else
            transform().SetPosition(target);
    }
    Vector3 start;
    Vector3 velocity;
    Rigidbody* body = nullptr;
    int steps = 0;
    bool isStopped = false;
};

/// Runs an action on the other collider from inside its trigger callbacks.
class ReactingTrigger : public Behaviour {
public:
    void OnTriggerEnter(Collider& aOther) override
    {
        // Counted before the action runs, so the event is on record even if the action removes
        // something. An unset action is skipped, which lets a test react to only one kind of
        // event.
        ++enters;
        if (onEnter)
            onEnter(aOther);
    }
    void OnTriggerStay(Collider& aOther) override
    {
        if (onStay)
            onStay(aOther);
    }
    void OnTriggerExit(Collider&) override { ++exits; }
    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onStay;
    int enters = 0;
    int exits = 0;
};

// Selects what carries the moving collider. In the last kind the trigger sits on the child and the
// stationary box becomes solid; in the others the stationary box is the trigger.
enum class Mover { KinematicBody, DynamicBody, StaticCollider, TriggerChildOfBody };

struct WalkScene {
    TriggerRecorder* stationary = nullptr; ///< on the object that stands still
    TriggerRecorder* mover = nullptr;      ///< on the moving object (its root for a child trigger)
    TriggerRecorder* child = nullptr;      ///< on the child trigger, when there is one
    Walker* walker = nullptr;
};

/// A 2 m box at the origin and a 1 m box walking along x from -4.05 at 5 m/s: the two
/// overlap while |x| <= 1.5, which is mover steps 26 to 55.
WalkScene BuildWalk(Mover aMover)
{
    WalkScene scene;
    const bool isMoverTrigger = aMover == Mover::TriggerChildOfBody;
    // Exactly one side of the pair is a trigger in every variant, so the events come from a
    // trigger meeting a solid collider.
    GameObject& stationary = MakeBox("Stationary", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, !isMoverTrigger);
    scene.stationary = &stationary.AddComponent<TriggerRecorder>();

    // The extra 0.05 keeps the steps off the exact edge: step 25 is at -1.55, step 26 at -1.45,
    // step 55 at 1.45 and step 56 at 1.55, each 0.05 from the limit of 1.5.
    const Vector3 start{-4.05f, 0.0f, 0.0f};
    GameObject& mover = GameObject::Create("Mover");
    mover.transform().SetPosition(start);
    if (isMoverTrigger) {
        GameObject& magnet = GameObject::Create("Magnet", mover.transform());
        auto& trigger = magnet.AddComponent<BoxCollider>();
        trigger.SetIsTrigger(true);
        scene.child = &magnet.AddComponent<TriggerRecorder>();
    } else {
        mover.AddComponent<BoxCollider>();
    }
    scene.walker = &mover.AddComponent<Walker>();
    scene.walker->start = start;
    scene.walker->velocity = {5.0f, 0.0f, 0.0f};
    if (aMover != Mover::StaticCollider)
        scene.walker->body = &AddBody(mover, aMover != Mover::DynamicBody, false);
    // The recorder is on the root, so in the child variant it hears only what the body passes up
    // from the child's collider.
    scene.mover = &mover.AddComponent<TriggerRecorder>();
    return scene;
}

/// Runs frames until the walker has made aSteps moves.
void WalkSteps(World& aWorld, const Walker& aWalker, int aSteps)
{
    // Counts the walker's moves, not frames, so a frame in which it does not move shifts no
    // expected step. The target is absolute: a later call with 55 continues from where the call
    // with 26 stopped.
    while (aWalker.steps < aSteps)
        aWorld.Step(Step);
}

/// A stationary 2 m trigger with a 1 m kinematic box standing inside it.
struct StandScene {
    GameObject* trigger = nullptr;
    GameObject* mover = nullptr;
    TriggerRecorder* triggerSide = nullptr;
    TriggerRecorder* moverSide = nullptr;
};

StandScene BuildStand()
{
    StandScene scene;
    scene.trigger = &MakeBox("Trigger", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    scene.triggerSide = &scene.trigger->AddComponent<TriggerRecorder>();
    // The mover spans -0.3 to 0.7 inside the trigger's -1 to 1, so they overlap from the first
    // step without any motion.
    scene.mover = &MakeBox("Mover", {0.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    AddBody(*scene.mover, true);
    scene.moverSide = &scene.mover->AddComponent<TriggerRecorder>();
    return scene;
}

} // namespace

TEST(TriggerTest, AWalkThroughGivesOneEnterAStayPerLaterStepAndOneExitToBothSides)
{
    const struct {
        const char* name;
        Mover mover;
    } cases[] = {
        {"kinematic body", Mover::KinematicBody},
        {"dynamic body without gravity", Mover::DynamicBody},
        {"static collider moved by its transform", Mover::StaticCollider},
        {"trigger child of a kinematic body", Mover::TriggerChildOfBody},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        World world;
        WalkScene scene = BuildWalk(testCase.mover);

        WalkSteps(world, *scene.walker, 25);
        EXPECT_EQ(scene.stationary->enters, 0);
        WalkSteps(world, *scene.walker, 26);
        EXPECT_EQ(scene.stationary->enters, 1);
        EXPECT_EQ(scene.stationary->stays, 0);
        WalkSteps(world, *scene.walker, 55);
        // The enter came in step 26, so the stays are those of steps 27 to 55, which makes 29.
        EXPECT_EQ(scene.stationary->stays, 29);
        EXPECT_EQ(scene.stationary->exits, 0);
        WalkSteps(world, *scene.walker, 56);
        EXPECT_EQ(scene.stationary->exits, 1);
        // Walks on well past the exit, so that a second enter or a late stay would show in the
        // logs.
        WalkSteps(world, *scene.walker, 80);

        const std::vector<std::string> moverLog{"enter Stationary", "stay Stationary", "exit Stationary"};
        // Events name the object of the collider that was touched, not the object that has the
        // body, hence the child's name here.
        const std::string other = testCase.mover == Mover::TriggerChildOfBody ? "Magnet" : "Mover";
        const std::vector<std::string> stationaryLog{"enter " + other, "stay " + other, "exit " + other};
        EXPECT_EQ(scene.stationary->log, stationaryLog);
        EXPECT_EQ(scene.mover->log, moverLog);
        EXPECT_EQ(scene.mover->stays, 29);
        if (scene.child != nullptr) {
            EXPECT_EQ(scene.child->log, moverLog);
        }
    }
}

TEST(TriggerTest, SwitchingASideOffEndsItsOverlapsWithAnExitToWhatIsStillActive)
{
    const struct {
        const char* name;
        std::function<void(StandScene&)> action;
        int triggerExits;
        int moverExits;
        // Such an object takes part in one more step, which gives one more stay before the exit.
        // Cases that leave this out get 0.
        int laterStays = 0; ///< a destroyed object lives to the end of the frame
    } cases[] = {
        {"disabling the mover's collider", [](StandScene& aScene) { aScene.mover->GetComponent<Collider>()->SetEnabled(false); }, 1, 1},
        {"deactivating the mover", [](StandScene& aScene) { aScene.mover->SetActive(false); }, 1, 0},
        {"destroying the mover", [](StandScene& aScene) { GameObject::Destroy(aScene.mover); }, 1, 0, 1},
        {"disabling the trigger's collider", [](StandScene& aScene) { aScene.trigger->GetComponent<Collider>()->SetEnabled(false); }, 1, 1},
        {"deactivating the trigger", [](StandScene& aScene) { aScene.trigger->SetActive(false); }, 0, 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        World world;
        StandScene scene = BuildStand();
        world.RunFrames(5, Step);
        // Five steps inside give one enter and four stays, the base for the counts after the
        // action.
        ASSERT_EQ(scene.triggerSide->enters, 1);
        ASSERT_EQ(scene.triggerSide->stays, 4);
        // Read before the action, because destroying the mover also ends its recorder.
        const int moverStays = scene.moverSide->stays;

        testCase.action(scene);
        world.RunFrames(3, Step);
        EXPECT_EQ(scene.triggerSide->exits, testCase.triggerExits);
        EXPECT_EQ(scene.triggerSide->stays, 4 + testCase.laterStays);
        EXPECT_EQ(PhysicsWorld::Current().OverlapCount(), 0);
        // A deactivated object hears no exit itself, and the pointer to a destroyed mover's
        // recorder must not be followed, so both cases skip these checks.
        if (testCase.moverExits > 0) { // the mover's recorder still exists in these cases
            EXPECT_EQ(scene.moverSide->exits, testCase.moverExits);
            EXPECT_EQ(scene.moverSide->stays, moverStays);
        }
    }
}

TEST(TriggerTest, AnExitArrivesInTheStepAfterTheColliderIsSwitchedOffAndDestroyingDeliversItAtOnce)
{
    {
        World world;
        StandScene scene = BuildStand();
        world.RunFrames(2, Step);
        scene.mover->SetActive(false);
        // Deactivating only marks the end of the overlap; the event waits for the next physics
        // step.
        EXPECT_EQ(scene.triggerSide->exits, 0);
        world.Step(Step);
        EXPECT_EQ(scene.triggerSide->exits, 1);
    }
    {
        World world;
        StandScene scene = BuildStand();
        world.RunFrames(2, Step);
        scene.mover->SetActive(false);
        // The exit is still pending here, so destruction has to deliver it: the collider will be
        // gone by the next physics step.
        GameObject::Destroy(scene.mover);
        world.Step(0.0f); // no physics step: the end of the frame destroys the mover
        EXPECT_EQ(scene.triggerSide->exits, 1);
        world.RunFrames(2, Step);
        // Further steps must not deliver the same exit a second time.
        EXPECT_EQ(scene.triggerSide->exits, 1);
    }
}

TEST(TriggerTest, APooledObjectReusedInsideTheTriggerLeavesAndEntersAgain)
{
    World world;
    StandScene scene = BuildStand();
    world.RunFrames(3, Step);
    scene.mover->SetActive(false);
    // Off and on with no step between leaves the collider where it was. The change must still
    // count as leaving, or a reused object would never be announced as new.
    scene.mover->SetActive(true);
    world.RunFrames(2, Step);
    // Three steps give an enter and two stays, logged once. The fourth gives the exit and the new
    // enter together, the exit first, and the fifth a stay.
    const std::vector<std::string> expected{"enter Mover", "stay Mover", "exit Mover", "enter Mover", "stay Mover"};
    EXPECT_EQ(scene.triggerSide->log, expected);
    EXPECT_EQ(scene.triggerSide->enters, 2);
    EXPECT_EQ(scene.triggerSide->exits, 1);
}

TEST(TriggerTest, AnItemRestingInsideATriggerForAMinuteNeverLeavesIt)
{
    World world;
    MakeFloor();
    // The zone's bottom is at 1.01 - 1 = 0.01, just above the floor's top at 0, so the floor is
    // not counted as a visitor.
    GameObject& zone = MakeBox("Zone", {0.0f, 1.01f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    auto& zoneSide = zone.AddComponent<TriggerRecorder>();
    GameObject& item = MakeBox("Item", {0.3f, 1.2f, -0.2f}, {0.4f, 0.2f, 0.3f});
    item.transform().SetEulerAngles({20.0f, 30.0f, 10.0f});
    Rigidbody& body = AddBody(item, false);

    world.RunFrames(3000, Step); // 60 simulated seconds
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(zoneSide.enters, 1);
    EXPECT_EQ(zoneSide.exits, 0);
    // Every step after the first gives a stay, including those in which the item sleeps: sleep
    // must not drop or pause an overlap.
    EXPECT_EQ(zoneSide.stays, 2999);
}

TEST(TriggerTest, CallbacksMayDeactivateOrDestroyWhatTheyTouch)
{
    World world;
    GameObject& zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    auto& reacting = zone.AddComponent<ReactingTrigger>();
    reacting.onEnter = [](Collider& aOther) {
        if (aOther.gameObject().name() == "Pooled")
            aOther.gameObject().SetActive(false);
    };
    // Destruction waits for the end of the frame, so the collider remains valid for the rest of
    // this callback.
    reacting.onStay = [](Collider& aOther) { GameObject::Destroy(&aOther.gameObject()); };
    std::vector<TriggerRecorder*> items;
    for (int i = 0; i < 3; ++i) {
        GameObject& pooled = MakeBox("Pooled", {-1.0f + static_cast<float>(i), 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
        items.push_back(&pooled.AddComponent<TriggerRecorder>());
    }
    GameObject& destroyed = MakeBox("Destroyed", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // The handle turns false once the object is gone, which a plain reference could not tell.
    const Handle<GameObject> destroyedHandle(&destroyed);

    world.Step(Step); // enters: the pooled items switch off, the other one stays on
    EXPECT_EQ(reacting.enters, 4);
    world.RunFrames(3, Step);
    EXPECT_FALSE(destroyedHandle);
    // Three exits come from the pooled items switched off in their enter and one from the item
    // destroyed in its stay, so each enter is matched even when a callback caused the end.
    EXPECT_EQ(reacting.exits, 4);
    EXPECT_EQ(PhysicsWorld::Current().OverlapCount(), 0);
}

TEST(TriggerTest, LayersThatIgnoreEachOtherNeverMeetInTriggers)
{
    const struct {
        const char* name;
        bool isIgnored;
        int expectedEnters;
    } cases[] = {{"layers that collide", false, 1}, {"layers ignoring each other", true, 0}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        World world;
        PhysicsWorld::Current().IgnoreLayerCollision(8, 9, testCase.isIgnored);
        StandScene scene = BuildStand();
        // The layers are set before the first step, so no overlap is found under the default layer
        // first.
        scene.trigger->SetLayer(8);
        scene.mover->SetLayer(9);
        world.RunFrames(3, Step);
        EXPECT_EQ(scene.triggerSide->enters, testCase.expectedEnters);
    }
}

TEST(TriggerTest, TwoTriggersMeetButColliderPairsOfOneBodyOrWithoutATriggerDoNot)
{
    World world;
    GameObject& first = MakeBox("First", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    auto& firstSide = first.AddComponent<TriggerRecorder>();
    GameObject& second = MakeBox("Second", {0.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    auto& secondSide = second.AddComponent<TriggerRecorder>();

    GameObject& player = MakeBox("Player", {10.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    AddBody(player, true);
    auto& playerSide = player.AddComponent<TriggerRecorder>();
    GameObject& magnet = GameObject::Create("Magnet", player.transform());
    magnet.AddComponent<SphereCollider>().SetIsTrigger(true);
    // The walls overlap by half a unit, but neither is a trigger; the player and its child trigger
    // overlap too, but share a body. Both pairs must stay silent.
    GameObject& wallA = MakeBox("WallA", {20.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    MakeBox("WallB", {20.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& wallSide = wallA.AddComponent<TriggerRecorder>();

    world.RunFrames(3, Step);
    EXPECT_EQ(firstSide.log, (std::vector<std::string>{"enter Second", "stay Second"}));
    EXPECT_EQ(secondSide.log, (std::vector<std::string>{"enter First", "stay First"}));
    EXPECT_TRUE(playerSide.log.empty());
    EXPECT_TRUE(wallSide.log.empty());
}

TEST(TriggerTest, MovingATriggerBackOutOfReachByItsCentreEndsTheOverlap)
{
    World world;
    StandScene scene = BuildStand();
    world.RunFrames(2, Step);
    auto* box = scene.trigger->GetComponent<BoxCollider>();
    // Only the collider's shape moves here, not the object's transform, so the overlap has to
    // follow changes of the shape as well.
    box->SetCenter({0.0f, -100.0f, 0.0f});
    world.Step(Step);
    EXPECT_EQ(scene.triggerSide->exits, 1);
    box->SetCenter({0.0f, 0.0f, 0.0f});
    world.Step(Step);
    EXPECT_EQ(scene.triggerSide->enters, 2);
}

TEST(TriggerTest, ACallbackThatChangesWhichBodyAColliderBelongsToRoutesTheStepsLaterEventsToTheNewBody)
{
    const struct {
        const char* name;
        bool isFormerBody; ///< the holder starts with a body of its own
    } cases[] = {{"moved from one body to another", true}, {"a body added above it", false}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        World world;
        // Created in this order, the probe's pairs with the zones are delivered Zone1 first.
        GameObject& holder = MakeBox("Holder", {0.0f, 50.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        // With a body, the holder hears for its child from the start. Without one, the probe
        // belongs to no body and its parent's recorder stays silent until the callback adds one.
        if (testCase.isFormerBody)
            AddBody(holder, true);
        auto& holderSide = holder.AddComponent<TriggerRecorder>();
        GameObject& probe = GameObject::Create("Probe", holder.transform());
        // Holder and carrier stand 50 and 60 units up, so their own colliders meet no zone and
        // what their recorders hear comes from the probe.
        probe.transform().SetPosition({0.0f, 0.0f, 0.0f});
        probe.AddComponent<BoxCollider>().SetIsTrigger(true);
        GameObject& zone1 = MakeBox("Zone1", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
        MakeBox("Zone2", {0.2f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
        GameObject& carrier = MakeBox("Carrier", {0.0f, 60.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        AddBody(carrier, true);
        auto& carrierSide = carrier.AddComponent<TriggerRecorder>();

        auto& reacting = zone1.AddComponent<ReactingTrigger>();
        bool hasActed = false;
        reacting.onStay = [&](Collider& aOther) {
            // The two zones are triggers that overlap as well, so Zone1 also gets stays from
            // Zone2. Only the first stay from the probe makes the change.
            if (hasActed || &aOther.gameObject() != &probe)
                return;
            hasActed = true;
            if (testCase.isFormerBody)
                probe.transform().SetParent(&carrier.transform());
            else
                AddBody(holder, true);
        };
        world.RunFrames(3, Step); // enters, then stays: the change comes with Zone1's first stay

        TriggerRecorder& formerSide = testCase.isFormerBody ? holderSide : carrierSide;
        TriggerRecorder& newSide = testCase.isFormerBody ? carrierSide : holderSide;
        // The event during which the change happens still goes to the former body, and the next
        // one in the same step goes to the new body. In the second case this is the carrier, which
        // the probe never joins, so its log stays empty.
        const std::vector<std::string> formerLog =
            testCase.isFormerBody ? std::vector<std::string>{"enter Zone1", "enter Zone2", "stay Zone1"} : std::vector<std::string>{};
        EXPECT_EQ(formerSide.log, formerLog);
        // The first entry ends the second step and the other two are the third. Changing the body
        // brings neither an exit nor a new enter, because the shapes kept overlapping.
        EXPECT_EQ(newSide.log, (std::vector<std::string>{"stay Zone2", "stay Zone1", "stay Zone2"}));
    }
}

namespace {

/// Overlapping pairs the trigger rules allow, counted pair by pair from the colliders' own
/// answers: what the physics world's overlap list must hold after a step.
int CountAllowedOverlaps(const std::vector<Collider*>& aColliders)
{
    int count = 0;
    for (size_t i = 0; i < aColliders.size(); ++i) {
        // Starting at i + 1 visits each unordered pair once and never compares a collider with
        // itself.
        for (size_t j = i + 1; j < aColliders.size(); ++j) {
            const Collider& a = *aColliders[i];
            const Collider& b = *aColliders[j];
            if (!a.IsSimulated() || !b.IsSimulated() || (!a.isTrigger() && !b.isTrigger()))
                continue;
            // The null check is needed because two colliders without a body would compare equal
            // and be dropped as if they shared one.
            if (a.attachedRigidbody() != nullptr && a.attachedRigidbody() == b.attachedRigidbody())
                continue;
            if (!PhysicsWorld::Current().LayersCollide(a.gameObject().layer(), b.gameObject().layer()))
                continue;
            if (ShapesOverlap(a.WorldPose(), b.WorldPose()))
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(TriggerTest, EveryOverlappingPairWithATriggerIsFoundOnceWhileTheCrowdMovesAndChanges)
{
    World world;
    PhysicsWorld::Current().IgnoreLayerCollision(8, 9);
    // A deterministic crowd of boxes and spheres: triggers and solid ones, some children of
    // one body, on three layers, close enough that most have several neighbours.
    uint32_t seed = 12345u;
    const auto next = [&seed](float aLow, float aHigh) {
        // The unsigned product wraps at 32 bits by definition, so the sequence is the same on
        // every platform. The shift keeps 24 bits, which a float holds exactly, and dividing by
        // 2^24 gives a fraction below 1.
        seed = seed * 1664525u + 1013904223u;
        return aLow + (aHigh - aLow) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Scaling can round up to the upper bound itself, so the index is capped at the last element.
    const auto pick = [&next](size_t aCount) { return std::min(static_cast<size_t>(next(0.0f, static_cast<float>(aCount))), aCount - 1); };
    GameObject& carrier = GameObject::Create("Carrier");
    AddBody(carrier, true);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 120; ++i) {
        GameObject& object = i % 7 == 0 ? GameObject::Create("Part" + std::to_string(i), carrier.transform())
                                        : GameObject::Create("Loose" + std::to_string(i));
        object.SetLayer(8 + i % 3);
        // The draws inside braces are evaluated from left to right; as plain function arguments
        // their order would be unspecified and the crowd could differ between compilers.
        object.transform().SetPosition({next(-4.0f, 4.0f), next(-1.0f, 1.0f), next(-4.0f, 4.0f)});
        object.transform().SetEulerAngles({0.0f, next(0.0f, 90.0f), 0.0f});
        Collider* collider = nullptr;
        if (i % 4 == 3) {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetRadius(next(0.2f, 0.8f));
            collider = &sphere;
        } else {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize({next(0.3f, 1.5f), next(0.3f, 1.5f), next(0.3f, 1.5f)});
            collider = &box;
        }
        // Uses the same remainder as the layer, so at the start the solid colliders are those on
        // layer 9 and the triggers are on layers 8 and 10.
        collider->SetIsTrigger(i % 3 != 1);
        colliders.push_back(collider);
    }
    // Two overlapping triggers that stand still while a body comes to their parent and goes.
    GameObject& cluster = GameObject::Create("Cluster");
    for (const float x : {0.0f, 0.5f}) {
        GameObject& part = GameObject::Create("ClusterPart", cluster.transform());
        // At height 5 the pair is clear of the crowd, whose moves never change the height, so it
        // adds one overlap exactly while both parts are enabled and share no body.
        part.transform().SetPosition({x, 5.0f, 0.0f});
        auto& box = part.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        colliders.push_back(&box);
    }
    world.Step(Step);
    // Makes sure the comparison means something: with few overlaps, a search that misses pairs
    // could still agree.
    ASSERT_GT(CountAllowedOverlaps(colliders), 100);
    EXPECT_EQ(PhysicsWorld::Current().OverlapCount(), CountAllowedOverlaps(colliders));

    // Steps that change a few things each (most colliders keep still), then one that moves
    // nearly everything.
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int moves = step == 59 ? 120 : 6;
        for (int i = 0; i < moves; ++i) {
            Transform& moved = colliders[pick(120)]->transform();
            // Moves only sideways, which keeps the crowd in its layer and dense enough to go on
            // overlapping.
            moved.SetPosition(moved.position() + Vector3{next(-0.3f, 0.3f), 0.0f, next(-0.3f, 0.3f)});
        }
        Collider& changed = *colliders[pick(120)];
        // Each kind of change comes up ten times in the 60 steps and must be noticed even for
        // colliders that did not move.
        switch (step % 6) {
        case 0: changed.gameObject().SetLayer(8 + static_cast<int>(pick(3))); break;
        case 1: changed.SetIsTrigger(!changed.isTrigger()); break;
        case 2: changed.SetEnabled(!changed.enabled()); break;
        // Moves the collider into or out of the carrier's body, which changes the pairs that the
        // shared-body rule leaves out.
        case 3: changed.transform().SetParent(changed.transform().parent() == nullptr ? &carrier.transform() : nullptr); break;
        // Shifts all the carrier's children at once without touching their own transforms.
        case 4: carrier.transform().SetPosition({next(-1.0f, 1.0f), 0.0f, next(-1.0f, 1.0f)}); break;
        // Steps 5, 17, 29 and so on make the two layers ignore each other; steps 11, 23, 35 and so
        // on let them meet again.
        case 5: PhysicsWorld::Current().IgnoreLayerCollision(9, 10, step % 12 == 5); break;
        }
        // Indices 120 and 121 are the cluster parts, which the random picks never reach, so only
        // these scripted changes affect them.
        if (step == 10 || step == 12) // switched off, then on again where it stood
            colliders[120]->SetEnabled(step == 12);
        // Gives both parts a common body, so their overlap must leave the list although neither
        // part moved.
        if (step == 20)
            AddBody(cluster, true);
        if (step == 40) {
            // The body lives until the frame ends. The frame without a physics step completes its
            // removal, so that the next step finds the parts without a common body and their pair
            // counts again.
            GameObject::Destroy(cluster.GetComponent<Rigidbody>());
            world.Step(0.0f); // a frame without a physics step ends it
        }
        world.Step(Step);
        EXPECT_EQ(PhysicsWorld::Current().OverlapCount(), CountAllowedOverlaps(colliders));
    }
}

TEST(TriggerTest, ACallbackThatChangesItsObjectsComponentsStillReachesEveryReceiverAsTheyAreNow)
{
    World world;
    GameObject& zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    zone.AddComponent<Walker>().isStopped = true; // a behaviour without trigger callbacks
    auto& reacting = zone.AddComponent<ReactingTrigger>();
    auto& removed = zone.AddComponent<TriggerRecorder>();
    auto& kept = zone.AddComponent<TriggerRecorder>();
    TriggerRecorder* added = nullptr;
    reacting.onEnter = [&](Collider&) {
        // Limits the change to the first enter, so exactly one receiver is removed and one added.
        if (added != nullptr)
            return;
        GameObject::Destroy(&removed);
        added = &zone.AddComponent<TriggerRecorder>();
    };
    GameObject& visitor = MakeBox("Visitor", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    visitor.AddComponent<TriggerRecorder>();

    world.Step(Step);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(kept.enters, 1);
    EXPECT_EQ(added->enters, 1) << "a receiver added by a callback hears the same event, as the components are now";
    // Two more steps give each remaining receiver two stays. The removed recorder is not read any
    // more, because it went at the end of the first frame.
    world.RunFrames(2, Step);
    EXPECT_GT(added->stays, 0);
    EXPECT_EQ(added->stays, kept.stays) << "the object's receivers are resolved anew after the change";
    GameObject::Destroy(&visitor);
    world.Step(Step);
    EXPECT_EQ(kept.exits, 1);
    EXPECT_EQ(added->exits, 1);
}
