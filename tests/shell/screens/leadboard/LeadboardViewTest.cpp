/*
 * Checks which flag the board picks for a language and how the popup fades. The flag is looked up
 * in availableFlags, with the English one as fallback, then the first in the list, then an empty
 * string. Show and Hide switch the handlers at once while the alphas change over the following
 * frames, so the handlers are checked before RunSeconds and the alphas after it.
 */
#include "shell/screens/leadboard/LeadboardView.h"

#include "shell/screens/leadboard/LeadboardTestWorld.h"

namespace {

using Brindle::LanguageFlag;
using Brindle::LeadboardFlag;
using Engine::SystemLanguage;
using LeadboardTest::LeadboardWorld;

class LeadboardViewTest : public LeadboardWorld {};

TEST_F(LeadboardViewTest, TheLocationFlagFollowsTheSystemLanguage)
{
    struct Case {
        SystemLanguage language;
        const char* flag;
    };
    // The three Chinese values share one flag, and Dutch, which has none of its own, falls back to
    // the English one.
    const Case cases[] = {{SystemLanguage::Russian, "flag_ru"},        {SystemLanguage::German, "flag_de"},
                          {SystemLanguage::Chinese, "flag_cn"},        {SystemLanguage::ChineseTraditional, "flag_cn"},
                          {SystemLanguage::ChineseSimplified, "flag_cn"}, {SystemLanguage::Dutch, "flag_en"},
                          {SystemLanguage::English, "flag_en"}};
    for (const Case& entry : cases)
        EXPECT_EQ(board->GetLocationFlag(entry.language), entry.flag) << static_cast<int>(entry.language);
}

TEST_F(LeadboardViewTest, WithoutAnEnglishFlagAnUnknownLanguageGetsTheFirstOne)
{
    // Replaces the flags from the template with two that leave out English, so the last fallbacks
    // are reached.
    board->availableFlags = {LeadboardFlag{LanguageFlag::French, "flag_fr", {}}, LeadboardFlag{LanguageFlag::Korean, "flag_kr", {}}};
    EXPECT_EQ(board->GetLocationFlag(SystemLanguage::Dutch), "flag_fr");
    EXPECT_EQ(board->GetLocationFlag(SystemLanguage::Korean), "flag_kr");
    board->availableFlags.clear();
    EXPECT_EQ(board->GetLocationFlag(SystemLanguage::Korean), "");
    EXPECT_EQ(board->GetRandomFlag(), "");
}

TEST_F(LeadboardViewTest, ShowAndHideFadeThePopupAndListenOnlyWhileShown)
{
    board->Show();
    EXPECT_TRUE(board->IsHasHandlers());
    EXPECT_FALSE(board->btnNext->gameObject().activeSelf());
    RunSeconds(0.6f);
    // The backdrop stops at three quarters while the popup becomes fully opaque.
    EXPECT_NEAR(board->fade->alpha(), 0.75f, 1e-3f);
    EXPECT_NEAR(board->popup->alpha(), 1.0f, 1e-3f);
    board->Hide();
    EXPECT_FALSE(board->IsHasHandlers());
    RunSeconds(0.6f);
    EXPECT_NEAR(board->popup->alpha(), 0.0f, 1e-3f);
    EXPECT_NEAR(board->fade->alpha(), 0.0f, 1e-3f);
    EXPECT_TRUE(board->gameObject().activeSelf()) << "the hidden board stays active, transparent";
}

} // namespace
