/*
 * Checks the save system against a small stage: building the SaveManager loads the store into the
 * stage's objects, and a save writes those marked as changed back under their keys. The version
 * record is handled first and decides whether the store is kept or wiped. Most tests play one
 * GameRun, let it go, then start a second one over the same PlayerPrefs and compare objects,
 * stored text and log lines. What is set up before Start matters, since Start is where loading
 * happens. Later tests cover damaged records, the autosave and saving on exit.
 */
#include "SaveTestStage.h"

#include "gameplay/core/CacheCoreInstaller.h"
#include "persistence/ApplicationVersionSaveLoader.h"
#include "persistence/MoneySaveLoader.h"
#include "persistence/ObjectSaveLoaders.h"
#include "persistence/TutorialSaveLoader.h"
#include "persistence/UnlockableAreaSaveLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

using namespace SaveTest;
using Engine::LogChannel;
using Engine::PlayerPrefs;
using Engine::ScopedLogCapture;

namespace {

class SaveManagerTest : public StoreTest {};

// The keys that hold a list of records as JSON text. Money and the tutorial are plain integers and
// the version is a plain text, so they are tested apart.
const char* const kListKeys[] = {"unlockableAreas", "simpleUnlockables", "pickupPoints", "assistants", "lines", "bigDoors", "doors"};

// The stage of SaveTestStage.h as a first start stores it: one record per object, scene values.
constexpr const char* kFirstAreas =
    R"({"UnlockableDatas":[{"ID":0,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":0,"IsRewardSuccess":false,"Discount":0},)"
    R"({"ID":7,"IsUnlocked":false,"IsVisible":false,"DepositedMoney":0,"IsRewardSuccess":false,"Discount":0}]})";
constexpr const char* kFirstSimple = R"({"SimpleUnlockableDatas":[{"ID":3,"IsUnlocked":false}]})";
constexpr const char* kFirstPoints = R"({"PickupPointData":[{"ID":4,"IsUnlocked":false}]})";
constexpr const char* kFirstAssistants = R"({"AssistantData":[{"ID":5,"IsUnlocked":false}]})";
// Records 1 and 2 are the wheat and the bread line; the stage's inactive hidden line gets no
// record.
constexpr const char* kFirstLines = R"({"LineData":[{"ID":1,"IsUnlocked":true},{"ID":2,"IsUnlocked":false}]})";
// This belongs to the key "bigDoors" and the next one to "doors". Both wrap their records in
// "DoorData", so the identifiers 6 and 8 tell the gate from the passage.
constexpr const char* kFirstDoors = R"({"DoorData":[{"ID":6,"IsUnlocked":false}]})";
constexpr const char* kFirstPassages = R"({"DoorData":[{"ID":8,"IsUnlocked":false}]})";

/// Plays a little: pays into the mill, takes its advert reward, buys the bread line, the
/// fence, the counter, the porter, the gate and the passage, opens the bakery area, passes
/// checkpoint 3 and ends with 345 money.
void Play(GameRun& aRun)
{
    aRun.areaMill->Deposit(30);
    // Shows up in the mill's record as a discount of 20 and a successful reward, apart from the 30
    // deposited.
    aRun.areaMill->GrantReward(20);
    aRun.lineBread->Unlock();
    aRun.fence->Unlock();
    aRun.counter->Unlock();
    aRun.porter->Unlock();
    aRun.gate->Unlock();
    aRun.passage->Unlock();
    aRun.areaBakery->SetIsVisible(true);
    aRun.areaBakery->SetIsUnlocked(true);
    aRun.areaBakery->isRewardSuccess = true; // no offer: never stored
    // The bakery was changed through plain setters, so it is marked by hand to be written at the
    // next save.
    aRun.areaBakery->SetNeedSaveObject(true);
    aRun.tutorial->Pass(3);
    aRun.gameManager->SetMoney(345);
}

} // namespace

