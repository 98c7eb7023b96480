// The console's game commands on a real headless game of level 0 over a real store: each
// command's effect, and a clear answer for every bad argument that leaves the game as it was.

#include "devtools/GameCommands.h"

#include "app/GameSession.h"
#include "assistants/AssistantSearch.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/areas/UnlockableArea.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::GameObject;
using Restart = DeveloperActions::Restart;

using TestSupport::GameSession;

UnlockableArea* Area(std::string_view aName) { return GameSession::Area(aName); }

// The commands act on a live session, while reload, newgame and stats reach callbacks that just
// record the request in restart and isStatsShown, so no test here restarts the game. Members are
// destroyed in reverse order of declaration, so the session is gone before the temporary directory
// that holds its database.
class GameCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        session.emplace("data-real", 1.0f / 60.0f, store / "game.sqlite");
        ASSERT_TRUE(session->IsReady());
        // A fatal assertion in SetUp makes googletest skip the test body, so no test runs without
        // the player that goto has to move.
        ASSERT_TRUE(session->RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 3.0f));
        session->RunFrames(10);
        DeveloperActions actions;
        actions.restart = [this](Restart aRestart) { restart = aRestart; };
        actions.showStats = [this](bool aIsShown) { isStatsShown = aIsShown; };
        actions.isStatsShown = [this] { return isStatsShown; };
        GameCommands::AddTo(console, std::move(actions));
    }
    // The time scale is global to the process. Without this reset the 4 set through the timescale
    // command would carry over into later tests.
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    /// Runs aLine and returns the console's last answer.
    std::string Run(const std::string& aLine)
    {
        // Only the last line is returned. A command that prints several, such as areas, needs
        // Output() for the earlier ones.
        console.Execute(aLine);
        return console.Output().back();
    }
    [[nodiscard]] static int Money() { return GameManager::Instance()->Money(); }

    TestSupport::TempDir store;
    std::optional<TestSupport::GameSession> session;
    DeveloperConsole console;
    Restart restart = Restart::None;
    bool isStatsShown = false;
};

TEST_F(GameCommandsTest, BadArgumentsAreAnsweredAndChangeNothing)
{
    const int money = Money();
    // Each answer is a fragment that must occur somewhere in the last line, so an entry may leave
    // out the part that varies, such as how many areas "Wheat" names. The twenty-digit amount is
    // too large for a 64-bit integer and must be refused as no number, not wrapped or cut to the
    // limit.
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"money give 5", "usage: money [add N | set N]"},
        {"money add", "usage: money [add N | set N]"},
        {"money add five", "money add needs a whole number, got \"five\""},
        {"money add 1.5", "money add needs a whole number, got \"1.5\""},
        {"money set -1", "money must stay between 0 and 1000000000; it would be -1"},
        {"money set 1000000001", "money must stay between 0 and 1000000000"},
        {"money add 99999999999999999999", "money add needs a whole number"},
        {"unlock", "usage: unlock NAME | unlock all"},
        {"unlock NoSuchArea", "no area \"NoSuchArea\" (areas lists them)"},
        {"unlock Wheat", "\"Wheat\" names "},
        {"areas a b", "usage: areas [FILTER]"},
        {"areas zzz", "no area matches \"zzz\""},
        {"goto", "usage: goto AREA"},
        {"goto Nowhere", "no area \"Nowhere\""},
        {"timescale fast", "timescale needs a number from 0 to 100, got \"fast\""},
        {"timescale 101", "timescale needs a number from 0 to 100"},
        {"timescale -1", "timescale needs a number from 0 to 100"},
        {"timescale nan", "timescale needs a number from 0 to 100"},
        {"save now", "save takes no arguments"},
        {"reload please", "reload takes no arguments"},
        {"newgame 2", "newgame takes no arguments"},
        {"stats maybe", "usage: stats [on|off]"},
    };
    for (const auto& entry : cases)
        EXPECT_NE(Run(entry.line).find(entry.answer), std::string::npos) << entry.line << " -> " << console.Output().back();
    // The state is compared once after the whole batch, so a failure here tells that some line
    // changed the game but not which one.
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Area("HenPenArea")->IsBought());
    EXPECT_EQ(restart, Restart::None);
    EXPECT_FALSE(isStatsShown);
}

