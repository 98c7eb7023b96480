/*
 * Checks what widgets hand to the renderer and how they are built from data. Most tests build a
 * small tree under the root, call CollectDrawItems and compare the items' order, colour, pixel
 * rectangle and clip. Others read clamped values back from their setters. The last one goes the
 * whole way from a JSON template through instantiation, layout and a scripted tap to the call that
 * the click makes.
 */
#include "UiTestWorld.h"

#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIOpacityGroup.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UiTypes.h"
#include "support/TempDir.h"

#include <fstream>

using namespace Engine;
using namespace UiTest;

namespace {

class UIWidgetTest : public UiWorld {};

} // namespace

TEST_F(UIWidgetTest, AlphaMultipliesDownThroughWidgetsPanelsAndOpacityGroups)
{
    UIWidget& view = Add("View", {0, 0}, {500, 500});
    view.SetAlpha(0.5f);
    GameObject& group = GameObject::Create("Group", view.transform());
    UIOpacityGroup& opacity = group.AddComponent<UIOpacityGroup>();
    opacity.SetAlpha(0.5f);
    UIPanel& panel = group.AddComponent<UIPanel>();
    panel.SetAlpha(0.8f);
    UISprite& icon = Add<UISprite>("Icon", {0, 0}, {50, 50}, 0, &group.transform());
    icon.SetAlpha(0.5f);

    // The factors from the view down are 0.5 x 0.5 x 0.8 x 0.5 = 0.1; without the group's 0.5 the
    // product is 0.2.
    EXPECT_FLOAT_EQ(icon.finalAlpha(), 0.1f);
    opacity.SetEnabled(false);
    EXPECT_FLOAT_EQ(icon.finalAlpha(), 0.2f) << "a disabled group multiplies nothing";
    opacity.SetEnabled(true);
    view.SetAlpha(0.0f);
    EXPECT_FALSE(icon.IsVisible());

    std::vector<UIDrawItem> items;
    root->CollectDrawItems(items);
    EXPECT_TRUE(items.empty()) << "an invisible subtree draws nothing";
    // The list is still empty at this point, so the one item counted next comes from this second
    // collection.
    view.SetAlpha(1.0f);
    root->CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    // With the view at 1 the product is 1 x 0.5 x 0.8 x 0.5 = 0.2, and the item carries it as the
    // alpha of its colour.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
}

TEST_F(UIWidgetTest, TheDrawListIsInDepthOrderWithRectanglesInPixels)
{
    UISprite& top = Add<UISprite>("Top", {0, 0}, {100, 100}, 5);
    // This label gets no text and still has an item in the list. It shares depth 2 with "Bottom"
    // and is drawn before it because it was added first.
    UILabel& middle = Add<UILabel>("Middle", {0, 0}, {100, 100}, 2);
    // Centred at (-252, -448) with size 504 x 896, it spans -504 to 0 and -896 to 0 in units,
    // which is 0 to 540 and 0 to 960 in pixels.
    UISprite& bottom = Add<UISprite>("Bottom", {-252, -448}, {504, 896}, 2);
    Add("Container", {0, 0}, {10, 10}, 9); // a plain widget draws nothing
    GameObject& popup = GameObject::Create("Popup", root->transform());
    popup.AddComponent<UIPanel>().SetDepth(1);
    // Depth -5 counts within the popup's panel alone; the panel's own depth 1 is compared first,
    // so this sprite still comes last.
    UISprite& onPopup = Add<UISprite>("OnPopup", {0, 0}, {10, 10}, -5, &popup.transform());

    std::vector<UIDrawItem> items;
    root->CollectDrawItems(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].widget, &middle) << "equal depths keep hierarchy order";
    EXPECT_EQ(items[0].kind, UIDrawKind::Label);
    EXPECT_EQ(items[1].widget, &bottom);
    EXPECT_EQ(items[2].widget, &top);
    EXPECT_EQ(items[3].widget, &onPopup) << "a panel of higher depth draws over the root's panel";
    EXPECT_EQ(items[3].panelDepth, 1);
    // The bottom-left quarter of the screen, in pixels.
    EXPECT_NEAR(items[1].rect.xMin, 0.0f, 1e-3f);
    EXPECT_NEAR(items[1].rect.yMin, 0.0f, 1e-3f);
    EXPECT_NEAR(items[1].rect.xMax, 540.0f, 1e-3f);
    EXPECT_NEAR(items[1].rect.yMax, 960.0f, 1e-3f);
}

