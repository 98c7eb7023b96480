// A restart asked from the developer console, between two runs of the game on one store:
// a reload drops the play since the last save, a new game keeps the old store aside.

#include "app/DeveloperSession.h"

#include "app/GameSession.h"
#include "gameplay/core/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::GameObject;
using Restart = DeveloperActions::Restart;

class DeveloperSessionTest : public testing::Test {
protected:
    /// A game on the store whose money is aSaved in the store and aUnsaved in play.
    void Play(int aSaved, int aUnsaved)
    {
        session.emplace("data-real", 1.0f / 60.0f, path);
        ASSERT_TRUE(session->IsReady());
        ASSERT_TRUE(session->RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 3.0f));
        GameManager::Instance()->SetMoney(aSaved);
        SaveManager::SaveOnExit();
        GameManager::Instance()->SetMoney(aUnsaved);
        session->RunFrames(2);
    }
    /// The money the next game starts with.
    int MoneyOfTheNextGame()
    {
        session.reset();
        session.emplace("data-real", 1.0f / 60.0f, path);
        EXPECT_TRUE(session->RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 3.0f));
        session->RunFrames(2);
        return GameManager::Instance()->Money();
    }

    TestSupport::TempDir store;
    std::filesystem::path path = store / "game.sqlite";
    std::optional<TestSupport::GameSession> session;
};

TEST_F(DeveloperSessionTest, AReloadStartsFromTheLastSave)
{
    Play(700, 555);
    std::optional<std::filesystem::path> keptAs;
    std::string error;
    ASSERT_TRUE(DeveloperSession::CloseForRestart(Restart::Reload, path, keptAs, error)) << error;
    EXPECT_FALSE(keptAs.has_value());
    EXPECT_EQ(MoneyOfTheNextGame(), 700);
}

TEST_F(DeveloperSessionTest, ANewGameKeepsTheSavedGameAsideWithItsLastMoments)
{
    Play(700, 555);
    std::optional<std::filesystem::path> keptAs;
    std::string error;
    ASSERT_TRUE(DeveloperSession::CloseForRestart(Restart::NewGame, path, keptAs, error)) << error;
    ASSERT_TRUE(keptAs.has_value());
    EXPECT_TRUE(std::filesystem::exists(*keptAs));
    EXPECT_EQ(MoneyOfTheNextGame(), 100) << "a new installation's purse";
    session.reset();
    Engine::PlayerPrefs::Close();
    ASSERT_TRUE(Engine::PlayerPrefs::Open(*keptAs));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("money"), 555) << "the kept game was saved before it was put aside";
    Engine::PlayerPrefs::Close();
}

TEST_F(DeveloperSessionTest, ARestartRunsTheSameArgumentsWithoutReset)
{
    const char* argv[] = {"harvestline", "--dev", "--reset", "--store", "x.sqlite"};
    EXPECT_EQ(DeveloperSession::RestartArguments(5, argv),
              (std::vector<std::string>{"harvestline", "--dev", "--store", "x.sqlite"}));
}

} // namespace
