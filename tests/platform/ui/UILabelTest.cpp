/*
 * Checks how a label breaks its text into lines and how each overflow mode treats text too big for
 * its box. The fixture builds a label in the shared UI world, and the tests read back its lines,
 * printed size, font size or own size. The expected numbers rest on the fixed text metric, so the
 * test that plugs in another one takes it out again before it ends.
 */
#include "UiTestWorld.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UITextMetrics.h"

#include <string_view>

using namespace Engine;
using namespace UiTest;

namespace {

class UILabelTest : public UiWorld {
protected:
    UILabel& Label(std::string_view aText, Vector2 aSize, UITextOverflow aOverflow, int aFontSize = 10)
    {
        UILabel& label = Add<UILabel>("Label", {0, 0}, aSize);
        label.SetFontSize(aFontSize);
        label.SetOverflow(aOverflow);
        label.SetText(aText);
        return label;
    }
    // A line is a begin and a length into the label's text, so each is copied out to a string that
    // outlives the label.
    static std::vector<std::string> Lines(UILabel& aLabel)
    {
        std::vector<std::string> result;
        for (const UITextLine& line : aLabel.lines())
            result.emplace_back(aLabel.text().substr(line.begin, line.length));
        return result;
    }
};

using Texts = std::vector<std::string>;

} // namespace

// With the fixed metric a character at font size 10 is 5 units wide and a line 10 high.
TEST_F(UILabelTest, TextWrapsAtSpacesAndBreaksWordsLongerThanALine)
{
    struct Case {
        const char* text;
        float width;
        Texts lines;
    };
    // Width 40 holds eight characters, so "one two" (35) fits on a line; width 20 holds four, so
    // "three" splits into "thre" and "e".
    const std::vector<Case> cases = {
        {"one two three", 100, {"one two three"}},
        {"one two three", 40, {"one two", "three"}},
        {"one two three", 20, {"one", "two", "thre", "e"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"trailing   ", 100, {"trailing"}},
        {"", 100, {}},
        {"\xC3\xA9t\xC3\xA9 \xC3\xA0", 15, {"\xC3\xA9t\xC3\xA9", "\xC3\xA0"}}, // code points, not bytes
    };
    for (const Case& test : cases) {
        UILabel& label = Label(test.text, {test.width, 1000}, UITextOverflow::ClampContent);
        EXPECT_EQ(Lines(label), test.lines) << test.text;
        GameObject::DestroyImmediate(&label.gameObject());
    }
}

TEST_F(UILabelTest, EachOverflowModeHandlesTextThatDoesNotFit)
{
    // Fourteen characters need 70 units at size 10 and a second line would need a height of 20, so
    // only a smaller font fits 40 x 10.
    UILabel& shrink = Label("a long caption", {40, 10}, UITextOverflow::ShrinkContent);
    EXPECT_LT(shrink.finalFontSize(), 10.0f);
    EXPECT_LE(shrink.printedSize().y, 10.0f);
    EXPECT_LE(shrink.printedSize().x, 40.0f);

    // Two lines need 20 units, so a height of 15 keeps just the first.
    UILabel& clamp = Label("one two three", {40, 15}, UITextOverflow::ClampContent);
    EXPECT_EQ(Lines(clamp), (Texts{"one two"}));

    UILabel& freely = Label("one two\nthree", {1, 1}, UITextOverflow::ResizeFreely);
    freely.ProcessText();
    EXPECT_EQ(freely.size(), (Vector2{35, 20}));

    UILabel& height = Label("one two three", {40, 1}, UITextOverflow::ResizeHeight);
    height.ProcessText();
    EXPECT_EQ(height.size(), (Vector2{40, 20}));
}

TEST_F(UILabelTest, TheLayoutFollowsChangesOfSizeAndPluggedMetrics)
{
    UILabel& label = Label("one two", {100, 100}, UITextOverflow::ClampContent);
    EXPECT_EQ(label.lines().size(), 1u);
    label.SetWidth(20);
    EXPECT_EQ(label.lines().size(), 2u);

    struct WideMetrics final : UITextMetrics {
        float Advance(char32_t, float aFontSize) const override { return aFontSize * 2.0f; }
    } wide;
    UITextMetrics::SetCurrent(&wide);
    // A character is now 20 wide, so "one two" (140) wraps in 100 and its longer line is 3 x 20 =
    // 60.
    label.SetWidth(100);
    EXPECT_EQ(label.printedSize().x, 60.0f);
    // The metric is a local object, so the pointer to it has to go before the test returns.
    UITextMetrics::SetCurrent(nullptr);
}