TEST_F(UIWidgetTest, ClippedItemsCarryTheClipAndThoseOutsideItAreDropped)
{
    GameObject& list = GameObject::Create("List", root->transform());
    UIPanel& panel = list.AddComponent<UIPanel>();
    panel.SetClipping(UIClipping::Rectangle);
    // The region is a centre and a size, so it reaches from -252 to 252 across and from -448 to
    // 448 up. In pixels its left edge is (504 - 252) x 1080 / 1008 = 270 and its top is (896 +
    // 448) x 1080 / 1008 = 1440.
    panel.SetClipRegion({0, 0}, {504, 896});
    Add<UISprite>("Inside", {0, 0}, {100, 100}, 0, &list.transform());
    // This sprite spans 350 to 450, wholly to the right of the clip's edge at 252.
    Add<UISprite>("Outside", {400, 0}, {100, 100}, 0, &list.transform());

    std::vector<UIDrawItem> items;
    root->CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].hasClip);
    EXPECT_NEAR(items[0].clip.xMin, 270.0f, 1e-3f);
    EXPECT_NEAR(items[0].clip.yMax, 1440.0f, 1e-3f);
}

TEST_F(UIWidgetTest, FillAmountsAndAlphasAreClampedSetters)
{
    UISprite& ring = Add<UISprite>("Ring", {0, 0}, {10, 10});
    struct Case {
        float written;
        float read;
    };
    const Case cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    // One table serves both setters, since fill amount and alpha are limited to the same range of
    // 0 to 1.
    for (const Case& test : cases) {
        ring.SetFillAmount(test.written);
        EXPECT_EQ(ring.fillAmount(), test.read);
        ring.SetAlpha(test.written);
        EXPECT_EQ(ring.alpha(), test.read);
    }
    // Built without a game object, to read the defaults that the class starts with: a radial fill
    // that is still empty.
    const UIFilledImage image;
    EXPECT_EQ(image.type(), UISpriteType::Filled);
    EXPECT_EQ(image.fillDirection(), UIFillDirection::Radial360);
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(UIWidgetTest, AViewTemplateInDataBuildsWidgetsAnchorsAndClickCalls)
{
    // The template names its components by type, so the UI types are registered before it is
    // loaded.
    RegisterUiTypes(TypeRegistry::Instance());
    TestSupport::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "UI" / "Popup");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the template is loaded. The anchors ask for a UIWidget on "Frame" and are met by its
    // UISprite. They also point from the parent to its own child, so they can be resolved only
    // once the whole tree is known.
    std::ofstream(assets.Path() / "UI" / "Popup" / "Popup.json") << R"({ "template": {
        "name": "Popup", "components": [
          { "type": "UIWidget", "width": 10, "height": 10,
            "leftAnchor": { "target": "/Popup/Frame#UIWidget", "relative": 0, "absolute": -10 },
            "rightAnchor": { "target": "/Popup/Frame#UIWidget", "relative": 1, "absolute": 10 } },
          { "type": "UIOpacityGroup", "alpha": 0.5 } ],
        "children": [
          { "name": "Frame", "components": [ { "type": "UISprite", "width": 300, "height": 200,
              "spriteName": "frame", "spriteType": "Sliced", "border": { "left": 8, "right": 8 } } ] },
          { "name": "Ok", "position": [0, -50, 0], "components": [
              { "type": "UILabel", "width": 200, "height": 60, "text": "OK", "depth": 2, "overflow": "ResizeFreely" },
              { "type": "UIButton", "onClick": [ { "target": "/Popup/Frame", "method": "SetActive", "args": [false] } ] } ] } ] } })";
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(assets.Path());
    // The path is relative to the resource root and leaves out the ".json" ending.
    const GameObject* popupTemplate = Resources::LoadTemplate("UI/Popup/Popup");
    ASSERT_NE(popupTemplate, nullptr);
    GameObject& popup = Instantiate(*popupTemplate, &root->transform());
    world.Step(kFrame);

    const auto& frame = *popup.transform().Find("Frame")->gameObject().GetComponent<UISprite>();
    EXPECT_EQ(frame.type(), UISpriteType::Sliced);
    EXPECT_EQ(frame.border().left, 8.0f);
    // The frame is 300 wide and the anchors add 10 on each side.
    EXPECT_EQ(popup.GetComponent<UIWidget>()->width(), 320.0f) << "anchored in the first layout pass";
    auto& ok = *popup.transform().Find("Ok")->gameObject().GetComponent<UILabel>();
    // The label sets no alpha of its own; the 0.5 comes from the opacity group on its parent.
    EXPECT_FLOAT_EQ(ok.finalAlpha(), 0.5f);

    // The label resizes to its text, so the tap aims at its centre, which is the "position" given
    // in the template.
    script.Tap(0, Pixel({0, -50}));
    world.RunFrames(2, kFrame);
    EXPECT_FALSE(frame.gameObject().activeSelf()) << "the click ran the call set in data";
    Resources::SetRoot(previousRoot);
}