TEST_F(SaveManagerTest, TenLoadersRunInTheFixedOrderEachOverItsKey)
{
    GameRun run;
    run.Start();
    const SaveManager& manager = *run.saveManager;
    // Pairs each position with the exact loader type expected there and, for list loaders, the key
    // it works on.
    struct Expected {
        SaveManager::Position position;
        const std::type_info& type;
        const char* key; ///< list loaders only
    };
    const Expected table[] = {
        {SaveManager::ApplicationVersion, typeid(ApplicationVersionSaveLoader), nullptr},
        {SaveManager::UnlockableAreas, typeid(UnlockableAreaSaveLoader), "unlockableAreas"},
        {SaveManager::SimpleUnlockables, typeid(SimpleUnlockableAreaSaveLoader), "simpleUnlockables"},
        {SaveManager::Tutorial, typeid(TutorialSaveLoader), nullptr},
        {SaveManager::Money, typeid(MoneySaveLoader), nullptr},
        {SaveManager::PickupPoints, typeid(PickupPointSaveLoader), "pickupPoints"},
        {SaveManager::Assistants, typeid(AssistantSaveLoader), "assistants"},
        {SaveManager::Lines, typeid(LineSaveLoader), "lines"},
        {SaveManager::BigDoors, typeid(DoorsSaveLoader), "bigDoors"},
        {SaveManager::Doors, typeid(PassageSaveLoader), "doors"},
    };
    // A loader added to the manager without a row here stops the build instead of going untested.
    static_assert(std::size(table) == SaveManager::kSavableCount);
    for (const Expected& expected : table) {
        ISavable& savable = manager.Savable(expected.position);
        // For a reference to a polymorphic class typeid gives the type of the object itself, so
        // this compares the concrete loader and not ISavable.
        EXPECT_EQ(typeid(savable), expected.type) << "position " << expected.position;
    }
    // A cast to a reference throws std::bad_cast when the loader is of another type, so a wrong
    // position cannot pass unnoticed.
    EXPECT_EQ(dynamic_cast<UnlockableAreaSaveLoader&>(manager.Savable(SaveManager::UnlockableAreas)).Key(), "unlockableAreas");
    EXPECT_EQ(dynamic_cast<SimpleUnlockableAreaSaveLoader&>(manager.Savable(SaveManager::SimpleUnlockables)).Key(), "simpleUnlockables");
    EXPECT_EQ(dynamic_cast<PickupPointSaveLoader&>(manager.Savable(SaveManager::PickupPoints)).Key(), "pickupPoints");
    EXPECT_EQ(dynamic_cast<AssistantSaveLoader&>(manager.Savable(SaveManager::Assistants)).Key(), "assistants");
    EXPECT_EQ(dynamic_cast<LineSaveLoader&>(manager.Savable(SaveManager::Lines)).Key(), "lines");
    EXPECT_EQ(dynamic_cast<DoorsSaveLoader&>(manager.Savable(SaveManager::BigDoors)).Key(), "bigDoors");
    EXPECT_EQ(dynamic_cast<PassageSaveLoader&>(manager.Savable(SaveManager::Doors)).Key(), "doors");
}

TEST_F(SaveManagerTest, TheManagerJoinsTheAutosaveWhenBuiltAndLeavesItWhenRemovedOrGone)
{
    GameRun run;
    ScopedLogCapture capture;
    run.Start();
    const auto& savables = CacheCore::SavableManagers();
    ASSERT_EQ(savables.size(), 1u);
    EXPECT_EQ(savables[0], run.saveManager.get());

    run.gameManager->SetMoney(5);
    // Goes through the cache as the autosave does, not through the manager directly, so the value
    // arrives only if the manager has joined.
    CacheCore::SaveAllObjects();
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 5);

    run.saveManager->RemoveCached();
    EXPECT_TRUE(CacheCore::SavableManagers().empty());
    run.gameManager->SetMoney(6);
    // The 6 stays in the game while the store keeps the 5 of the save before.
    CacheCore::SaveAllObjects();
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 5) << "a removed manager is no longer called by the autosave";

    // Joined again so that the destruction below has an entry to take out; after RemoveCached the
    // list would be empty in any case.
    run.saveManager->AddCached();
    run.saveManager.reset();
    EXPECT_TRUE(CacheCore::SavableManagers().empty()) << "a manager that goes leaves the loop";
}

