/*
 * Checks what a booster does on a stage's first frames: it fills the purse when both its own flag
 * and the static developer switch are on, and with the everything flag it also switches the
 * unlockables around it. The fixture writes both flags into the stage text and can append further
 * objects for the booster to find. The name rule is tested apart from any stage, by passing a
 * recording unlockable straight to the static method.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "progression/targets/BigDoors.h"
#include "progression/targets/SimpleUnlockable.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

/// An unlockable that remembers its last switch.
class TestUnlockable : public IUnlockable {
public:
    // Both overrides ignore the save flag; only the last call counts, and "untouched" remains when
    // neither was made.
    void Unlock(bool) override { state = "unlocked"; }
    void Lock(bool) override { state = "locked"; }
    std::string state = "untouched";
};

class BoosterTest : public ProgressionWorldTest {
protected:
    // aStage is pasted directly after the booster's closing brace, so a non-empty value has to
    // begin with a comma to keep the object list valid.
    void MakeBooster(bool aIsEnabled, bool aIsEverythingUnlocked, const std::string& aStage = "")
    {
        BuildStage(R"({"name": "Booster", "template": "Progression/Booster", "overrides": {"#Booster": {"_isEnabled": )" +
                   std::string(aIsEnabled ? "true" : "false") + R"(, "_isEverythingUnlocked": )" +
                   (aIsEverythingUnlocked ? "true" : "false") + "}}}" + aStage);
    }
};

struct PurseCase {
    const char* name;
    bool isAllowed;
    bool isEnabled;
    int moneyAfter;
};

class BoosterPurseTest : public BoosterTest, public testing::WithParamInterface<PurseCase> {};

} // namespace

TEST_P(BoosterPurseTest, AnEnabledBoosterFillsThePurseOverTheSavedMoneyOnlyWithTheDeveloperSwitchOn)
{
    const PurseCase& test = GetParam();
    // The switch is static and outlives a stage, so each case sets it explicitly instead of
    // inheriting what an earlier one left.
    Booster::SetIsAllowed(test.isAllowed);
    GameManager& manager = MakeGameManager(250);
    MakeBooster(test.isEnabled, false);
    world.Step(ProgressionWorld::Frame);
    EXPECT_EQ(manager.Money(), test.moneyAfter);
    // The expected mark is derived from the money: 5000000 differs from the starting 250 and needs
    // saving, while the two cases that stay at 250 must leave the manager unmarked.
    EXPECT_EQ(manager.NeedSaveObject(), test.moneyAfter != 250) << "the next autosave stores the new purse";
}

INSTANTIATE_TEST_SUITE_P(Purses, BoosterPurseTest,
                         testing::Values(PurseCase{"EnabledAndAllowed", true, true, 5000000}, PurseCase{"SwitchOff", false, true, 250},
                                         PurseCase{"BoosterDisabled", true, false, 250}),
                         [](const testing::TestParamInfo<PurseCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(BoosterTest, UnlockingEverythingRemovesAreasOpensGatesAndShowsPropsButGreyscaleOnes)
{
    Booster::SetIsAllowed(true);
    MakeGameManager(0);
    // Bench sits under an inactive parent to show that the search goes beyond active objects.
    // BenchGrayscale starts unlocked, so ending up locked proves that the booster switched it.
    MakeBooster(true, true, R"(,
        {"name": "Area", "template": "Progression/UnlockableArea"},
        {"name": "Sector", "active": false, "children": [
            {"name": "Bench", "template": "Progression/SimpleUnlockable"}]},
        {"name": "BenchGrayscale", "template": "Progression/SimpleUnlockable", "overrides": {"#SimpleUnlockable": {"_isUnlocked": true}}},
        {"name": "Gate", "template": "Progression/BigDoors"})");
    RunSeconds(0.1f);

    auto& area = Find<UnlockableArea>("Area");
    EXPECT_FALSE(area.gameObject().activeSelf());
    EXPECT_TRUE(area.IsVisible()) << "only the object goes; the saved visibility stays";
    EXPECT_TRUE(Find<SimpleUnlockable>("Sector/Bench").IsUnlocked()) << "inactive objects are reached too";
    EXPECT_FALSE(Find<SimpleUnlockable>("BenchGrayscale").IsUnlocked());
    EXPECT_FALSE(Find<SimpleUnlockable>("BenchGrayscale").gameObject().activeSelf());
    EXPECT_TRUE(Find<BigDoors>("Gate").IsUnlocked());
    EXPECT_FALSE(Find<BigDoors>("Gate").gameObject().activeSelf());
}

TEST(BoosterLevelRuleTest, LevelOneNamesLockLevelFourNamesUnlockAndOthersAreLeftAlone)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    // The third name carries both level marks and expects "locked", which pins the precedence:
    // level one wins over level four.
    for (const Case& test : {Case{"PickupPoint_LVL1", "locked"}, Case{"PickupPoint_LVL4", "unlocked"},
                             Case{"Assistant_LVL1_LVL4", "locked"}, Case{"PickupPoint_LVL2", "untouched"}}) {
        TestUnlockable target;
        Booster::ApplyLevelRule(target, test.name);
        EXPECT_EQ(target.state, test.expected) << test.name;
    }
}
