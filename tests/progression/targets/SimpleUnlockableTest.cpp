/*
 * Checks an unlockable prop whose state is simply whether its object is active. The fixture stages
 * the prop with a chosen saved flag, starts the stage loop and steps one frame, so that the tests
 * see it after its start logic has run. From there they switch it with and without saving, look it
 * up in the loop's cache, and play its unlock animation twice in a row.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "progression/targets/SimpleUnlockable.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

class SimpleUnlockableTest : public ProgressionWorldTest {
protected:
    SimpleUnlockable& MakeProp(bool aIsUnlocked)
    {
        BuildStage(R"({"name": "Prop", "template": "Progression/SimpleUnlockable", "overrides": {"#SimpleUnlockable": {"_isUnlocked": )" +
                   std::string(aIsUnlocked ? "true" : "false") + "}}}");
        StartLoop();
        world.Step(ProgressionWorld::Frame);
        return Find<SimpleUnlockable>("Prop");
    }
};

struct SwitchCase {
    const char* name;
    bool startsUnlocked;
    bool unlock;
    bool saveData;
};

class SimpleUnlockableSwitchTest : public SimpleUnlockableTest, public testing::WithParamInterface<SwitchCase> {};

} // namespace

TEST_P(SimpleUnlockableSwitchTest, ItShowsOrHidesItsObjectAndMarksItselfOnlyWhenAskedToSave)
{
    const SwitchCase& test = GetParam();
    SimpleUnlockable& prop = MakeProp(test.startsUnlocked);
    EXPECT_EQ(prop.gameObject().activeSelf(), test.startsUnlocked) << "the start applies the saved state";
    EXPECT_FALSE(prop.NeedSaveObject()) << "applying the state at start does not mark it";

    if (test.unlock)
        prop.Unlock(test.saveData);
    else
        prop.Lock(test.saveData);
    EXPECT_EQ(prop.IsUnlocked(), test.unlock);
    EXPECT_EQ(prop.gameObject().activeSelf(), test.unlock);
    EXPECT_EQ(prop.NeedSaveObject(), test.saveData);
}

// Each case moves the prop to the state opposite to its start, so an ignored call would show in
// the flag and in the object. Each direction runs with and without saving.
INSTANTIATE_TEST_SUITE_P(Switches, SimpleUnlockableSwitchTest,
                         testing::Values(SwitchCase{"UnlockWithoutSaving", false, true, false},
                                         SwitchCase{"UnlockAndSave", false, true, true},
                                         SwitchCase{"LockWithoutSaving", true, false, false},
                                         SwitchCase{"LockAndSave", true, false, true}),
                         [](const testing::TestParamInfo<SwitchCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(SimpleUnlockableTest, ItJoinsTheStageLoopWithoutAPerFrameRun)
{
    SimpleUnlockable& prop = MakeProp(true);
    const auto& cacheds = CacheCore::Cacheds();
    // The prop is listed in the cache yet adds no entry to the update runs, so being registered
    // costs it nothing per frame.
    EXPECT_NE(std::find(cacheds.begin(), cacheds.end(), static_cast<ICached*>(&prop)), cacheds.end());
    EXPECT_TRUE(CacheCore::UpdateRuns().empty());
}

TEST_F(SimpleUnlockableTest, TheUnlockAnimationBouncesTheScaleFromZeroBackToItsOwn)
{
    SimpleUnlockable& prop = MakeProp(true);
    // A scale other than 1 is needed here: it tells an animation that returns to the prop's own
    // scale from one that ends at a fixed 1.
    prop.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    prop.PlayUnlockAnimation();
    EXPECT_FLOAT_EQ(prop.transform().localScale().x, 0.0f);
    RunSeconds(0.5f);
    const float midway = prop.transform().localScale().y;
    EXPECT_GT(midway, 0.0f);

    // Half a second in, the scale is still on its way. If the restart took that value as its goal,
    // the prop would end at the wrong size; it has to keep the 2 from before the first run.
    prop.PlayUnlockAnimation();
    EXPECT_FLOAT_EQ(prop.transform().localScale().x, 0.0f) << "a restart pops from zero again";
    RunSeconds(1.05f);
    EXPECT_FLOAT_EQ(prop.transform().localScale().x, 2.0f) << "and ends on the scale it had, not the one it was caught at";
    EXPECT_FLOAT_EQ(prop.transform().localScale().z, 2.0f);
}