TEST_F(SaveManagerTest, ConstructionAndEverySaveLogTheirDuration)
{
    GameRun run;
    ScopedLogCapture capture;
    // Declared before the manager and therefore destroyed after it. It is empty, so the duration
    // is logged even with no object to store.
    StorageObjectsSaving registry;
    SaveManager manager(registry, "1.0.0");
    EXPECT_TRUE(capture.Contains(LogChannel::Info, "ms + SaveManager"));
    // Drops the line logged by the constructor, so the next check needs one from the save.
    capture.Clear();
    manager.SaveMainData();
    EXPECT_TRUE(capture.Contains(LogChannel::Info, "ms + SaveManager"));
}

TEST_F(SaveManagerTest, AFirstStartWipesTheStoreAndStoresEveryObjectAsPlacedInTheScene)
{
    // The store holds values but no version, which counts as a first start: both keys have to go
    // although nothing is damaged.
    PlayerPrefs::SetString("leadboardPlace", "12");
    PlayerPrefs::SetInt("money", 9000);
    GameRun run;
    run.Start();

    EXPECT_FALSE(PlayerPrefs::HasKey("leadboardPlace")) << "the whole store is wiped";
    EXPECT_EQ(PlayerPrefs::GetString("applicationVersions"), "1.0.0");
    EXPECT_EQ(PlayerPrefs::GetString("unlockableAreas"), kFirstAreas);
    EXPECT_EQ(PlayerPrefs::GetString("simpleUnlockables"), kFirstSimple);
    EXPECT_EQ(PlayerPrefs::GetString("pickupPoints"), kFirstPoints);
    EXPECT_EQ(PlayerPrefs::GetString("assistants"), kFirstAssistants);
    EXPECT_EQ(PlayerPrefs::GetString("lines"), kFirstLines);
    EXPECT_EQ(PlayerPrefs::GetString("bigDoors"), kFirstDoors);
    EXPECT_EQ(PlayerPrefs::GetString("doors"), kFirstPassages);
    EXPECT_FALSE(PlayerPrefs::HasKey("money")) << "money waits for the first save";
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorial"));
    EXPECT_EQ(run.gameManager->Money(), 100) << "a new player starts with 100";
    // The starting 100 is marked as changed, which is what makes the first save write it.
    EXPECT_TRUE(run.gameManager->NeedSaveObject());
    EXPECT_EQ(run.tutorial->LastPassedCheckpointID(), 0);

    run.Save();
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 100);
    EXPECT_FALSE(run.gameManager->NeedSaveObject());
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorial")) << "the tutorial is stored only once it marks itself";
    // Unlike money, the lists were already stored during Start; with no object marked, this save
    // must leave the text as it was.
    EXPECT_EQ(PlayerPrefs::GetString("lines"), kFirstLines) << "nothing changed, the same text is written back";
}

TEST_F(SaveManagerTest, TheStoredTextOfAPlayedStageIsPinnedByteForByte)
{
    GameRun run;
    run.Start();
    Play(run);
    run.Save();

    // Compares text and not parsed values, so a renamed field, another field order or an added
    // space fails here. Stores already written depend on this form.
    EXPECT_EQ(PlayerPrefs::GetString("unlockableAreas"),
              R"({"UnlockableDatas":[{"ID":0,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":30,"IsRewardSuccess":true,"Discount":20},)"
              R"({"ID":7,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":0,"IsRewardSuccess":false,"Discount":0}]})");
    EXPECT_EQ(PlayerPrefs::GetString("simpleUnlockables"), R"({"SimpleUnlockableDatas":[{"ID":3,"IsUnlocked":true}]})");
    EXPECT_EQ(PlayerPrefs::GetString("pickupPoints"), R"({"PickupPointData":[{"ID":4,"IsUnlocked":true}]})");
    EXPECT_EQ(PlayerPrefs::GetString("assistants"), R"({"AssistantData":[{"ID":5,"IsUnlocked":true}]})");
    EXPECT_EQ(PlayerPrefs::GetString("lines"), R"({"LineData":[{"ID":1,"IsUnlocked":true},{"ID":2,"IsUnlocked":true}]})");
    EXPECT_EQ(PlayerPrefs::GetString("bigDoors"), R"({"DoorData":[{"ID":6,"IsUnlocked":true}]})");
    EXPECT_EQ(PlayerPrefs::GetString("doors"), R"({"DoorData":[{"ID":8,"IsUnlocked":true}]})");
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 345);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("applicationVersions"), "1.0.0");
}

