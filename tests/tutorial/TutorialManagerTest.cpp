// The tutorial on the real level 0 over a real store: the chain's rules (out of order,
// once each, the end saved), the marker and arrow, the camera swing that holds the player,
// a game resumed mid-way, a game saved before the tutorial existed, and a fresh game that
// the autoplay plays through every checkpoint.

#include "app/AutoplayRun.h"
#include "app/GameSession.h"
#include "assistants/AssistantSearch.h"
#include "persistence/SaveManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/areas/UnlockableArea.h"
#include "support/TempDir.h"
#include "tutorial/TutorialCheckpoint.h"
#include "tutorial/TutorialManager.h"
#include "wiring/player/PlayerMovement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::GameObject;

constexpr float Step = 1.0f / 60.0f;

TutorialCheckpoint* Checkpoint(int aId)
{
    std::vector<TutorialCheckpoint*> checkpoints;
    AssistantSearch::Collect(checkpoints, true);
    for (TutorialCheckpoint* checkpoint : checkpoints)
        if (checkpoint->TutorialCheckpointID() == aId)
            return checkpoint;
    return nullptr;
}

using TestSupport::GameSession;

UnlockableArea* Area(std::string_view aName) { return GameSession::Area(aName); }

class TutorialManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    /// Starts the game over the store, continuing what it holds, and waits for the level.
    [[nodiscard]] testing::AssertionResult Start()
    {
        session.reset();
        session.emplace("data-real", Step, store / "game.sqlite");
        if (!session->IsReady() || !session->RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 3.0f))
            return testing::AssertionFailure() << "the level does not load";
        session->RunFrames(5);
        manager = TutorialManager::Instance();
        if (manager == nullptr)
            return testing::AssertionFailure() << "no tutorial manager on the stage";
        return testing::AssertionSuccess();
    }
    /// Saves as the autosave does and starts the game again.
    [[nodiscard]] testing::AssertionResult Restart()
    {
        SaveManager::SaveOnExit();
        return Start();
    }
    [[nodiscard]] static bool IsMarkerShown()
    {
        const Engine::Transform* marker = GameObject::Find("Stage")->transform().Find("Tutorial/Marker");
        return marker != nullptr && marker->gameObject().activeInHierarchy();
    }
    [[nodiscard]] static bool CanPlayerMove()
    {
        return GameObject::Find("Stage/Player")->GetComponent<PlayerMovement>()->IsEnabled();
    }

    Engine::ScopedLogCapture log;
    TestSupport::TempDir store;
    std::optional<TestSupport::GameSession> session;
    TutorialManager* manager = nullptr;
};

TEST_F(TutorialManagerTest, AFreshGameShowsTheMarkerOnTheFirstPurchaseAndTheArrowAtThePlayersFeet)
{
    EXPECT_EQ(manager->LastPassedCheckpointID(), 0);
    EXPECT_FALSE(IsMarkerShown()) << "nothing shows before play begins";
    manager->ShowTutorial();
    EXPECT_TRUE(IsMarkerShown());
    EXPECT_EQ(manager->CurrentTarget(), &GameObject::Find("Stage/TutorialPlaces/FirstPurchase")->transform());
    const GameObject* arrow = GameObject::Find("Stage/Player/Arrow");
    ASSERT_NE(arrow, nullptr) << "the arrow rides with the player";
    session->RunSeconds(1.0f);
    const Engine::Vector3 toTarget = manager->CurrentTarget()->position() - arrow->transform().position();
    const Engine::Vector3 forward = arrow->transform().forward();
    EXPECT_GT(Engine::Vector3::Dot(forward, Engine::Vector3{toTarget.x, 0.0f, toTarget.z}.normalized()), 0.99f)
        << "the arrow has turned toward the target";
}

TEST_F(TutorialManagerTest, TheCameraSwingHoldsThePlayerForTheDelayAndTwoSecondsMore)
{
    manager->ShowTutorial();
    session->StepFrame();
    EXPECT_TRUE(manager->IsCameraSwinging());
    EXPECT_FALSE(CanPlayerMove());
    const auto* camera = GameObject::Find("Stage")->transform().Find("Tutorial/Camera")->gameObject().GetComponent<Engine::VirtualCamera>();
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(camera->follow(), manager->CurrentTarget());
    session->RunSeconds(2.6f); // the stage's delay of 2.5 s
    EXPECT_FALSE(camera->enabled()) << "the view is back on the player";
    EXPECT_FALSE(CanPlayerMove());
    session->RunSeconds(2.0f);
    EXPECT_TRUE(CanPlayerMove());
    EXPECT_FALSE(manager->IsCameraSwinging());
}

