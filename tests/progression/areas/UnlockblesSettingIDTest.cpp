/*
 * Checks how the installer numbers the identifiable objects of a stage: it walks the hierarchy
 * under "Stage", overwrites the editor's ids and lists the objects it numbered. Each test builds
 * its scene first and then calls Install directly, reading the result from the ids and the log.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "platform/log/LogConsole.h"
#include "progression/areas/UnlockblesSettingID.h"
#include "progression/targets/BigDoors.h"
#include "progression/targets/Doors.h"
#include "progression/targets/SimpleUnlockable.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

class UnlockblesSettingIDTest : public ProgressionWorldTest {};

} // namespace

TEST_F(UnlockblesSettingIDTest, EveryActiveIdentifiableObjectIsNumberedFromZeroInHierarchyOrder)
{
    MakeGameManager(0);
    // Three objects share the editor id 50, so distinct results can only come from the installer.
    // Bench stands before Fence but under an inactive parent: it is skipped without using up a
    // number, and Fence gets 3, not 4.
    BuildStage(R"(
        {"name": "Gate", "template": "Progression/BigDoors", "overrides": {"#BigDoors": {"_id": 50}}},
        {"name": "Passage", "template": "Progression/Doors", "overrides": {"#Doors": {"_id": 42}}},
        {"name": "Sector", "children": [
            {"name": "Area", "template": "Progression/UnlockableArea", "overrides": {"#UnlockableArea": {"_id": 50}}},
            {"name": "Later", "active": false, "children": [
                {"name": "Bench", "template": "Progression/SimpleUnlockable", "overrides": {"#SimpleUnlockable": {"_id": 77}}}]},
            {"name": "Fence", "template": "Progression/SimpleUnlockable", "overrides": {"#SimpleUnlockable": {"_id": 50}}}]})");

    UnlockblesSettingID installer;
    // Opened after the stage is built, so the single line expected below is the installer's timing
    // message alone.
    ScopedLogCapture log;
    installer.Install();

    EXPECT_EQ(Find<BigDoors>("Gate").ID(), 0) << "the first installable object in hierarchy order";
    EXPECT_EQ(Find<Doors>("Passage").ID(), 1) << "the installer's number replaces the editor's";
    EXPECT_EQ(Find<UnlockableArea>("Sector/Area").ID(), 2);
    EXPECT_EQ(Find<SimpleUnlockable>("Sector/Fence").ID(), 3);
    EXPECT_EQ(Find<SimpleUnlockable>("Sector/Later/Bench").ID(), 77) << "inactive when the stage woke: keeps its editor value";
    EXPECT_EQ(installer.InstallableIDs().size(), 4u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, LogChannel::Info);
    EXPECT_TRUE(log.Lines()[0].text.ends_with(" + UnlockblesSettingID ms")) << log.Lines()[0].text;

    // Numbers that carried on from the first pass would give Fence 7 here, four objects later.
    installer.Install();
    EXPECT_EQ(Find<SimpleUnlockable>("Sector/Fence").ID(), 3) << "a second pass starts again from 0";
}

TEST_F(UnlockblesSettingIDTest, AStageWithoutTheStageObjectNumbersNothingAndSaysSo)
{
    // No stage is built here, so the installer has to cope with a missing root: an empty list and
    // an error in the log.
    UnlockblesSettingID installer;
    ScopedLogCapture log;
    installer.Install();
    EXPECT_TRUE(installer.InstallableIDs().empty());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "no object named \"Stage\""));
}
