/*
 * Checks a gate built from its template: how the saved flag sets it up on its first frame, and how
 * the unlock animation runs from the key to the swinging leaves until the gate object goes
 * inactive. The fixture stages a gate, steps one frame so that its start logic has run, and hands
 * it to the test. The animation test then moves time on in waits that add up, so each check relies
 * on the waits above it.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "platform/animation/ParticleSystem.h"
#include "progression/targets/BigDoors.h"

#include <cmath>

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

class BigDoorsTest : public ProgressionWorldTest {
protected:
    BigDoors& MakeGate(bool aIsUnlocked)
    {
        // The override switches the Key child on in the stage, so finding it inactive after the
        // first frame shows that the gate hid it.
        BuildStage(R"({"name": "Gate", "template": "Progression/BigDoors", "overrides": {"#BigDoors": {"_isUnlocked": )" +
                   std::string(aIsUnlocked ? "true" : "false") + "}, \"Key\": {\"active\": true}}}");
        world.Step(ProgressionWorld::Frame);
        return Find<BigDoors>("Gate");
    }
    Transform& Part(BigDoors& aGate, const char* aName) { return *aGate.transform().Find(aName); }
};

float AngleBetween(Quaternion aA, Quaternion aB) { return Quaternion::Angle(aA, aB); }

} // namespace

TEST_F(BigDoorsTest, TheSavedStateDecidesAtStartAndLockingHidesTheKey)
{
    BigDoors& locked = MakeGate(false);
    EXPECT_TRUE(locked.gameObject().activeSelf());
    EXPECT_FALSE(Part(locked, "Key").gameObject().activeSelf()) << "the key only shows when it flies in";
    EXPECT_TRUE(locked.NeedSaveObject()) << "the gate marks itself whatever the flag";
    GameObject::DestroyImmediate(stage);

    BigDoors& open = MakeGate(true);
    EXPECT_TRUE(open.IsUnlocked());
    EXPECT_FALSE(open.gameObject().activeSelf()) << "an open gate is gone";
}

TEST_F(BigDoorsTest, TheOpeningChainCountsAsOpenAtOnceAndRemovesTheGateAtItsEnd)
{
    BigDoors& gate = MakeGate(false);
    // The gate has already marked itself during its first frame. Clearing the mark lets the later
    // check show that starting the animation sets it again.
    gate.SetNeedSaveObject(false);
    Transform& key = Part(gate, "Key");
    gate.PlayUnlockAnimation();
    EXPECT_TRUE(gate.IsUnlocked()) << "a save taken during the animation already holds the gate open";
    EXPECT_TRUE(gate.NeedSaveObject());
    EXPECT_TRUE(key.gameObject().activeSelf()) << "the key shows again before it moves";

    // The waits run slightly over whole seconds so that each check falls just after a stage of the
    // chain has ended: 1.02, 2.02, 3.06, 4.06 and 5.11 seconds in total.
    RunSeconds(1.02f);
    EXPECT_NEAR(key.localPosition().z, 0.0f, 1e-3f) << "the key is in the lock";
    RunSeconds(1.0f);
    EXPECT_LT(AngleBetween(key.localRotation(), Quaternion::Euler(0, 0, 90)), 1.0f) << "and turned";
    RunSeconds(1.04f);
    EXPECT_FALSE(key.gameObject().activeSelf()) << "key and lock are gone once the key is pulled";
    EXPECT_FALSE(Part(gate, "Lock").gameObject().activeSelf());
    EXPECT_TRUE(Part(gate, "Sparkles").gameObject().GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(gate.gameObject().activeSelf()) << "the leaves are swinging";

    RunSeconds(1.0f);
    EXPECT_GT(Part(gate, "Logo").localPosition().y, 4.5f) << "the sign rises";
    RunSeconds(1.05f);
    EXPECT_FALSE(gate.gameObject().activeSelf()) << "the right leaf's swing ends in Unlock";
    EXPECT_LT(AngleBetween(Part(gate, "DoorR").localRotation(), Quaternion::Euler(0, 90, 0)), 0.5f);
    EXPECT_LT(AngleBetween(Part(gate, "DoorL").localRotation(), Quaternion::Euler(0, -90, 0)), 0.5f);
}
