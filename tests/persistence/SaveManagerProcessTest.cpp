#include "SaveTestStage.h"

#include "gameplay/core/CacheCoreInstaller.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace SaveTest;
using Engine::PlayerPrefs;

namespace {

constexpr float kFrame = 0.5f; ///< 60 frames to the first autosave

/// The child: a scripted run over the store file. It plays until the first autosave has
/// been committed, reports that, changes the money once more (never saved) and waits to be
/// killed. Exit codes above 0 name the step that failed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& aPath, int aReadyPipe)
{
    Engine::ScopedLogCapture quiet;
    PlayerPrefs::Close();
    if (!PlayerPrefs::Open(aPath))
        _exit(2);
    GameRun run;
    run.Start();
    Engine::GameObject::Create("Loop").AddComponent<CacheCoreInstaller>();
    Engine::World& world = run.World();
    world.RunFrames(10, kFrame);
    run.gameManager->SetMoney(run.gameManager->Money() + 80); // a money pickup
    run.areaMill->Deposit(60);                                // and a deposit of it
    run.gameManager->SetMoney(run.gameManager->Money() - 60);
    world.RunFrames(20, kFrame);
    run.lineBread->Unlock();
    run.fence->Unlock();
    run.tutorial->Pass(2);
    world.RunFrames(29, kFrame);
    if (PlayerPrefs::HasKey("money"))
        _exit(3); // saved too early
    world.Step(kFrame); // the 60th frame: the autosave, then the commit at its end
    if (!PlayerPrefs::HasKey("money") || PlayerPrefs::Main().HasPendingChanges())
        _exit(4);
    run.gameManager->SetMoney(999); // after the last save: lost with the process
    world.RunFrames(5, kFrame);
    const char ready = 1;
    if (write(aReadyPipe, &ready, 1) != 1)
        _exit(5);
    for (;;)
        pause();
}

TEST(SaveManagerProcess, AGameKilledAfterAnAutosaveStartsAgainAsItWasSaved)
{
    PlayerPrefs::Close();
    CacheCore::Clear();
    TestSupport::TempDir folder;
    const std::filesystem::path path = folder / "harvestline.sqlite";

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
    if (got != 1) {
        int status = 0;
        waitpid(child, &status, 0);
        FAIL() << "the scripted run stopped early with exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    ASSERT_TRUE(PlayerPrefs::Open(path));
    {
        GameRun run;
        run.Start();
        EXPECT_EQ(run.gameManager->Money(), 120) << "100 to start, +80 picked up, -60 deposited; the later 999 was never saved";
        EXPECT_EQ(run.areaMill->DepositedMoney(), 60);
        EXPECT_TRUE(run.lineBread->IsUnlocked());
        EXPECT_TRUE(run.fence->IsUnlocked());
        EXPECT_FALSE(run.gate->IsUnlocked());
        EXPECT_EQ(run.tutorial->LastPassedCheckpointID(), 2);
    }
    PlayerPrefs::Close();
    CacheCore::Clear();
}

} // namespace
