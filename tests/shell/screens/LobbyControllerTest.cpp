// The lobby: its first touch starts play once, and its settings button goes to the
// settings and back.

#include "MenuScreensTestWorld.h"

#include "platform/ui/UIWidget.h"
#include "shell/screens/lobby/TutorialDragToMove.h"
#include "shell/screens/lobby/TutorialTapToPlay.h"
#include "shell/screens/settings/SettingsView.h"

namespace {

class LobbyControllerTest : public MenuScreensTest::MenuScreensWorld {
protected:
    LobbyControllerTest()
    {
        Brindle::TutorialHook::Register(this, [this] { ++tutorialStarts; });
    }
    ~LobbyControllerTest() override { Brindle::TutorialHook::Unregister(this); }

    [[nodiscard]] bool IsLobbyShown() const { return lobby->View()->gameObject().activeSelf(); }

    int tutorialStarts = 0;
};

TEST_F(LobbyControllerTest, TheFirstTouchStartsPlayAndTheTutorialOnceAndASecondTouchDoesNothing)
{
    ASSERT_NE(lobby->View(), nullptr);
    lobby->Show();
    EXPECT_TRUE(IsLobbyShown());
    EXPECT_TRUE(stick->isEnabled) << "the stick takes the first touch";
    EXPECT_FALSE(view->gameObject().activeSelf()) << "no in-game display before play";

    stick->Touch();
    EXPECT_TRUE(lobby->IsPlaying());
    EXPECT_TRUE(view->gameObject().activeSelf()) << "the in-game display comes in";
    EXPECT_TRUE(stick->isVisible);
    EXPECT_EQ(tutorialStarts, 1);
    RunSeconds(0.6f);
    EXPECT_FALSE(IsLobbyShown()) << "the lobby slid out";

    stick->Touch();
    EXPECT_EQ(tutorialStarts, 1) << "the touch callback was one-shot";
    lobby->Show();
    EXPECT_FALSE(lobby->IsPlaying()) << "only the next Show arms it again";
    stick->Touch();
    EXPECT_EQ(tutorialStarts, 2);
}

TEST_F(LobbyControllerTest, TheSettingsButtonOpensTheSettingsAndClosingThemBringsTheLobbyBackWithTheStickOn)
{
    lobby->Show();
    RunSeconds(0.6f);
    Click(lobby->View()->btnSettings);
    EXPECT_FALSE(stick->isEnabled);
    EXPECT_FALSE(stick->touch) << "no first touch while the settings are open";
    ASSERT_NE(settings->View(), nullptr);
    EXPECT_TRUE(settings->View()->gameObject().activeSelf());
    RunSeconds(0.6f);
    EXPECT_FALSE(IsLobbyShown());

    Click(settings->View()->btnClose);
    RunSeconds(0.2f);
    EXPECT_FALSE(IsLobbyShown()) << "the lobby comes back a quarter second after the close";
    RunSeconds(0.1f);
    EXPECT_TRUE(IsLobbyShown());
    EXPECT_LT(lobby->View()->Alpha(), 1.0f) << "with its slide-in";
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(lobby->View()->Alpha(), 1.0f);
    EXPECT_TRUE(stick->isEnabled);
    stick->Touch();
    EXPECT_EQ(tutorialStarts, 1);
}

TEST_F(LobbyControllerTest, TheBarsRestAtTheEdgesAndSlideInFromBeyondThem)
{
    Brindle::LobbyView& lobbyView = *lobby->View();
    const float half = lobbyView.Widget()->height() / 2.0f;
    StepFrames(1); // the screen-size watcher's first report places the bars
    lobby->Show();
    StepFrames(1);
    EXPECT_GT(lobbyView.top->transform().localPosition().y, half - lobbyView.top->height() / 2.0f + 10.0f);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(lobbyView.top->transform().localPosition().y, half - lobbyView.top->height() / 2.0f + 10.0f);
    EXPECT_FLOAT_EQ(lobbyView.bottom->transform().localPosition().y, -half + lobbyView.bottom->height() / 2.0f - 20.0f);
    lobby->Hide();
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(lobbyView.bottom->transform().localPosition().y, -half - lobbyView.bottom->height() / 2.0f);
    EXPECT_FALSE(IsLobbyShown());
}

TEST_F(LobbyControllerTest, TheDragHintGoesBackAndForthBetweenItsTwoWayPoints)
{
    auto* hint = lobby->View()->GetComponentInChildren<Brindle::TutorialDragToMove>(true);
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->wayPoints.size(), 2u);
    lobby->Show();
    const float left = hint->wayPoints[0]->localPosition().x;
    const float right = hint->wayPoints[1]->localPosition().x;
    int turns = 0;
    int index = hint->Index();
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 400; ++frame) {
        StepFrames(1);
        const float x = hint->handPivot->localPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        if (hint->Index() != index) {
            ++turns;
            index = hint->Index();
        }
    }
    EXPECT_GE(turns, 4) << "it keeps going";
    EXPECT_LT(lowest, left + hint->arriveDistance + 1.0f);
    EXPECT_GT(highest, right - hint->arriveDistance - 1.0f);
}

TEST_F(LobbyControllerTest, TheTapHintTipsTheHandAndSpreadsItsWaveOverAndOver)
{
    auto* hint = lobby->View()->GetComponentInChildren<Brindle::TutorialTapToPlay>(true);
    ASSERT_NE(hint, nullptr);
    lobby->Show();
    float mostTurned = 0.0f;
    float widestWave = 0.0f;
    int restarts = 0;
    float lastWave = 0.0f;
    for (int frame = 0; frame < 100; ++frame) { // five seconds: several taps of 0.35 + 0.35 + 0.5 s
        StepFrames(1);
        mostTurned = std::max(mostTurned, hint->handPivot->localEulerAngles().z);
        const float wave = hint->handWave->transform().localScale().x;
        widestWave = std::max(widestWave, wave);
        if (wave < lastWave - 0.3f)
            ++restarts;
        lastWave = wave;
    }
    EXPECT_GT(mostTurned, 0.8f * hint->toRotation.z);
    EXPECT_GT(widestWave, 0.8f * hint->toScale.x);
    EXPECT_GE(restarts, 2);
}

} // namespace
