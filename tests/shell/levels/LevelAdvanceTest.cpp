// The level change after a won or skipped level: the next preset level, and after the
// last one a random level with the save box held at the last index.

#include "../ShellTestWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelManager.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/LevelAdvance.h"

#include <gtest/gtest.h>

namespace {

// Runs LevelAdvance against a real loader and manager with three preset levels, all allowed for
// random picks. Valid indices are 0 to 2.
class LevelAdvanceTest : public ShellTest::ShellWorld {
protected:
    LevelAdvanceTest() : ShellWorld(ShellTest::DataRoot())
    {
        // Perform writes the save box to the player prefs, so they are emptied before and after
        // each test to keep one test's progress out of the next.
        Engine::PlayerPrefs::DeleteAll();
        preset.levels = {{"Meadow", true}, {"Orchard", true}, {"Pasture", true}};
        Engine::GameObject& object = Engine::GameObject::Create("Levels");
        // The loader goes on first because the manager looks for it on the same object as it is
        // added.
        object.AddComponent<Brindle::LevelLoader>();
        manager = &object.AddComponent<Brindle::LevelManager>();
        manager->levelsPreset = &preset;
    }
    ~LevelAdvanceTest() override { Engine::PlayerPrefs::DeleteAll(); }

    // Waits for a number of loaded scenes and not for a name, since a random pick can't be named
    // beforehand. The second condition makes sure the newest one is fully loaded.
    bool Loaded(size_t aCount)
    {
        return StepUntil([this, aCount] { return manager->ScenesHistory().size() == aCount && manager->IsLevelLoaded(); });
    }

    Brindle::LevelsPreset preset;
    Brindle::LevelManager* manager = nullptr;
};

TEST_F(LevelAdvanceTest, TheNextPresetLevelLoadsInPlaceOfTheCurrentOne)
{
    manager->LoadLevel(0);
    ASSERT_TRUE(Loaded(1));
    Brindle::SaveBox box;
    // The box already points at the level to load, so Perform doesn't advance the index itself.
    box.levelIndex = 1;
    box.displayLevelIndex = 2;
    Brindle::LevelAdvance::Perform(*manager, box);
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(manager->LastScene(), "Orchard");
    EXPECT_EQ(box.levelIndex, 1);
}

TEST_F(LevelAdvanceTest, AfterTheLastPresetLevelARandomOneLoadsAndTheIndexStaysAtTheLast)
{
    // A fixed seed makes the random pick the same on every run.
    Engine::Random::InitState(3);
    manager->LoadLevel(2);
    ASSERT_TRUE(Loaded(1));
    Brindle::SaveBox box;
    box.levelIndex = 3; // one past the last
    box.displayLevelIndex = 4;
    Brindle::LevelAdvance::Perform(*manager, box);
    // The index 3 is pulled back to 2 in the caller's box too, not just in the saved copy.
    EXPECT_EQ(box.levelIndex, 2);
    const Brindle::SaveBox saved = Brindle::SaveBoxLoader::Load();
    EXPECT_EQ(saved.levelIndex, 2) << "written clamped";
    EXPECT_EQ(saved.displayLevelIndex, 4) << "the number the player sees keeps counting";
    ASSERT_TRUE(Loaded(2));
    EXPECT_FALSE(manager->RandomLevels().empty()) << "a random pick";
}

} // namespace
