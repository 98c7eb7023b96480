// The whole game saved and started again in another process: a game from the bootstrap
// scene pays for an area that unlocks a line, a gate, a porter and a shop, pays part of a
// second area, waits for its autosave and is killed; a new game over the same store file
// comes back as it was saved. The level is tests/app/data-save/Scenes/SaveTest.json:
//
//     Stage
//       GameManager
//       Ground
//       AreaBakery   area, "breadLine" (150)  -> unlocks BreadLine, Gate, Porter, Shop   id 0
//       AreaEast     area, "eastGate" (500)                                             id 1
//       BreadLine    Line, locked                                                      id 2
//       Gate         BigDoors, locked                                                  id 3
//       Porter       Assistant, locked                                                 id 4
//       Shop         PickupPoint, locked                                               id 5

#include "assistants/Assistant.h"
#include "contracts/CacheCore.h"
#include "contracts/StoredText.h"
#include "framework/core/KilnEngine.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "production/lines/Line.h"
#include "production/sales/PickupPoint.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/BigDoors.h"
#include "support/TempDir.h"
#include "wiring/GameTypes.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {

constexpr float Step = 0.05f;

/// One run of the game from the bootstrap scene with the save level, over the store file
/// at aPath, as the executable starts it.
class GameProcess : public TestSupport::GameSession {
public:
    explicit GameProcess(const std::filesystem::path& aPath) : GameSession("data-save", Step, aPath) {}

    /// True once the level is loaded and its stage has had its first frames (every object
    /// has applied its loaded state in Start).
    bool StartStage()
    {
        if (!IsReady())
            return false;
        if (!RunUntil([] { return GameObject::Find("Stage/GameManager") != nullptr; }, 3.0f))
            return false;
        RunSeconds(0.5f);
        return true;
    }

    /// The T on the stage's child aName, active or not.
    template <typename T>
    T* Get(std::string_view aName) const
    {
        GameObject* stage = GameObject::Find("Stage");
        Transform* child = stage != nullptr ? stage->transform().Find(aName) : nullptr;
        return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
    }

};

/// Steps of the played game that can fail; the child exits with the step's number.
enum class ChildStep : int {
    Started = 2,
    FirstInstallationMoney,
    BakeryPaid,
    EastPartlyPaid,
    SavedTooEarly,
    Autosaved,
    Signalled,
    LoggedErrors,
};

[[noreturn]] void Fail(ChildStep aStep) { _exit(static_cast<int>(aStep)); }

/// The child: plays over the store file until its first autosave is committed, changes the
/// money once more (never saved), reports over aReadyPipe and waits to be killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& aPath, int aReadyPipe)
{
    ScopedLogCapture log;
    GameProcess game(aPath);
    if (!game.StartStage())
        Fail(ChildStep::Started);
    GameManager& gameManager = *GameManager::Instance();
    if (gameManager.Money() != 100)
        Fail(ChildStep::FirstInstallationMoney);

    gameManager.SetMoney(gameManager.Money() + 400); // a money pickup: 500
    auto* bakery = game.Get<UnlockableArea>("AreaBakery");
    bakery->StartDepositeMoney(); // takes its 150, then runs its unlock events
    if (!game.RunUntil([&] { return !bakery->IsDepositing(); }, 5.0f) || !game.Get<Line>("BreadLine")->IsUnlocked())
        Fail(ChildStep::BakeryPaid);
    auto* east = game.Get<UnlockableArea>("AreaEast");
    east->StartDepositeMoney(); // takes the remaining 350 of its 500
    if (!game.RunUntil([&] { return !east->IsDepositing(); }, 5.0f) || east->DepositedMoney() != 350)
        Fail(ChildStep::EastPartlyPaid);
    gameManager.SetMoney(gameManager.Money() + 35); // another pickup: 35
    game.RunSeconds(4.0f); // the gate's animation ends and removes it
    if (PlayerPrefs::HasKey("money"))
        Fail(ChildStep::SavedTooEarly);

    if (!game.RunUntil([] { return PlayerPrefs::HasKey("money") && !PlayerPrefs::Main().HasPendingChanges(); }, 30.0f))
        Fail(ChildStep::Autosaved);
    gameManager.SetMoney(999); // after the last autosave: lost with the process
    game.RunSeconds(1.0f);

    if (log.Contains(LogChannel::Error, "")) {
        for (const ScopedLogCapture::Line& line : log.Lines())
            if (line.channel == LogChannel::Error)
                std::cerr << "child: " << line.text << '\n';
        Fail(ChildStep::LoggedErrors);
    }
    const char ready = 1;
    if (write(aReadyPipe, &ready, 1) != 1)
        Fail(ChildStep::Signalled);
    for (;;)
        pause();
}