TEST_F(SaveManagerTest, ASecondStartOfTheSameVersionGivesEveryObjectBackItsSavedState)
{
    {
        // The inner block ends the first run before the second is built, so state can pass between
        // them through the store alone.
        GameRun first;
        first.Start();
        Play(first);
        first.Save();
    }
    // Written by none of the loaders, so it survives exactly when the store is not wiped.
    PlayerPrefs::SetString("leadboardPlace", "12");

    GameRun second;
    second.Start();
    EXPECT_EQ(PlayerPrefs::GetString("leadboardPlace"), "12") << "no wipe for the same version";
    EXPECT_EQ(second.areaMill->DepositedMoney(), 30);
    EXPECT_EQ(second.areaMill->Discount(), 20);
    EXPECT_TRUE(second.areaMill->isRewardSuccess);
    EXPECT_TRUE(second.areaMill->IsVisible());
    EXPECT_TRUE(second.areaBakery->IsUnlocked());
    EXPECT_TRUE(second.areaBakery->IsVisible());
    EXPECT_FALSE(second.areaBakery->isRewardSuccess);
    // The objects are of different classes, and a braced list in a range loop needs one element
    // type, hence the casts to the shared interface.
    for (const IStoredUnlockable* object :
         {static_cast<const IStoredUnlockable*>(second.lineWheat), static_cast<const IStoredUnlockable*>(second.lineBread),
          static_cast<const IStoredUnlockable*>(second.fence), static_cast<const IStoredUnlockable*>(second.counter),
          static_cast<const IStoredUnlockable*>(second.porter), static_cast<const IStoredUnlockable*>(second.gate),
          static_cast<const IStoredUnlockable*>(second.passage)})
        EXPECT_TRUE(object->IsUnlocked());
    EXPECT_FALSE(second.lineHidden->IsUnlocked()) << "an inactive object is never loaded";
    EXPECT_EQ(second.gameManager->Money(), 345);
    EXPECT_EQ(second.tutorial->LastPassedCheckpointID(), 3);
    // Loading applies states without marking them; otherwise the first save after each start would
    // rewrite records that did not change.
    EXPECT_FALSE(second.lineBread->NeedSaveObject()) << "a load marks nothing for saving";
    EXPECT_FALSE(second.areaMill->NeedSaveObject());
}

TEST_F(SaveManagerTest, AStoreWrittenBeforePassagesWereSavedLoadsAndStartsThemAsPlaced)
{
    {
        GameRun first;
        first.Start();
        Play(first);
        first.Save();
    }
    PlayerPrefs::DeleteKey("doors"); // what a store of the same version held before "doors"

    GameRun second;
    // Open differs from the usual closed passage, so the test can tell a kept scene state from a
    // reset one. It has to be set before Start, which stores the passage as it finds it.
    second.passage->SetIsUnlocked(true); // placed open in the scene
    ScopedLogCapture capture;
    second.Start();
    EXPECT_TRUE(second.passage->IsUnlocked()) << "no record: the scene's state";
    EXPECT_FALSE(second.passage->NeedSaveObject());
    // The missing list is created at once during Start, from the open state, and not at the next
    // save.
    EXPECT_EQ(PlayerPrefs::GetString("doors"), R"({"DoorData":[{"ID":8,"IsUnlocked":true}]})") << "as a first installation";
    EXPECT_TRUE(second.gate->IsUnlocked()) << "the rest loads as saved";
    EXPECT_TRUE(second.lineBread->IsUnlocked());
    EXPECT_EQ(second.areaMill->DepositedMoney(), 30);
    EXPECT_EQ(second.gameManager->Money(), 345);
    EXPECT_FALSE(capture.Contains(LogChannel::Error, ""));
    EXPECT_FALSE(capture.Contains(LogChannel::Warning, ""));
}

