// The rate-us pop-up opened from the settings: the request for a star, the maybe-later
// button's reveal, a rating's smile and the way back to the settings.

#include "MenuScreensTestWorld.h"

#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/window/UrlOpener.h"
#include "shell/screens/popup/PopupNotifyView.h"
#include "shell/ui/StarButton.h"

namespace {

class RateUsControllerTest : public MenuScreensTest::MenuScreensWorld {
protected:
    [[nodiscard]] Brindle::SettingsView& View() const { return *settings->View(); }
    [[nodiscard]] Brindle::RateUsView& Rate() const { return *rateUs->View(); }
};

TEST_F(RateUsControllerTest, RateWithoutAStarAsksForOneAndTheMaybeLaterButtonStillComesAfterTwoAndAHalfSeconds)
{
    settings->Show();
    Click(View().btnRateUs);
    EXPECT_TRUE(Rate().gameObject().activeSelf());
    EXPECT_FALSE(Rate().btnMaybeLater.Get()->gameObject().activeSelf());
    Click(Rate().btnRate);
    EXPECT_TRUE(popup->View()->IsAnimate());
    EXPECT_EQ(popup->View()->description->text(), "Tap on a star to rate us :)");
    // The wait counts from the opening and is checked on both sides, at 2.4 s and 2.6 s; the click
    // on Rate without a star must not restart it.
    RunSeconds(2.4f);
    EXPECT_FALSE(Rate().btnMaybeLater.Get()->gameObject().activeSelf());
    RunSeconds(0.2f);
    ASSERT_TRUE(Rate().btnMaybeLater.Get()->gameObject().activeSelf());

    Click(Rate().btnMaybeLater);
    RunSeconds(0.2f);
    // Handlers are the sign of an open settings panel here: they are missing during the
    // quarter-second wait and present at 0.3 s.
    EXPECT_FALSE(View().IsHasHandlers());
    RunSeconds(0.1f);
    EXPECT_TRUE(View().IsHasHandlers()) << "the settings open again a quarter second later";
    RunSeconds(0.6f);
    EXPECT_FALSE(Rate().gameObject().activeSelf());
}

TEST_F(RateUsControllerTest, ThreeStarsRaiseTheirSmileCloseThePopupAndOpenTheProjectPage)
{
    settings->Show();
    Click(View().btnRateUs);
    // Stars are indexed from 0 and a click selects all up to the clicked one, so index 4 gives 5
    // stars and index 2 gives 3.
    Rate().Star(4)->GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    EXPECT_EQ(Rate().SelectedCount(), 5);
    Rate().Star(2)->GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    EXPECT_EQ(Rate().SelectedCount(), 3) << "the third star after the fifth drops four and five";
    RunSeconds(0.3f);
    EXPECT_FALSE(Rate().Star(3)->sprStar.Get()->gameObject().activeSelf()) << "faded out";

    Click(Rate().btnRate);
    EXPECT_FALSE(popup->View()->IsAnimate()) << "a rating, not the request for one";
    EXPECT_TRUE(Rate().sprSmile->gameObject().activeSelf());
    EXPECT_EQ(Rate().sprSmile->spriteName(), "smile_3_icon");
    RunSeconds(1.0f);
    EXPECT_GT(Rate().sprSmile->transform().localPosition().y, 90.0f) << "the smile rises";
    RunSeconds(0.3f);
    EXPECT_EQ(Engine::UrlOpener::LastRefused(), "https://harvestline.org") << "a test run opens no browser";
    EXPECT_FALSE(View().IsHasHandlers());
    RunSeconds(0.3f);
    EXPECT_TRUE(View().gameObject().activeSelf()) << "the settings again";
    RunSeconds(0.6f);
    EXPECT_FALSE(Rate().gameObject().activeSelf());
    // The runs since the opening add up to 0.3 + 1.0 + 0.3 + 0.3 + 0.6 = 2.5 s, when the button's
    // reveal would be due, so its absence shows the cancel.
    EXPECT_FALSE(Rate().btnMaybeLater.Get()->gameObject().activeSelf()) << "the pending reveal was cancelled";
}

TEST_F(RateUsControllerTest, ARatingWithoutItsSmileStillClosesThePopup)
{
    // With the list cut to five entries, a five-star rating finds no smile; the pop-up must then
    // close without one instead of waiting for it.
    Rate().ratingSmiles.resize(5);
    // Opened directly, not through the settings, so an empty callback takes the place of the way
    // back.
    rateUs->OnNext([] {}).Show();
    Rate().Star(4)->GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    Click(Rate().btnRate);
    EXPECT_FALSE(Rate().sprSmile->gameObject().activeSelf());
    RunSeconds(2.5f);
    EXPECT_FALSE(Rate().gameObject().activeSelf());
}

} // namespace
