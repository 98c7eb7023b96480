/*
 * Checks the widgets shown at an unlockable area: the action bar, the area widget with its fill
 * ring, and the item badge. The fixture registers their types, builds each widget from its UI
 * template and advances the world in fixed frames, so animation time is counted in whole steps.
 * The tests share one concern: an animation that is interrupted, by hiding, leaving or restarting,
 * must neither call back late nor leave a wrong scale or fill behind.
 */
#include "gameplay/items/ItemTypes.h"
#include "gameplay/items/UI_ContainerItemType.h"
#include "progression/widgets/UI_ActionBar.h"
#include "progression/widgets/UI_UnlockableAreaNGUI.h"
#include "progression/widgets/UnlockableAreaTest.h"
#include "progression/widgets/WidgetTypes.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIOpacityGroup.h"
#include "platform/ui/UISprite.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr float Frame = 0.05f;

class AreaWidgetsTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgressionWidgetTypes(TypeRegistry::Instance());
        RegisterGameplayItemTypes(TypeRegistry::Instance()); // the item-type badge
        world.Service<EngineServices>();
    }

    template <typename T>
    T& Spawn(const char* aTemplate)
    {
        // The loaded template only serves as the source; the test works on an instantiated copy,
        // so its changes stay off the template.
        GameObject* original = Resources::LoadTemplate(aTemplate);
        EXPECT_NE(original, nullptr) << aTemplate;
        GameObject& copy = Instantiate(*original);
        return *copy.GetComponent<T>();
    }

    // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just below a
    // whole number does not lose a frame: 0.3 seconds gives 6 frames and 0.55 gives 11.
    void Run(float aSeconds) { world.RunFrames(static_cast<int>(aSeconds / Frame + 0.5f), Frame); }

    World world;
};

} // namespace

TEST_F(AreaWidgetsTest, ActionBarFillTimesOneExchangeAndHidingDropsItWithoutCallingBack)
{
    auto& bar = Spawn<UI_ActionBar>("UI/ActionBar/ActionBar");
    world.Step(Frame); // Start hides the bar
    Run(0.3f);
    EXPECT_FALSE(bar.gameObject().activeSelf()) << "hidden before the first frame, and it stays so";

    int completions = 0;
    bar.Fill(1.0f, [&] { ++completions; });
    Run(0.5f);
    EXPECT_NEAR(bar.FillAmount(), 0.5f, 0.06f) << "the fill runs on an invisible bar: it is the timer";
    // Together with the 0.5 seconds above this makes 21 frames or 1.05 seconds, one frame past the
    // fill's end, when the callback has run once and the amount is back at zero.
    Run(0.55f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);

    bar.Fill(1.0f, [&] { ++completions; });
    Run(0.5f);
    // Hiding comes halfway through the fill, and the following second is longer than what was left
    // of it, so a fill that was still alive would raise the count to 2.
    bar.Hide();
    Run(1.0f);
    EXPECT_EQ(completions, 1) << "a hidden fill never completes";
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
}

TEST_F(AreaWidgetsTest, AreaWidgetShowsAnEmptyRingWhenUnlockedAndLeavingDuringAFillStartsNoDeposit)
{
    auto& widget = Spawn<UI_UnlockableAreaNGUI>("UI/AreaWidget/AreaWidget");
    GameObject* ring = widget.transform().Find("Content/Unlocked/Ring") ? &widget.transform().Find("Content/Unlocked/Ring")->gameObject() : nullptr;
    GameObject* locked = &widget.transform().Find("Content/Locked")->gameObject();
    ASSERT_NE(ring, nullptr);

    widget.Unlock().UpdateLabel(1250);
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_FLOAT_EQ(widget.FillAmount(), 0.0f);
    EXPECT_EQ(widget.transform().Find("Content/Unlocked/Price")->gameObject().GetComponent<UILabel>()->text(), "1250");

    int deposits = 0;
    widget.Fill([&] { ++deposits; }, 2.0f);
    Run(1.0f);
    widget.HideFillBar();
    // The dropped fill had one second left; waiting two shows that its deposit is cancelled and
    // not merely delayed.
    Run(2.0f);
    EXPECT_EQ(deposits, 0);
    EXPECT_FALSE(ring->activeSelf());

    // The ring was hidden by HideFillBar, so it is shown again before the next fill. The count
    // ends at 1, which belongs to this fill alone.
    widget.ShowFillBar().Fill([&] { ++deposits; }, 2.0f);
    Run(2.1f);
    EXPECT_EQ(deposits, 1);
    EXPECT_FLOAT_EQ(widget.FillAmount(), 0.0f) << "the ring empties when the fill completes";

    widget.Lock();
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(AreaWidgetsTest, QuickEnterAndExitReturnTheScaleToOneFromWhereverItWas)
{
    auto& widget = Spawn<UI_UnlockableAreaNGUI>("UI/AreaWidget/AreaWidget");
    Transform& content = *widget.transform().Find("Content");
    widget.PlayEnterAnimation();
    // Two frames in, the scale is above 1, so the exit animation starts from a value that is not
    // its usual one and still has to finish at exactly 1.
    Run(0.1f);
    const float midPop = content.localScale().x;
    EXPECT_GT(midPop, 1.0f);
    widget.PlayExitAnimation();
    Run(0.6f);
    EXPECT_FLOAT_EQ(content.localScale().x, 1.0f);
}

TEST_F(AreaWidgetsTest, BadgeShownTwiceRestartsItsPopAndHidingStopsIt)
{
    auto& badge = Spawn<UI_ContainerItemType>("UI/ContainerItemType/ContainerItemType");
    Transform& container = *badge.transform().Find("Badge");
    badge.Hide();
    EXPECT_FALSE(container.gameObject().activeSelf());

    badge.Show();
    Run(0.3f);
    badge.Show();
    EXPECT_TRUE(container.gameObject().activeSelf());
    // Counted from the first Show a full second has passed, but only 0.7 seconds from the second
    // one, within which the restarted pop has to finish.
    Run(0.7f);
    EXPECT_FLOAT_EQ(container.localScale().x, 1.0f) << "the restarted pop ends at 1";

    badge.Show();
    Run(0.1f);
    badge.Hide();
    // The scale is read after hiding and not compared with a fixed number, because the check is
    // only that it no longer moves.
    const float frozen = container.localScale().x;
    Run(0.5f);
    EXPECT_FLOAT_EQ(container.localScale().x, frozen) << "a hidden badge's pop is gone";
}