TEST_F(TutorialManagerTest, CheckpointsPassOnlyForwardAndOnceEach)
{
    manager->SetLastPassedCheckpointID(1);
    Checkpoint(3)->PerformCheckpointActions();
    EXPECT_EQ(manager->LastPassedCheckpointID(), 3) << "a higher checkpoint may be passed out of order";
    EXPECT_EQ(manager->CurrentTarget(), &Checkpoint(4)->transform()) << "its action points at the next";
    log.Clear();
    Checkpoint(2)->PerformCheckpointActions();
    Checkpoint(3)->PerformCheckpointActions();
    EXPECT_EQ(manager->LastPassedCheckpointID(), 3);
    EXPECT_FALSE(log.Contains("checkpoint 2 passed"));
    EXPECT_FALSE(log.Contains("checkpoint 3 passed")) << "a passed checkpoint does nothing again";
}

TEST_F(TutorialManagerTest, AGameRestartedMidwayResumesAtTheNextCheckpoint)
{
    manager->ShowTutorial();
    for (int id = 1; id <= 3; ++id)
        Checkpoint(id)->PerformCheckpointActions();
    session->RunSeconds(0.5f);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(manager->LastPassedCheckpointID(), 3);
    manager->ShowTutorial();
    EXPECT_EQ(manager->CurrentTarget(), &Area("EggShopArea")->transform());
    EXPECT_TRUE(IsMarkerShown());
}

TEST_F(TutorialManagerTest, AFinishedTutorialIsSavedAndNeverShowsAgain)
{
    manager->ShowTutorial();
    session->RunSeconds(0.5f);
    manager->SetLastPassedCheckpointID(6);
    Checkpoint(7)->PerformCheckpointActions();
    EXPECT_EQ(manager->LastPassedCheckpointID(), -1);
    EXPECT_FALSE(IsMarkerShown());
    EXPECT_TRUE(CanPlayerMove()) << "ending during a camera swing gives the controls back";
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), -1);
    manager->ShowTutorial();
    EXPECT_FALSE(IsMarkerShown());
    EXPECT_FALSE(manager->IsCameraSwinging());
    EXPECT_TRUE(CanPlayerMove());
}

TEST_F(TutorialManagerTest, AnEarlierGameWithoutATutorialRecordIsNotTaughtItsOpeningAgain)
{
    // A game saved before the tutorial existed: areas bought, no "tutorial" key.
    UnlockableArea* henPen = Area("HenPenArea");
    henPen->SetDepositedMoney(henPen->UnlockCost());
    henPen->OpenFull();
    session->RunFrames(3);
    SaveManager::SaveOnExit();
    Engine::PlayerPrefs::DeleteKey("tutorial");
    ASSERT_TRUE(Start());
    EXPECT_EQ(manager->LastPassedCheckpointID(), 0);
    manager->ShowTutorial();
    EXPECT_EQ(manager->LastPassedCheckpointID(), -1);
    EXPECT_FALSE(IsMarkerShown());
    EXPECT_TRUE(CanPlayerMove());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial", 0), -1) << "the end is saved";
}

TEST_F(TutorialManagerTest, AStepDoneBeforeItsTurnIsPassedOnTheSpot)
{
    // The egg shop bought while its checkpoint could not count it (as in a game from before the tutorial).
    manager->SetLastPassedCheckpointID(5);
    UnlockableArea* eggShop = Area("EggShopArea");
    eggShop->Show(true);
    eggShop->SetDepositedMoney(eggShop->UnlockCost());
    eggShop->OpenFull();
    session->RunFrames(3);
    ASSERT_TRUE(eggShop->IsBought());
    manager->SetLastPassedCheckpointID(3);
    manager->ShowTutorial();
    EXPECT_EQ(manager->LastPassedCheckpointID(), 4);
    EXPECT_EQ(manager->CurrentTarget(), &Checkpoint(5)->transform()) << "the marker skips to the step after it";
}

TEST_F(TutorialManagerTest, ADisabledTutorialEndsWithoutBeingSaved)
{
    manager->SetIsEnabled(false);
    manager->SetNeedSaveObject(false);
    manager->ShowTutorial();
    EXPECT_EQ(manager->LastPassedCheckpointID(), -1);
    EXPECT_FALSE(manager->NeedSaveObject());
    EXPECT_FALSE(IsMarkerShown());
}

TEST(TutorialPlayTest, TheAutoplayPassesEveryCheckpointOfAFreshGameInOrderByPlaying)
{
    Engine::ScopedLogCapture log;
    TestSupport::TempDir store;
    TestSupport::GameSession session("data-real", Step, store / "game.sqlite");
    ASSERT_TRUE(session.IsReady());
    AutoplayRun run(session.World());
    ASSERT_TRUE(run.WaitUntilPlayable());
    run.Play(240.0f, [] { return TutorialManager::Instance() != nullptr && TutorialManager::Instance()->LastPassedCheckpointID() < 0; });
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    EXPECT_EQ(TutorialManager::Instance()->LastPassedCheckpointID(), -1) << "the tutorial ends within four minutes";
    std::vector<int> passed;
    for (const auto& line : log.Lines())
        if (const size_t at = line.text.find("[Tutorial] checkpoint "); at != std::string::npos)
            passed.push_back(std::stoi(line.text.substr(at + 22)));
    EXPECT_EQ(passed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