class SaveRestartTest : public testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::Close(); }

    /// Forks the played game over the store file and kills it once it reports its autosave.
    void PlayAndKill()
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            PlayUntilKilled(path, ready[1]);
        }
        close(ready[1]);
        char signal = 0;
        const ssize_t got = read(ready[0], &signal, 1);
        close(ready[0]);
        int status = 0;
        if (got != 1) {
            waitpid(child, &status, 0);
            FAIL() << "the played game stopped early at step " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    TestSupport::TempDir folder;
    const std::filesystem::path path = folder / "harvestline.sqlite";
};

constexpr const char* kSavedAreas = R"({"UnlockableDatas":[)"
                                    R"({"ID":0,"IsUnlocked":true,"IsVisible":false,"DepositedMoney":150,"IsRewardSuccess":false,"Discount":0},)"
                                    R"({"ID":1,"IsUnlocked":true,"IsVisible":true,"DepositedMoney":350,"IsRewardSuccess":false,"Discount":0}]})";

} // namespace

TEST_F(SaveRestartTest, AGameKilledAfterItsAutosaveStartsAgainInAnotherProcessAsItWasSaved)
{
    PlayAndKill();
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetString("unlockableAreas"), kSavedAreas) << "the stored text, byte for byte";
    EXPECT_EQ(PlayerPrefs::GetString("lines"), R"({"LineData":[{"ID":2,"IsUnlocked":true}]})");
    EXPECT_EQ(PlayerPrefs::GetInt("money", -1), 35) << "the 999 after the last autosave was never saved";
    PlayerPrefs::Close();

    ScopedLogCapture log;
    GameProcess game(path);
    ASSERT_TRUE(game.StartStage());
    EXPECT_EQ(GameManager::Instance()->Money(), 35) << "100 to start, +400, -150, -350, +35";

    auto* bakery = game.Get<UnlockableArea>("AreaBakery");
    EXPECT_TRUE(bakery->IsUnlocked());
    EXPECT_FALSE(bakery->IsVisible());
    EXPECT_FALSE(bakery->gameObject().activeSelf()) << "a paid area stays hidden";
    EXPECT_EQ(bakery->DepositedMoney(), 150);
    auto* east = game.Get<UnlockableArea>("AreaEast");
    EXPECT_TRUE(east->gameObject().activeSelf());
    EXPECT_EQ(east->DepositedMoney(), 350);
    EXPECT_EQ(east->RemainingCost(), 150) << "money paid in part stays paid";

    auto* line = game.Get<Line>("BreadLine");
    EXPECT_TRUE(line->IsUnlocked());
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_TRUE(line->IsIntakeRunning());
    auto* gate = game.Get<BigDoors>("Gate");
    EXPECT_TRUE(gate->IsUnlocked());
    EXPECT_FALSE(gate->gameObject().activeSelf()) << "an opened gate is gone";
    auto* porter = game.Get<Assistant>("Porter");
    EXPECT_TRUE(porter->IsUnlocked());
    EXPECT_TRUE(porter->gameObject().activeSelf());
    EXPECT_TRUE(porter->IsWorking());
    auto* shop = game.Get<PickupPoint>("Shop");
    EXPECT_TRUE(shop->IsUnlocked());
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_FALSE(log.Contains(LogChannel::Error, "")) << "a clean load";
}

TEST_F(SaveRestartTest, ADamagedRecordIsKeptAsideAndOnlyItsKindStartsAsNewWhileTheRestLoads)
{
    PlayAndKill();
    if (HasFatalFailure())
        return;

    const std::string damaged = R"({"LineData":[{"ID":2,"IsUnl)";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetString("lines", damaged);
    PlayerPrefs::Close();

    ScopedLogCapture log;
    GameProcess game(path);
    ASSERT_TRUE(game.StartStage());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "\"lines\" cannot be read")) << "named in an error";
    EXPECT_EQ(PlayerPrefs::GetString(std::string("lines") + std::string(StoredText::kUnreadableSuffix)), damaged) << "kept aside";
    EXPECT_EQ(PlayerPrefs::GetString("lines"), R"({"LineData":[{"ID":2,"IsUnlocked":false}]})") << "lines start as placed";
    EXPECT_FALSE(game.Get<Line>("BreadLine")->IsUnlocked());
    EXPECT_FALSE(game.Get<Line>("BreadLine")->gameObject().activeSelf());

    EXPECT_EQ(GameManager::Instance()->Money(), 35) << "the rest loads as saved";
    EXPECT_EQ(game.Get<UnlockableArea>("AreaEast")->DepositedMoney(), 350);
    EXPECT_TRUE(game.Get<BigDoors>("Gate")->IsUnlocked());
    EXPECT_TRUE(game.Get<Assistant>("Porter")->IsUnlocked());
    EXPECT_TRUE(game.Get<PickupPoint>("Shop")->IsUnlocked());
}
