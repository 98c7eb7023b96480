// The game-over screen: skip moves the save box on to the next level, restart reloads
// the level and leaves it alone.

#include "MenuScreensTestWorld.h"

#include "platform/ui/UILabel.h"
#include "shell/save/SaveBoxLoader.h"

namespace {

using GameOverControllerTest = MenuScreensTest::MenuScreensWorld;

TEST_F(GameOverControllerTest, SkipMovesTheSaveBoxOnOnceAndRestartLeavesItAlone)
{
    gameOver->Show();
    ASSERT_NE(gameOver->View(), nullptr);
    EXPECT_EQ(gameOver->View()->lblLevel->text(), "level 1");
    RunSeconds(0.6f);
    Click(gameOver->View()->btnRestart);
    RunSeconds(0.6f);
    EXPECT_EQ(Brindle::SaveBoxLoader::Load().levelIndex, 0);
    EXPECT_TRUE(transition->View()->gameObject().activeSelf()) << "the curtain comes down for the reload";

    gameOver->Show();
    RunSeconds(0.6f);
    Click(gameOver->View()->btnSkip);
    Click(gameOver->View()->btnSkip);
    const Brindle::SaveBox saved = Brindle::SaveBoxLoader::Load();
    EXPECT_EQ(saved.levelIndex, 1) << "one skip, however many presses";
    EXPECT_EQ(saved.displayLevelIndex, 2);
}

} // namespace
