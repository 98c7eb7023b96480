// The leaderboard opened from the Menu over the real game. With HARVESTLINE_SCREENSHOT_DIR
// set, the climb is drawn offscreen and written there as leaderboard.png (docs/screenshots.sh).
#include "tests/app/GameSession.h"

#include "platform/scene/SceneManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/window/Window.h"
#include "platform/window/WindowedLoop.h"
#include "shell/screens/leadboard/LeadboardController.h"
#include "shell/screens/leadboard/LeadboardList.h"
#include "shell/screens/leadboard/LeadboardRow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Plays one leaderboard climb through a single game session at 60 steps a second. The test waits
// for the level, takes the board's controller from the menu, stores a starting place and shows the
// board, then checks the list once during the climb and once after it. Drawn or not, the same 150
// frames run before the first check.
constexpr float Step = 1.0f / 60.0f;

TEST(LeadboardGameTest, TheMenuOpensTheBoardOverTheGameAndThePlayerClimbsToTheStoredPlace)
{
    TestSupport::GameSession session{"data-real", Step};
    ASSERT_TRUE(session.IsReady());
    session.StepFrame();
    ASSERT_TRUE(session.RunUntil([&] { return session.World().Service<Engine::SceneManager>().GetSceneByName("Level0") != nullptr; },
                                 5.0f));
    auto* menu = Kiln::Core::KilnEngine::Get<Brindle::Menu>();
    ASSERT_NE(menu, nullptr);
    auto* board = menu->GetController<Brindle::LeadboardController>();
    ASSERT_NE(board, nullptr) << "the Menu made the leaderboard's controller";
    ASSERT_NE(board->View(), nullptr);
    Brindle::LeadboardList* list = board->View()->list;
    ASSERT_NE(list, nullptr);

    // Stored before Show, since the climb starts from this place and the target below is counted
    // from it.
    Engine::PlayerPrefs::SetInt("leadboardPlace", 24);
    board->SetRange(5, 10).Show();
    const int target = 24 + board->PlaceRange();
    // No frame has run since Show, so the new place is stored at once and not when the climb ends.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("leadboardPlace"), target);

    // Two seconds in, the climb is under way: the player's row is up, with its up arrow.
    const char* shots = std::getenv("HARVESTLINE_SCREENSHOT_DIR");
    // An unset variable and an empty one both take the plain branch.
    if (shots != nullptr && *shots != '\0') {
        Engine::WindowOptions options;
        options.width = 540;
        options.height = 1170;
        const std::filesystem::path file = std::filesystem::path(shots) / "leaderboard.png";
        ASSERT_EQ(Engine::RunOffscreenFrames(session.World(), 150, file, options), 0) << file;
    } else {
        session.RunFrames(150);
    }
    EXPECT_TRUE(list->IsScrollTo());
    ASSERT_NE(list->currentRow, nullptr);
    EXPECT_TRUE(list->currentRow->IsUsed());
    EXPECT_TRUE(list->currentRow->sprUp->gameObject().activeSelf());

    // With the 150 frames above (2.5 s), the climb has 5.5 s in all to finish.
    session.RunSeconds(3.0f);
    EXPECT_FALSE(list->IsScrollTo());
    // The label counts down from 1000 as the stored place grows: a range of 7 gives target 31 and
    // "#969".
    EXPECT_EQ(list->currentRow->lblPlace->text(), "#" + std::to_string(1000 - target));
    ASSERT_NE(list->RowShowing(target), nullptr);
    EXPECT_EQ(list->RowShowing(target)->lblName->text(), "YOU");
    EXPECT_TRUE(board->View()->btnNext->gameObject().activeSelf());
}

} // namespace