TEST_F(GameCommandsTest, MoneyIsShownAddedAndSetAndTheAutosaveKeepsIt)
{
    EXPECT_EQ(Run("money"), "money: " + std::to_string(Money()));
    Run("money set 250");
    EXPECT_EQ(Money(), 250);
    // The balance is followed exactly: 250 + 50 = 300, then 300 - 100 = 200. A negative amount is
    // valid for add as long as the result stays in range.
    EXPECT_EQ(Run("money add 50"), "money: 300");
    EXPECT_EQ(Run("money add -100"), "money: 200");
    EXPECT_EQ(Run("save"), "saved");
    // Reading the stored value after save shows that the 200 reached the store and not just the
    // running game.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("money"), 200);
}

TEST_F(GameCommandsTest, UnlockBuysAnAreaAsAPaidDepositWouldAndAllBuysTheStage)
{
    UnlockableArea* henPen = Area("HenPenArea");
    ASSERT_NE(henPen, nullptr);
    ASSERT_TRUE(henPen->IsVisible());
    EXPECT_EQ(Run("unlock henpenarea"), "bought HenPenArea") << "names match without case";
    // The checks wait five frames, so the purchase and its unlock events need not take effect
    // inside the command itself.
    session->RunFrames(5);
    EXPECT_TRUE(henPen->IsBought());
    EXPECT_TRUE(Area("EggShopArea")->IsVisible()) << "its unlock events showed the next area";
    EXPECT_EQ(Run("unlock HenPenArea"), "HenPenArea is bought already");

    // rfind with position 0 can match at the very start only, which makes it a starts-with test.
    EXPECT_EQ(Run("unlock all").rfind("bought ", 0), 0u);
    session->RunFrames(5);
    Run("areas");
    const std::string total = console.Output().back();
    EXPECT_NE(total.find("areas bought"), std::string::npos);
    // The leading number is cut out and used for both places of the expected line, so the test
    // needs no fixed number of areas. "12 of 12 areas bought" gives 12 and matches, while "11 of
    // 12" would be compared with "11 of 11" and fail.
    const std::string count = total.substr(0, total.find(' '));
    EXPECT_EQ(total, count + " of " + count + " areas bought");
}

TEST_F(GameCommandsTest, AreasListsTheirStateAndGotoTakesThePlayerBesideOne)
{
    console.Execute("areas HenPen");
    // The size is asserted first because the lines below are read by index. The area's own line is
    // expected at index 1.
    ASSERT_GE(console.Output().size(), 3u);
    EXPECT_EQ(console.Output()[1].rfind("HenPenArea", 0), 0u);
    EXPECT_NE(console.Output()[1].find("open"), std::string::npos);

    UnlockableArea* egg = Area("EggShopArea");
    EXPECT_EQ(Run("goto EggShopArea"), "the player stands by EggShopArea");
    session->RunFrames(3);
    const Engine::Vector3 player = GameObject::Find("Stage/Player")->transform().position();
    const Engine::Vector3 area = egg->transform().position();
    EXPECT_NEAR(player.x, area.x, 0.5f);
    // The player is expected 3 units from the area along negative z, with half a unit of
    // tolerance. Height is left unchecked.
    EXPECT_NEAR(player.z, area.z - 3.0f, 0.5f);
}

TEST_F(GameCommandsTest, TimeScaleStatsAndRestartsReachTheGameAndItsHost)
{
    EXPECT_EQ(Run("timescale 4").rfind("time scale: 4", 0), 0u);
    EXPECT_EQ(Engine::Time::timeScale(), 4.0f);
    // The overlay starts hidden, so stats without an argument has to turn it on. The flag checked
    // next is set by the showStats callback alone.
    EXPECT_EQ(Run("stats"), "frame-time overlay on");
    EXPECT_TRUE(isStatsShown);
    EXPECT_EQ(Run("stats off"), "frame-time overlay off");
    EXPECT_FALSE(isStatsShown);
    // The callback merely stores the value, so the same session can go on to take newgame.
    Run("reload");
    EXPECT_EQ(restart, Restart::Reload);
    Run("newgame");
    EXPECT_EQ(restart, Restart::NewGame);
}

} // namespace
