/*
 * Plays the leaderboard from Show to the click on next, checking the stored place, the rows in
 * view and the player's moving row against each other. Places count up from 0 at the bottom while
 * ranks count down to 1 at the top, so with 1000 rows place p reads "#" plus 1000 - p. Show stores
 * the new place at once, but the climb takes seconds, so the store is read right after Show and
 * the final labels only after kClimbSeconds. The store starts empty, which makes 24 the first
 * place.
 */
#include "shell/screens/leadboard/LeadboardController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/screens/leadboard/LeadboardTestWorld.h"

#include <set>

namespace {

using LeadboardTest::LeadboardWorld;
using Brindle::LeadboardController;

/// Show, the delay, the row growing, the climb and the row shrinking back, with a margin.
constexpr float kClimbSeconds = 0.25f + 0.5f + 3.0f + 0.5f;

class LeadboardControllerTest : public LeadboardWorld {};

TEST_F(LeadboardControllerTest, TheMenuMakesAThousandRivalsWithNamesAndFlags)
{
    ASSERT_NE(board, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(board->gameObject().activeSelf());
    const auto& rows = leadboard->Rows();
    ASSERT_EQ(rows.size(), 1000u);
    std::set<std::string> flags;
    std::set<std::string> names;
    for (size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index].place, static_cast<int>(index));
        EXPECT_FALSE(rows[index].name.empty());
        flags.insert(rows[index].flag);
        names.insert(rows[index].name);
    }
    EXPECT_EQ(flags.size(), board->availableFlags.size()) << "every flag appears among a thousand rows";
    EXPECT_GT(names.size(), 300u);
}

TEST_F(LeadboardControllerTest, TheDefaultPlaceClimbsByTheRangeAndStoresIt)
{
    // A fixed seed makes the draw repeatable; the checks still hold for any range from 5 to 10.
    Engine::Random::InitState(7);
    leadboard->SetRange(5, 10);
    const int range = leadboard->PlaceRange();
    ASSERT_GE(range, 5);
    ASSERT_LE(range, 10);
    bool isNextCalled = false;
    leadboard->OnNext([&] { isNextCalled = true; });
    leadboard->Show();
    EXPECT_TRUE(board->gameObject().activeSelf());
    // No frame has run yet: the store already has the new place while the row has still to move.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("leadboardPlace"), 24 + range);
    EXPECT_EQ(leadboard->LastFromPlace(), 24);

    RunSeconds(0.3f);
    ASSERT_NE(list->currentRow, nullptr);
    EXPECT_TRUE(list->currentRow->IsUsed());
    EXPECT_EQ(list->currentRow->lblName->text(), "YOU");
    EXPECT_EQ(list->currentRow->lblPlace->text(), "#976") << "the default place 24 is rank 976";
    EXPECT_EQ(list->currentRow->sprFlag->spriteName(), board->GetLocationFlag());

    RunSeconds(kClimbSeconds);
    EXPECT_FALSE(list->IsScrollTo());
    EXPECT_FALSE(list->currentRow->IsUsed());
    // With a range of 5 the player lands on place 29, which reads "#971", and the rival one place
    // above reads "#970".
    EXPECT_EQ(list->currentRow->lblPlace->text(), "#" + std::to_string(1000 - 24 - range));
    Brindle::LeadboardRow* own = list->RowShowing(24 + range);
    ASSERT_NE(own, nullptr) << "the player's new place is in view";
    EXPECT_EQ(own->lblName->text(), "YOU");
    EXPECT_FLOAT_EQ(own->Alpha(), 1.0f);
    EXPECT_EQ(PlaceTextOf(24 + range + 1), "#" + std::to_string(1000 - 25 - range));
    ASSERT_NE(board->btnNext.Get(), nullptr);
    EXPECT_TRUE(board->btnNext->gameObject().activeSelf()) << "the next button shows when the climb ends";

    // The click is answered late: the callback has not run straight after it, but has 0.3 s later,
    // with the handlers gone by then.
    board->btnNext->EventClick();
    EXPECT_FALSE(isNextCalled);
    RunSeconds(0.3f);
    EXPECT_TRUE(isNextCalled);
    EXPECT_FALSE(board->IsHasHandlers());
    RunSeconds(0.5f);
    EXPECT_FALSE(board->btnNext->gameObject().activeSelf());
}

TEST_F(LeadboardControllerTest, TheRangeIsDrawnOnceSoEveryShowClimbsTheSame)
{
    leadboard->SetRange(5, 10);
    const int range = leadboard->PlaceRange();
    leadboard->Show();
    RunSeconds(kClimbSeconds);
    leadboard->Hide();
    leadboard->Show();
    // The second Show starts where the first one ended and adds the same range, as SetRange is not
    // called in between.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("leadboardPlace"), 24 + 2 * range);
    EXPECT_EQ(leadboard->LastFromPlace(), 24 + range);
}

TEST_F(LeadboardControllerTest, APlaceNearTheTopDropsBackBeforeTheClimb)
{
    for (const int stored : {990, 995, 999}) {
        Engine::PlayerPrefs::SetInt("leadboardPlace", stored);
        // Equal bounds fix the range at 3, so only the size of the drop is left to chance.
        leadboard->SetRange(3, 3);
        leadboard->Show();
        const int from = leadboard->LastFromPlace();
        // From 990 the climb starts somewhere in 790 to 890, and the stored place is that start
        // plus 3, not 993.
        EXPECT_GE(from, stored - 200) << stored;
        EXPECT_LE(from, stored - 100) << stored;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("leadboardPlace"), from + 3) << stored;
        RunSeconds(kClimbSeconds);
        leadboard->Hide();
    }
}

TEST_F(LeadboardControllerTest, AClimbPastTheTopEndsAtTheFirstRank)
{
    Engine::PlayerPrefs::SetInt("leadboardPlace", 950);
    leadboard->SetRange(80, 80);
    leadboard->Show();
    // 950 + 80 would be 1030, past the last index, so the place is held at 999. A start at 950
    // does not drop back first.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("leadboardPlace"), 999);
    RunSeconds(kClimbSeconds);
    EXPECT_EQ(list->currentRow->lblPlace->text(), "#1");
}

} // namespace