TEST_F(SaveManagerTest, AChangedVersionStartsTheGameFromScratch)
{
    {
        GameRun first;
        first.Start("1.0.0");
        Play(first);
        first.Save();
    }
    PlayerPrefs::SetString("leadboardPlace", "12");

    GameRun second;
    ScopedLogCapture capture;
    // Any difference counts: the stored "1.0.0" is not migrated to "1.1.0", the progress is
    // dropped and the stage is stored anew as after an installation.
    second.Start("1.1.0");
    EXPECT_FALSE(PlayerPrefs::HasKey("leadboardPlace"));
    EXPECT_EQ(PlayerPrefs::GetString("applicationVersions"), "1.1.0");
    EXPECT_EQ(PlayerPrefs::GetString("unlockableAreas"), kFirstAreas);
    EXPECT_EQ(PlayerPrefs::GetString("lines"), kFirstLines);
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorial"));
    EXPECT_EQ(second.gameManager->Money(), 100);
    EXPECT_EQ(second.tutorial->LastPassedCheckpointID(), 0);
    EXPECT_FALSE(second.lineBread->IsUnlocked());
    EXPECT_EQ(second.areaMill->DepositedMoney(), 0);
}

TEST_F(SaveManagerTest, BothVersionsAreLoggedWhenOneIsStored)
{
    PlayerPrefs::SetString("applicationVersions", "0.9.0");
    Engine::World world;
    ScopedLogCapture capture;
    // The last argument lists the keys that make a store count as a saved game.
    ApplicationVersionSaveLoader loader("1.0.0", "applicationVersions", {"money"});
    // Saved before loading on purpose: writing "1.0.0" here would hide the version change from the
    // load that follows.
    loader.Save();
    EXPECT_EQ(PlayerPrefs::GetString("applicationVersions"), "0.9.0") << "saving the version does nothing";
    loader.Load();
    EXPECT_TRUE(capture.Contains(LogChannel::Info, "0.9.0"));
    EXPECT_TRUE(capture.Contains(LogChannel::Info, "1.0.0"));
    EXPECT_EQ(PlayerPrefs::GetString("applicationVersions"), "1.0.0");
}

TEST(ApplicationVersionSaveLoaderTest, OnlyASavedGameIsCopiedAsideBeforeItsWipe)
{
    // What the template writes before the level loads (its settings, the attribution record)
    // makes no saved game; one of the game's own records does.
    const struct {
        // Keys written before the version loader runs; none of the cases stores a version.
        std::vector<std::string> keys;
        bool isCopied;
    } cases[] = {
        {{}, false},
        {{"hollowmark", "enableSounds"}, false},
        {{"hollowmark", "money"}, true},
        {{"unlockableAreas"}, true},
    };
    for (const auto& entry : cases) {
        TestSupport::TempDir folder;
        Engine::World world;
        ASSERT_TRUE(PlayerPrefs::Open(folder / "store.sqlite"));
        for (const std::string& key : entry.keys)
            PlayerPrefs::SetString(key, "{}");
        // Puts the keys into the store file before Load, as they would be when the template wrote
        // them in an earlier frame.
        PlayerPrefs::Main().CommitIfChanged();
        ScopedLogCapture capture;
        ApplicationVersionSaveLoader loader("1.0.0", "applicationVersions", {"money", "unlockableAreas"});
        loader.Load();
        size_t copies = 0;
        // Counts copies by the marker in their file name. It reads "unknown" because no version
        // was stored to name the old game by.
        for (const auto& file : std::filesystem::directory_iterator(folder.Path()))
            copies += file.path().filename().string().find(".before-unknown-") != std::string::npos ? 1 : 0;
        EXPECT_EQ(copies, entry.isCopied ? 1u : 0u) << entry.keys.size();
        // The warning is tied to the copy: a store with nothing of the game in it is wiped without
        // one.
        EXPECT_EQ(capture.Contains(LogChannel::Warning, "starts anew"), entry.isCopied) << entry.keys.size();
        EXPECT_EQ(PlayerPrefs::GetString("applicationVersions"), "1.0.0");
        EXPECT_FALSE(PlayerPrefs::HasKey("hollowmark")) << "the wipe takes every key";
        // The store is closed before the temporary folder, declared first and so destroyed last,
        // is removed.
        PlayerPrefs::Close();
    }
}

