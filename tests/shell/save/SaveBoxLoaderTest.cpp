/*
 * Checks how a SaveBox travels into PlayerPrefs and back. Write stores a record and also switches
 * sound and vibration, while Load reads the store over a record's own values, so a missing or
 * mistyped key leaves that field as it was. The store and the vibration switch are reached through
 * static calls and shared by the tests, so the fixture empties the store before each one and
 * restores both afterwards.
 */
#include "shell/save/SaveBoxLoader.h"

#include "framework/A.h"
#include "platform/audio/Sound.h"
#include "platform/core/World.h"
#include "platform/input/Vibration.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Brindle::SaveBox;
using Brindle::SaveBoxLoader;

class SaveBoxLoaderTest : public testing::Test {
protected:
    // Keys left in the store by an earlier test would otherwise pass for saved values here.
    SaveBoxLoaderTest() { Engine::PlayerPrefs::DeleteAll(); }
    ~SaveBoxLoaderTest() override
    {
        Engine::PlayerPrefs::Close();
        // A test that writes enableVibro as false turns vibration off beyond its own world, so it
        // is switched back on for later tests.
        Engine::Vibration::SetEnabled(true);
    }

    // Declared before the world, so it captures while the world is built and is destroyed only
    // after it.
    Engine::ScopedLogCapture log;
    Engine::World world;
};

void ExpectDefaults(const SaveBox& aSaveBox)
{
    EXPECT_TRUE(aSaveBox.enableSounds);
    EXPECT_TRUE(aSaveBox.enableVibro);
    EXPECT_EQ(aSaveBox.levelIndex, 0);
    EXPECT_EQ(aSaveBox.displayLevelIndex, 1);
    EXPECT_EQ(aSaveBox.coins, 0);
    EXPECT_EQ(aSaveBox.leadboardPlace, 24);
}

TEST_F(SaveBoxLoaderTest, ANewInstallationLoadsTheDefaultsQuietly)
{
    ExpectDefaults(SaveBoxLoader::Load());
    EXPECT_FALSE(log.Contains(Engine::LogChannel::Warning, ""));
}

TEST_F(SaveBoxLoaderTest, EveryFieldIsStoredUnderItsOwnNameAndSurvivesReopeningTheStore)
{
    TestSupport::TempDir folder;
    const auto path = folder / "store.db";
    ASSERT_TRUE(Engine::PlayerPrefs::Open(path));
    SaveBox written;
    // Each value differs from its default (true, true, 0, 1, 0, 24), so a field that is skipped or
    // stored under another field's key shows up in the comparison below.
    written.enableSounds = false;
    written.enableVibro = false;
    written.levelIndex = 3;
    written.displayLevelIndex = 14;
    written.coins = 250;
    written.leadboardPlace = 7;
    SaveBoxLoader::Write(written);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableVibro", -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableSounds", -1), 0);
    EXPECT_FALSE(Engine::PlayerPrefs::Main().HasPendingChanges()); // written to disk at once
    // Closing and reopening makes Load read what reached the file, not values still held in
    // memory.
    Engine::PlayerPrefs::Close();

    ASSERT_TRUE(Engine::PlayerPrefs::Open(path));
    const SaveBox read = SaveBoxLoader::Load();
    EXPECT_FALSE(read.enableSounds);
    EXPECT_FALSE(read.enableVibro);
    EXPECT_EQ(read.levelIndex, 3);
    EXPECT_EQ(read.displayLevelIndex, 14);
    EXPECT_EQ(read.coins, 250);
    EXPECT_EQ(read.leadboardPlace, 7);
}

TEST_F(SaveBoxLoaderTest, KeysNeverWrittenKeepTheRecordsOwnValues)
{
    Engine::PlayerPrefs::SetInt("coins", 500);
    const SaveBox fresh = SaveBoxLoader::Load();
    EXPECT_EQ(fresh.coins, 500);
    EXPECT_EQ(fresh.leadboardPlace, 24);

    SaveBox mine;
    mine.leadboardPlace = 3;
    mine.coins = 1;
    // Load with an argument fills that record in place and returns a reference to it: coins has a
    // key and goes from 1 to 500, leadboardPlace has none and keeps 3.
    EXPECT_EQ(&SaveBoxLoader::Load(mine), &mine);
    EXPECT_EQ(mine.coins, 500);
    EXPECT_EQ(mine.leadboardPlace, 3);
}

TEST_F(SaveBoxLoaderTest, AWrongTypedKeyFallsBackToTheDefaultWithAWarning)
{
    Engine::PlayerPrefs::SetString("levelIndex", "two");
    Engine::PlayerPrefs::SetFloat("enableSounds", 1.0f);
    const SaveBox read = SaveBoxLoader::Load();
    EXPECT_EQ(read.levelIndex, 0);
    EXPECT_TRUE(read.enableSounds);
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "`levelIndex` holds a string, not an integer; it keeps 0."));
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "`enableSounds` holds a float, not an integer; it keeps 1."));
    // Falling back leaves the mistyped entry in the store untouched.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("levelIndex"), "two");
}

TEST_F(SaveBoxLoaderTest, SoundsAndVibrationFollowTheSwitches)
{
    SaveBox saveBox;
    saveBox.enableSounds = false;
    saveBox.enableVibro = false;
    SaveBoxLoader::Write(saveBox);
    EXPECT_TRUE(Engine::Sound::IsMuted());
    EXPECT_FALSE(Engine::Vibration::IsEnabled());
    int rumbles = 0;
    Engine::Vibration::SetSink([&rumbles](float, float) { ++rumbles; });
    Engine::Vibration::Play(1.0f, 0.1f);
    EXPECT_EQ(rumbles, 0);

    saveBox.enableSounds = true;
    saveBox.enableVibro = true;
    SaveBoxLoader::Write(saveBox);
    EXPECT_FALSE(Engine::Sound::IsMuted());
    Engine::Vibration::Play(2.0f, 0.1f);
    EXPECT_EQ(rumbles, 1);
    // The sink holds a reference to the local rumbles, so it must be removed before the test
    // returns.
    Engine::Vibration::SetSink(nullptr);
}

} // namespace
