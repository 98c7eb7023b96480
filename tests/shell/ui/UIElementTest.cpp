#include "ShellUiTestWorld.h"

#include "platform/log/LogConsole.h"
#include "shell/ui/UIElement.h"

using namespace Engine;
using namespace ShellUiTest;
using Brindle::UIElement;

namespace {

class UIElementTest : public ShellUiWorld {
protected:
    UIElement& AddElement(const std::string& aName, Vector2 aSize = {100, 100})
    {
        return AddWidget(aName, {}, aSize).gameObject().AddComponent<UIElement>();
    }
};

TEST_F(UIElementTest, FindsItsWidgetEvenBeforeItsObjectWoke)
{
    GameObject& object = GameObject::Create("Sleeping", root->transform());
    object.SetActive(false);
    UIWidget& widget = object.AddComponent<UIWidget>();
    UIElement& element = object.AddComponent<UIElement>();
    EXPECT_EQ(element.Widget(), &widget);
    element.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(widget.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(element.Alpha(), 0.25f);
}

TEST_F(UIElementTest, ActiveSwitchesTheObjectButIgnoresOtherSwitches)
{
    UIElement& element = AddElement("View");
    element.SetActive(false);
    EXPECT_FALSE(element.gameObject().activeSelf());
    EXPECT_FALSE(element.Active());

    element.gameObject().SetActive(true);
    EXPECT_FALSE(element.Active()) << "only SetActive writes the flag";
}

TEST_F(UIElementTest, AViewAnchoredWithTheControllersOffsetsReachesTenUnitsBeyondTheRoot)
{
    UIElement& element = AddElement("View");
    element.SetAnchor(&root->gameObject(), -10, 10, 10, -10);
    EXPECT_FLOAT_EQ(element.Widget()->width(), root->width() + 20.0f);
    EXPECT_FLOAT_EQ(element.Widget()->height(), root->height() + 20.0f);

    Screen::SetResolution(1080, 2340);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(element.Widget()->width(), 828.0f + 20.0f) << "the anchors follow the root";
}

TEST_F(UIElementTest, AnchorOffsetsAreRoundedToWholeUnitsHalvesToEven)
{
    struct Case {
        float offset;
        float expected;
    };
    const Case cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {-3.5f, -4.0f}, {1.4f, 1.0f}, {1.6f, 2.0f}, {-0.4f, 0.0f}};
    UIElement& element = AddElement("View");
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(UIElement::RoundToEven(test.offset), test.expected) << test.offset;
        element.SetAnchor(&root->gameObject(), test.offset, 0, 0, 0);
        EXPECT_FLOAT_EQ(element.Widget()->anchor(UIEdge::Left).absolute, test.expected) << test.offset;
    }
}

TEST_F(UIElementTest, TheRelativeAnchorKeepsTheWidgetsSizeAroundThePosition)
{
    UIElement& element = AddElement("Badge", {60, 40});
    // Centred on the root's top-right corner, 20.5 units in from the right edge.
    element.SetAnchor(&root->gameObject(), {-20.5f, 0.0f}, 1, 1, 1, 1);
    UIWidget& widget = *element.Widget();
    EXPECT_FLOAT_EQ(widget.anchor(UIEdge::Left).relative, 1.0f);
    EXPECT_FLOAT_EQ(widget.anchor(UIEdge::Left).absolute, -50.0f) << "-50.5 rounds to even";
    EXPECT_FLOAT_EQ(widget.anchor(UIEdge::Right).absolute, 10.0f) << "9.5 rounds to even";
    EXPECT_FLOAT_EQ(widget.anchor(UIEdge::Bottom).absolute, -20.0f);
    EXPECT_FLOAT_EQ(widget.anchor(UIEdge::Top).absolute, 20.0f);
    EXPECT_FLOAT_EQ(widget.width(), 60.0f);
    EXPECT_FLOAT_EQ(widget.height(), 40.0f);
}

TEST_F(UIElementTest, AnchoringToAnObjectWithoutAWidgetLogsAndChangesNothing)
{
    UIElement& element = AddElement("View");
    GameObject& bare = GameObject::Create("Bare", root->transform());
    ScopedLogCapture log;
    element.SetAnchor(&bare, {}, 0, 1, 1, 0);
    EXPECT_FALSE(element.Widget()->IsAnchored());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "View"));
}

} // namespace