TEST_F(SaveManagerTest, OnlyFlaggedObjectsAreWrittenAndOnlyTheirFlagsAreCleared)
{
    GameRun run;
    run.Start();
    run.lineBread->SetIsUnlocked(true); // changed without the flag: not written
    run.fence->Unlock();
    run.areaMill->Deposit(10);
    // Two of the three changed objects are marked. The bread line is unlocked in the game, yet its
    // record stays as at the first start.
    run.Save();

    EXPECT_EQ(PlayerPrefs::GetString("lines"), kFirstLines);
    EXPECT_EQ(PlayerPrefs::GetString("simpleUnlockables"), R"({"SimpleUnlockableDatas":[{"ID":3,"IsUnlocked":true}]})");
    EXPECT_FALSE(run.fence->NeedSaveObject());
    EXPECT_FALSE(run.areaMill->NeedSaveObject());
    EXPECT_TRUE(run.lineBread->IsUnlocked());

    // Marked without a save in between, so that a load which clears marks would lose this pending
    // change.
    run.lineWheat->SetNeedSaveObject(true);
    run.saveManager->LoadMainData();
    EXPECT_TRUE(run.lineWheat->NeedSaveObject()) << "loading never clears a flag";
}

TEST_F(SaveManagerTest, RecordsAreMatchedByIdentifierAndUnknownOnesAreKept)
{
    // The same version as the one started, so Start loads the records below instead of wiping
    // them.
    PlayerPrefs::SetString("applicationVersions", "1.0.0");
    // Covers an identifier no object has (42), an order unlike the scene's, and identifier 1
    // stored twice with different states.
    PlayerPrefs::SetString("lines", R"({"LineData":[{"ID":42,"IsUnlocked":true},{"ID":2,"IsUnlocked":true},)"
                                    R"({"ID":1,"IsUnlocked":false},{"ID":1,"IsUnlocked":true}]})");
    GameRun run;
    run.Start();
    EXPECT_FALSE(run.lineWheat->IsUnlocked()) << "the first record with the identifier wins";
    EXPECT_TRUE(run.lineBread->IsUnlocked());

    run.lineWheat->Unlock();
    run.Save();
    // The change goes into the first record with identifier 1. Record 42 and the stored order
    // stay, so progress of objects absent from this stage is not lost by saving.
    EXPECT_EQ(PlayerPrefs::GetString("lines"), R"({"LineData":[{"ID":42,"IsUnlocked":true},{"ID":2,"IsUnlocked":true},)"
                                               R"({"ID":1,"IsUnlocked":true},{"ID":1,"IsUnlocked":true}]})");
}

TEST_F(SaveManagerTest, AnObjectWithoutARecordGetsOneAtItsFirstChangeAndKeepsItsProgress)
{
    {
        GameRun older; // the store of a stage before the cheese line was placed at its end
        older.Start();
    }
    {
        GameRun newer;
        // Added before Start, so loading already meets an object the stored list does not know.
        Line& cheese = newer.Add<Line>("LineCheese");
        newer.Start();
        // The new line takes the identifier after the stage's last, 8, so the older records still
        // match their objects.
        EXPECT_EQ(cheese.ID(), 9);
        EXPECT_FALSE(cheese.IsUnlocked()) << "no record: the scene value stays";
        cheese.Unlock();
        newer.Save();
        EXPECT_FALSE(cheese.NeedSaveObject());
        // The new record goes to the end of the list and the records before it keep their places.
        EXPECT_EQ(PlayerPrefs::GetString("lines"),
                  R"({"LineData":[{"ID":1,"IsUnlocked":true},{"ID":2,"IsUnlocked":false},{"ID":9,"IsUnlocked":true}]})");
    }
    GameRun again;
    // The line has to be added again in the same way, because its record is found by the
    // identifier it gets.
    Line& cheese = again.Add<Line>("LineCheese");
    again.Start();
    EXPECT_TRUE(cheese.IsUnlocked());
}

