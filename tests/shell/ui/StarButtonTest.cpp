/*
 * Checks a star that is selected by a flag and popped in or out by an animation. SetActivity
 * changes IsSelected at once, while alpha and scale follow over AnimationDuration, and the star's
 * object is switched off only after the pop-out. The tests therefore look right after the call,
 * partway through and after the full duration.
 */
#include "ShellUiTestWorld.h"

#include "platform/ui/UISprite.h"
#include "shell/ui/StarButton.h"
#include "shell/ui/UIButtonTrigger.h"

#include <vector>

using namespace Engine;
using namespace ShellUiTest;
using namespace Brindle;

namespace {

class StarButtonTest : public ShellUiWorld {
protected:
    StarButtonTest()
    {
        GameObject& object = AddWidget("Star3", {0, 0}, {100, 100}).gameObject();
        object.AddComponent<UIButtonTrigger>();
        background = &AddWidget<UISprite>("Background", {}, {100, 100}, &object.transform());
        star = &AddWidget<UISprite>("Star", {}, {100, 100}, &object.transform());
        // The star starts hidden but at full scale, which lets a test tell an untouched star from
        // one that was animated.
        star->gameObject().SetActive(false);
        button = &object.AddComponent<StarButton>();
        button->sprBackground = Handle<UISprite>(background);
        button->sprStar = Handle<UISprite>(star);
        button->SetIndex(3);
    }

    StarButton* button = nullptr;
    UISprite* background = nullptr;
    UISprite* star = nullptr;
};

TEST_F(StarButtonTest, AClickRaisesTheStarsIndex)
{
    std::vector<int> clicks;
    button->EventClick.Add([&](int aIndex) { clicks.push_back(aIndex); });
    script.Tap(0, Pixel({0, 0}));
    world.RunFrames(3, kFrame);
    EXPECT_EQ(clicks, std::vector<int>{3});
}

TEST_F(StarButtonTest, SelectingPopsTheStarInOnce)
{
    button->SetActivity(true);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(star->gameObject().activeSelf());
    // The object is already active, but the pop-in starts from nothing: alpha 0 and scale 0.
    EXPECT_FLOAT_EQ(star->alpha(), 0.0f);
    EXPECT_EQ(star->transform().localScale(), Vector3::zero());
    RunSeconds(0.1f);
    const float scaleMidway = star->transform().localScale().x;

    button->SetActivity(true);
    // No frame runs between the two reads, so a restart would show as a scale back at zero.
    EXPECT_FLOAT_EQ(star->transform().localScale().x, scaleMidway) << "a second select restarts nothing";
    RunSeconds(StarButton::AnimationDuration);
    EXPECT_FLOAT_EQ(star->alpha(), 1.0f);
    EXPECT_EQ(star->transform().localScale(), Vector3::one());
}

TEST_F(StarButtonTest, DeselectingPopsTheStarOutAndDeactivatesItsSprite)
{
    button->SetActivity(true);
    RunSeconds(StarButton::AnimationDuration);
    button->SetActivity(false);
    EXPECT_FALSE(button->IsSelected());
    EXPECT_TRUE(star->gameObject().activeSelf()) << "still shrinking";
    // The extra frame leaves time for the object to be switched off once the pop-out has ended.
    RunSeconds(StarButton::AnimationDuration + kFrame);
    EXPECT_FALSE(star->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(star->alpha(), 0.0f);
}

TEST_F(StarButtonTest, DeselectingAnUnselectedStarPlaysNothing)
{
    button->SetActivity(false);
    EXPECT_FALSE(star->gameObject().activeSelf());
    // A pop-out would have shrunk the star, so a scale of one shows that none was played.
    EXPECT_EQ(star->transform().localScale(), Vector3::one());
}

TEST_F(StarButtonTest, SelectingAgainDuringThePopOutKeepsTheStar)
{
    button->SetActivity(true);
    RunSeconds(StarButton::AnimationDuration);
    button->SetActivity(false);
    RunSeconds(0.1f);
    button->SetActivity(true);
    // Runs past the moment when the interrupted pop-out would have ended. Had it been left
    // running, it would switch the star off here although it is selected.
    RunSeconds(StarButton::AnimationDuration + kFrame);
    EXPECT_TRUE(star->gameObject().activeSelf());
    EXPECT_EQ(star->transform().localScale(), Vector3::one());
}

} // namespace
