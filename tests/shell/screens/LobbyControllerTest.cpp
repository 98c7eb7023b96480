// The lobby: its first touch starts play once, its settings button goes to the settings
// and back, and its bars slide in from beyond the screen's edges.

#include "MenuScreensTestWorld.h"

#include "platform/ui/UIWidget.h"
#include "shell/screens/settings/SettingsView.h"

namespace {

// Counts tutorial starts through a hook registered under the fixture's own address, so each test
// can tell one start from two. The same address is the key by which the hook is taken out again.
class LobbyControllerTest : public MenuScreensTest::MenuScreensWorld {
protected:
    LobbyControllerTest()
    {
        Brindle::TutorialHook::Register(this, [this] { ++tutorialStarts; });
    }
    // The registered lambda holds this, so it must leave the hook before the fixture dies; a later
    // tutorial start would otherwise write to a dead counter.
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
    // The checks at 0.2 s and 0.3 s after the click bracket the quarter-second wait from both
    // sides.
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
    // Positions are measured from the view's centre, so the top edge is at +half and the bottom
    // edge at -half.
    const float half = lobbyView.Widget()->height() / 2.0f;
    StepFrames(1); // the screen-size watcher's first report places the bars
    lobby->Show();
    StepFrames(1);
    EXPECT_GT(lobbyView.top->transform().localPosition().y, half - lobbyView.top->height() / 2.0f + 10.0f);
    RunSeconds(0.6f);
    // Flush with the edge, a bar's centre would be half its height inside it. The top bar rests 10
    // units further out and the bottom bar 20: with half = 960 and bars 200 high, at 870 and -880.
    EXPECT_FLOAT_EQ(lobbyView.top->transform().localPosition().y, half - lobbyView.top->height() / 2.0f + 10.0f);
    EXPECT_FLOAT_EQ(lobbyView.bottom->transform().localPosition().y, -half + lobbyView.bottom->height() / 2.0f - 20.0f);
    lobby->Hide();
    RunSeconds(0.6f);
    // Once hidden, the bottom bar has its upper side exactly on the screen's lower edge; in the
    // same example its centre is at -1060.
    EXPECT_FLOAT_EQ(lobbyView.bottom->transform().localPosition().y, -half - lobbyView.bottom->height() / 2.0f);
    EXPECT_FALSE(IsLobbyShown());
}

} // namespace