TEST_F(SaveManagerTest, AnUnreadableRecordTextIsKeptAsideAndOnlyItsKindStartsAfresh)
{
    // Among them a record cut off in the middle, an array where an object is expected, and a byte
    // that cannot occur in UTF-8.
    const char* const damagedTexts[] = {R"({"LineData":[{"ID":1,)", "[1,2]", "", "\xff"};
    for (const char* key : kListKeys) {
        for (const char* damaged : damagedTexts) {
            SCOPED_TRACE(std::string(key) + " holding \"" + damaged + "\"");
            PlayerPrefs::Close();
            {
                GameRun first;
                first.Start();
                Play(first);
                first.Save();
            }
            // Replaces one list after a complete save, so the other kinds still hold progress that
            // must come back.
            PlayerPrefs::SetString(key, damaged);

            GameRun second;
            ScopedLogCapture capture;
            second.Start();
            // One error line has to name both the damaged key and the key its text was moved to;
            // two separate lines would not do.
            const bool logged = std::any_of(capture.Lines().begin(), capture.Lines().end(), [&](const auto& aLine) {
                return aLine.channel == LogChannel::Error && aLine.text.find(std::string("\"") + key + "\"") != std::string::npos &&
                       aLine.text.find(std::string(key) + ".unreadable") != std::string::npos;
            });
            EXPECT_TRUE(logged);
            // The damaged text is kept unchanged under its own key, so storing the kind afresh
            // does not destroy it.
            EXPECT_EQ(PlayerPrefs::GetString(std::string(key) + ".unreadable"), damaged);
            // Picks the first start text of the damaged kind; the last branch stands for "doors".
            const std::string firstText = std::string(key) == "unlockableAreas"     ? kFirstAreas
                                          : std::string(key) == "simpleUnlockables" ? kFirstSimple
                                          : std::string(key) == "pickupPoints"      ? kFirstPoints
                                          : std::string(key) == "assistants"        ? kFirstAssistants
                                          : std::string(key) == "lines"             ? kFirstLines
                                          : std::string(key) == "bigDoors"          ? kFirstDoors
                                                                                    : kFirstPassages;
            EXPECT_EQ(PlayerPrefs::GetString(key), firstText) << "that kind is stored as on a first installation";
            EXPECT_EQ(second.gameManager->Money(), 345) << "the rest of the game loads";
            EXPECT_EQ(second.tutorial->LastPassedCheckpointID(), 3);
            // The gate is stored under "bigDoors" and the passage under "doors", so damage to one
            // list must not close the other.
            EXPECT_EQ(second.gate->IsUnlocked(), std::string(key) != "bigDoors");
            EXPECT_EQ(second.passage->IsUnlocked(), std::string(key) != "doors");
            // With the areas damaged the mill is back at 0; in the other rounds it keeps the 30
            // that Play paid in.
            EXPECT_EQ(second.areaMill->DepositedMoney(), std::string(key) == "unlockableAreas" ? 0 : 30);
        }
    }
}

TEST_F(SaveManagerTest, AKeyHoldingTheWrongKindOfValueIsReportedAndStartsAfresh)
{
    struct Case {
        const char* key;
        bool asText; ///< store text under an integer key, else an integer under a text key
    };
    const Case cases[] = {{"money", true}, {"tutorial", true}, {"lines", false}};
    for (const Case& current : cases) {
        SCOPED_TRACE(current.key);
        PlayerPrefs::Close();
        {
            GameRun first;
            first.Start();
            Play(first);
            first.Save();
        }
        // Overwrites the saved value with one of the other kind. The text "345" looks like the
        // saved money but must not be converted to it.
        if (current.asText)
            PlayerPrefs::SetString(current.key, "345");
        else
            PlayerPrefs::SetInt(current.key, 1);
        GameRun second;
        ScopedLogCapture capture;
        second.Start();
        EXPECT_TRUE(capture.Contains(LogChannel::Error, std::string("\"") + current.key + "\""));
        const std::string key = current.key;
        // Each key falls back by itself: money to the new player's 100, the tutorial to 0, the
        // bread line to locked, while the other two load as saved.
        EXPECT_EQ(second.gameManager->Money(), key == "money" ? 100 : 345);
        EXPECT_EQ(second.tutorial->LastPassedCheckpointID(), key == "tutorial" ? 0 : 3);
        EXPECT_EQ(second.lineBread->IsUnlocked(), key != "lines");
    }
}

TEST_F(SaveManagerTest, StoredMoneyEqualToTheMoneyHeldMarksNothing)
{
    PlayerPrefs::SetString("applicationVersions", "1.0.0");
    struct Case {
        int stored;
        bool marked;
    };
    // A new run holds 0 before loading. Loading 0 changes nothing and sets no mark; loading 250 is
    // a change and does.
    for (const Case current : {Case{0, false}, Case{250, true}}) {
        PlayerPrefs::SetInt("money", current.stored);
        GameRun run;
        run.Start();
        EXPECT_EQ(run.gameManager->Money(), current.stored);
        EXPECT_EQ(run.gameManager->NeedSaveObject(), current.marked) << current.stored;
    }
}

