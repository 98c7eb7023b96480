/*
 * Checks how the registry sorts a stage's saved objects into one list per kind, and what it does
 * with an object of two kinds, one without an identifier, or a world without a stage. Extra
 * objects have to join the GameRun before the registry is installed, because Install() fills the
 * lists from the objects that exist at that moment. Lists are compared by component address, so
 * both membership and order count.
 */
#include "SaveTestStage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SaveTest;
using Engine::GameObject;
using Engine::ScopedLogCapture;

namespace {

class StorageObjectsSavingTest : public StoreTest {};

/// A line that also works as an assistant.
class LineAndAssistant : public Engine::Behaviour,
                         public IInstallableID,
                         public IStoredObject,
                         public IStoredLine,
                         public IStoredAssistant {
public:
    // The stage-wide number is dropped and the ID stays 0, which AreaMill also gets. The test
    // using this class compares pointers, so the clash does not affect it.
    [[nodiscard]] int ID() const override { return 0; }
    void SetID(int) override {}
    [[nodiscard]] bool NeedSaveObject() const override { return false; }
    void SetNeedSaveObject(bool) override {}
    [[nodiscard]] bool IsUnlocked() const override { return false; }
    void SetIsUnlocked(bool) override {}
};

/// A line that forgot its stage identifier.
class LineWithoutId : public Engine::Behaviour, public IStoredObject, public IStoredLine {
public:
    [[nodiscard]] bool NeedSaveObject() const override { return false; }
    void SetNeedSaveObject(bool) override {}
    [[nodiscard]] bool IsUnlocked() const override { return false; }
    void SetIsUnlocked(bool) override {}
};

using Components = std::vector<const Engine::Component*>;

/// The registry's list as the components it points at.
template <typename T>
Components AsComponents(const std::vector<T*>& aObjects)
{
    Components result;
    // The list's interface is a side base of the object, so a cross-cast is needed to reach its
    // Component part. An object that is no component becomes null and fails the comparison rather
    // than being skipped.
    for (T* object : aObjects)
        result.push_back(dynamic_cast<const Engine::Component*>(object));
    return result;
}

} // namespace

TEST_F(StorageObjectsSavingTest, EveryKindIsFiledIntoItsListInHierarchyOrderAndInactiveObjectsAreLeftOut)
{
    GameRun run;
    run.Start();
    const StorageObjectsSaving& registry = *run.registry;

    EXPECT_EQ(registry.StoredObjects().size(), 10u) << "nine unlockables and the tutorial; the inactive line is left out";
    // AreaBakery is locked and hidden, yet its game object is active, so it is filed as well.
    EXPECT_EQ(AsComponents(registry.UnlockableAreas()), (Components{run.areaMill, run.areaBakery}));
    EXPECT_EQ(AsComponents(registry.Lines()), (Components{run.lineWheat, run.lineBread}));
    EXPECT_EQ(AsComponents(registry.SimpleUnlockables()), (Components{run.fence}));
    EXPECT_EQ(AsComponents(registry.PickupPoints()), (Components{run.counter}));
    EXPECT_EQ(AsComponents(registry.Assistants()), (Components{run.porter}));
    EXPECT_EQ(AsComponents(registry.BigDoors()), (Components{run.gate}));
    EXPECT_EQ(AsComponents(registry.Doors()), (Components{run.passage}));
    EXPECT_EQ(registry.TutorialManager(), static_cast<IStoredTutorial*>(run.tutorial));
    EXPECT_EQ(registry.GameManager(), nullptr) << "the game manager stands outside the stage";

    // The identifiers come from the stage-wide numbering, whatever the kind.
    EXPECT_EQ(run.areaMill->ID(), 0);
    EXPECT_EQ(run.lineWheat->ID(), 1);
    // Six objects come before Gate, hence 6; numbering per kind would give it 0.
    EXPECT_EQ(run.gate->ID(), 6);
    EXPECT_EQ(run.areaBakery->ID(), 7);
    EXPECT_EQ(run.passage->ID(), 8);
    // 100 is the value a Line starts with, so the installer has not overwritten it.
    EXPECT_EQ(run.lineHidden->ID(), 100) << "an inactive object is not numbered";
}

TEST_F(StorageObjectsSavingTest, AnObjectOfTwoKindsIsFiledInBothAndALaterTutorialReplacesTheFirst)
{
    GameRun run;
    // Added last under the stage, so it ends up at the back of both lists.
    auto& both = run.Add<LineAndAssistant>("Both");
    auto& secondTutorial = run.Add<Tutorial>("SecondTutorial");
    run.Start();

    EXPECT_EQ(run.registry->Lines().back(), static_cast<IStoredLine*>(&both));
    EXPECT_EQ(run.registry->Assistants().back(), static_cast<IStoredAssistant*>(&both));
    EXPECT_EQ(run.registry->TutorialManager(), static_cast<IStoredTutorial*>(&secondTutorial));
    // A null object must add nothing: LineWheat, LineBread and Both still make 3.
    run.registry->SortByLists(nullptr);
    EXPECT_EQ(run.registry->Lines().size(), 3u);
}

TEST_F(StorageObjectsSavingTest, InstallLogsItsDurationAndAnUnlockableWithoutIdentifierIsReportedAndLeftOut)
{
    GameRun run;
    run.Add<LineWithoutId>("Nameless");
    // Opened after the run, so this capture takes Install()'s lines instead of the run's own log.
    ScopedLogCapture capture;
    StorageObjectsSaving registry;
    ASSERT_TRUE(registry.Install());
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Info, " + StorageObjectsSaving ms"));
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, "Nameless is a saved unlockable without a stage identifier"));
    // Start() was not called, so both remaining lines still have ID 100; filing does not need
    // distinct identifiers.
    EXPECT_EQ(registry.Lines().size(), 2u);
}

TEST_F(StorageObjectsSavingTest, WithoutAStageTheRegistryStaysEmptyAndSaysWhy)
{
    Engine::World world;
    // An active Line outside any stage: the lists stay empty only if the search does not fall back
    // to the whole world.
    GameObject::Create("Farm").AddComponent<Line>();
    ScopedLogCapture capture;
    StorageObjectsSaving registry;
    EXPECT_FALSE(registry.Install());
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, "no object named \"Stage\""));
    EXPECT_TRUE(registry.StoredObjects().empty());
    EXPECT_TRUE(registry.Lines().empty());
}
