/*
 * Checks how the draw items collected from a UI root become quads, vertices and runs. Sprites are
 * added under the root, CollectDrawItems lists them, and the batch turns the list into
 * four-cornered quads grouped into runs that share a clip. Build replaces what the batch held,
 * while Append adds to it. Sprite names decide the shapes, so they matter as much as sizes and
 * colours here.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/UIBatch.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

using namespace Engine;

namespace {

// Near misses are the point of this table: a bare item is a disc while item_Agriculture_Wheat is
// an icon, and icon_wheat is a disc while gear_icon is an icon. An empty name falls back to the
// rounded rectangle.
TEST(UIBatchSpriteShapeTest, SpriteNamesPickTheirShapes)
{
    const std::pair<const char*, UISpriteShape> cases[] = {
        {"ring", UISpriteShape::Ring},           {"lock", UISpriteShape::Icon},
        {"circle", UISpriteShape::Disc},         {"item", UISpriteShape::Disc},
        {"icon_wheat", UISpriteShape::Disc},     {"bar", UISpriteShape::Rectangle},
        {"item_Agriculture_Wheat", UISpriteShape::Icon}, {"gear_icon", UISpriteShape::Icon},
        {"panel", UISpriteShape::RoundedRectangle}, {"bubble", UISpriteShape::RoundedRectangle},
        {"", UISpriteShape::RoundedRectangle},
    };
    for (const auto& [name, shape] : cases)
        EXPECT_EQ(SpriteShapeFor(name), shape) << name;
}

class UIBatchTest : public testing::Test {
protected:
    // The world is declared first among the members, so it already exists when the root object is
    // created here.
    UIBatchTest()
    {
        GameObject& rootObject = GameObject::Create("UIRoot");
        root = &rootObject.AddComponent<UIRoot>();
    }

    UISprite& AddSprite(const char* aName)
    {
        auto& sprite = GameObject::Create(aName, root->transform()).AddComponent<UISprite>();
        sprite.SetSpriteName(aName);
        return sprite;
    }

    World world;
    UIRoot* root = nullptr;
    std::vector<UIDrawItem> items;
    UIBatch batch;
};

TEST_F(UIBatchTest, ItemsSharingAClipMakeOneRunAndAClipChangeStartsAnother)
{
    AddSprite("panel");
    AddSprite("lock"); // three shapes: shackle, body, keyhole
    root->CollectDrawItems(items);
    // A copy of the panel that differs only in its clip. The panel gives 1 quad and the lock 3, so
    // the first run holds 4 and the copy is quad 4, counted from zero, at the start of the second
    // run.
    items.push_back(items.front());
    items.back().hasClip = true;
    items.back().clip = {0, 0, 10, 10};
    batch.Build(items, nullptr);
    EXPECT_EQ(batch.quadCount(), 5u);
    ASSERT_EQ(batch.runs().size(), 2u);
    EXPECT_EQ(batch.runs()[0].quadCount, 4u);
    EXPECT_EQ(batch.runs()[1].firstQuad, 4u);
    EXPECT_TRUE(batch.runs()[1].hasClip);
}

TEST_F(UIBatchTest, ABrokenRunStartsANewOneEvenUnderTheSameClip)
{
    AddSprite("panel");
    root->CollectDrawItems(items);
    batch.Append(items, nullptr);
    // Both appends carry the same item without a clip, so without this call nothing would part
    // them. The panel is one quad, hence the second run begins at quad 1.
    batch.BreakRun();
    batch.Append(items, nullptr);
    ASSERT_EQ(batch.runs().size(), 2u);
    EXPECT_EQ(batch.runs()[1].firstQuad, 1u);
}

TEST_F(UIBatchTest, IconsAreDrawnInTheirOwnShapesAndShades)
{
    // The coin: rim, face, groove and glint; the drop arrow: shaft and head.
    for (const auto& [name, quads] : {std::pair{"coin", 4u}, std::pair{"cash_icon", 4u}, std::pair{"icon_drop", 2u}}) {
        items.clear();
        UISprite& icon = AddSprite(name);
        icon.SetColor({0.8f, 0.6f, 0.2f, 1.0f});
        root->CollectDrawItems(items);
        batch.Build(items, nullptr);
        EXPECT_EQ(batch.quadCount(), quads) << name;
        // The first quad of a coin is its darker rim.
        if (std::string_view(name) != "icon_drop") {
            // The sprite's red is 0.8, so the rim must stay below 0.72, at least a tenth darker.
            EXPECT_LT(batch.vertices().front().r, 0.8f * 0.9f) << name;
        }
        // Switched off so that the next icon is counted alone.
        icon.gameObject().SetActive(false);
    }
}

TEST_F(UIBatchTest, IconPartsAreTurnedInTheSpritesFrameAndTintItsColour)
{
    // The play icon is one triangle turned a quarter anticlockwise, so it points right.
    UISprite& play = AddSprite("play_icon");
    // A square sprite, so the quarter turn does not change the proportions and the sides can be
    // compared directly.
    play.SetSize({100.0f, 100.0f});
    play.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    root->CollectDrawItems(items);
    batch.Build(items, nullptr);
    ASSERT_EQ(batch.quadCount(), 1u);
    const UIIconPart& part = UIIconSet::Find("play_icon").front();
    // Corners 0 and 2 are opposite each other, so these two alone give the quad's extent and the
    // way it is turned.
    const UIVertex* quad = batch.vertices().data();
    // Corner 0 is the shape's own bottom-left; turned by 90 degrees it lies bottom-right.
    EXPECT_GT(quad[0].x, quad[2].x);
    EXPECT_LT(quad[0].y, quad[2].y);
    // The local coordinates stay in the shape's own unturned frame: corner 0 is still at its left
    // edge there, though it is on the right on screen.
    EXPECT_NEAR(quad[0].localX, -quad[0].halfWidth, 1e-3f);
    EXPECT_NEAR(quad[0].halfWidth * 2.0f / (quad[2].y - quad[0].y), 1.0f, 1e-3f) << "its own width stands upright";
    EXPECT_FLOAT_EQ(quad[0].kind, static_cast<float>(part.kind));
    // The sprite's colour multiplies the part's tint, channel by channel.
    EXPECT_FLOAT_EQ(quad[0].g, 0.5f * part.tint.g);

    // An item's icon brings its own colours on a white sprite.
    items.clear();
    play.gameObject().SetActive(false);
    AddSprite("item_Tomato");
    root->CollectDrawItems(items);
    batch.Build(items, nullptr);
    ASSERT_GT(batch.quadCount(), 1u);
    // With no colour set on the sprite, such a gap between red and green has to come from the
    // icon's own parts.
    EXPECT_GT(batch.vertices().front().r, batch.vertices().front().g + 0.4f) << "a red tomato";
}

// The shader gets its input as vertex floats, so the flags arrive as 1 and the enums as their
// numeric values; the fill amount passes through unchanged, with the inversion sent separately
// rather than worked into it.
TEST_F(UIBatchTest, AFilledSpriteCarriesItsFillToTheShader)
{
    UISprite& ring = AddSprite("ring");
    ring.SetType(UISpriteType::Filled);
    ring.SetFillDirection(UIFillDirection::Radial360);
    ring.SetFillAmount(0.25f);
    ring.SetInvertFill(true);
    root->CollectDrawItems(items);
    batch.Build(items, nullptr);
    ASSERT_EQ(batch.quadCount(), 1u);
    const UIVertex& vertex = batch.vertices().front();
    EXPECT_FLOAT_EQ(vertex.fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(vertex.fillDirection, static_cast<float>(UIFillDirection::Radial360));
    EXPECT_FLOAT_EQ(vertex.invertFill, 1.0f);
    EXPECT_FLOAT_EQ(vertex.isFilled, 1.0f);
    EXPECT_FLOAT_EQ(vertex.kind, static_cast<float>(UIShapeKind::Ring));
}

// An unchanged address after the second build shows that the vertex storage was reused; a build
// that gave up its buffer or outgrew it would normally move it.
TEST_F(UIBatchTest, RebuildingASteadyUiAllocatesNothing)
{
    AddSprite("panel");
    AddSprite("ring");
    root->CollectDrawItems(items);
    batch.Build(items, nullptr);
    const UIVertex* storage = batch.vertices().data();
    batch.Build(items, nullptr);
    EXPECT_EQ(batch.vertices().data(), storage);
}

} // namespace