TEST_F(SaveManagerTest, AStageWithoutPickupPointsOrTutorialStillSavesEveryOtherKind)
{
    GameRun run;
    // Removed before Start, so the manager is built over a stage that lacks these two.
    Engine::GameObject::DestroyImmediate(&run.counter->gameObject());
    Engine::GameObject::DestroyImmediate(&run.tutorial->gameObject());
    // The objects are gone, so the pointers are cleared rather than left dangling.
    run.counter = nullptr;
    run.tutorial = nullptr;
    run.Start();
    // A kind with no objects still gets its key, with an empty list.
    EXPECT_EQ(PlayerPrefs::GetString("pickupPoints"), R"({"PickupPointData":[]})");
    run.Save();
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorial"));
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 100);
}

TEST_F(SaveManagerTest, TheAutosaveOfTheStageLoopStoresTheGameEveryThirtySeconds)
{
    GameRun run;
    run.Start();
    // This component drives the autosave from the stage's frames; the test makes no save call of
    // its own.
    Engine::GameObject::Create("Loop").AddComponent<CacheCoreInstaller>();
    run.gameManager->SetMoney(777);
    ScopedLogCapture capture;
    // 59 frames of 0.5 seconds are 29.5 seconds, one frame short of the autosave. The 60th reaches
    // 30.
    run.World().RunFrames(59, 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));
    run.World().Step(0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 777);
    EXPECT_TRUE(capture.Contains(LogChannel::Info, "ms + SaveManager"));
}

TEST_F(SaveManagerTest, SavingOnExitWritesTheLatestChangesToTheStoreFile)
{
    TestSupport::TempDir folder;
    const auto path = folder / "store.sqlite";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    {
        GameRun run;
        run.Start();
        run.World().Step(0.02f); // the first start is committed at the end of the frame
        run.gameManager->SetMoney(4321);
        run.fence->Unlock();
        ScopedLogCapture capture;
        // A static call: it reaches the run's manager without being given it.
        SaveManager::SaveOnExit();
        EXPECT_FALSE(PlayerPrefs::Main().HasPendingChanges()) << "committed at once, not at the end of a frame";
        // A crash here loses nothing: what the store file holds is read by a fresh store.
        PlayerPrefs::Close();
    }
    // Opened again from the path, so the values below come from the file and not from memory.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 4321);
    EXPECT_EQ(PlayerPrefs::GetString("simpleUnlockables"), R"({"SimpleUnlockableDatas":[{"ID":3,"IsUnlocked":true}]})");
}

TEST_F(SaveManagerTest, AnAreaWithoutAnAdvertOfferStoresNoRewardAndIgnoresAStoredOne)
{
    PlayerPrefs::SetString("applicationVersions", "1.0.0");
    // Both areas hold a successful reward, so the only difference between them is whether they
    // have an offer.
    PlayerPrefs::SetString("unlockableAreas",
                           R"({"UnlockableDatas":[{"ID":0,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":0,"IsRewardSuccess":true,"Discount":0},)"
                           R"({"ID":7,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":5,"IsRewardSuccess":true,"Discount":0}]})");
    GameRun run;
    run.Start();
    EXPECT_TRUE(run.areaMill->isRewardSuccess);
    EXPECT_FALSE(run.areaBakery->isRewardSuccess) << "no offer: the stored reward is not applied";
    EXPECT_EQ(run.areaBakery->DepositedMoney(), 5);

    // Set again in the game to show that saving leaves it out too; the deposit after it marks the
    // area, so its record is rewritten.
    run.areaBakery->isRewardSuccess = true;
    run.areaBakery->Deposit(1);
    run.Save();
    // The bakery's deposit is 5 + 1 = 6 and its stored reward turns false. The mill was not
    // changed and keeps its record.
    EXPECT_EQ(PlayerPrefs::GetString("unlockableAreas"),
              R"({"UnlockableDatas":[{"ID":0,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":0,"IsRewardSuccess":true,"Discount":0},)"
              R"({"ID":7,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":6,"IsRewardSuccess":false,"Discount":0}]})");
}
