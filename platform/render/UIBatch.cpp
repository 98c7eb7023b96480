/*
 * Turns UI draw items into vertices, four to a quad, and groups the quads into runs by clip
 * rectangle. Sprites become one shape or the parts of an icon, while labels become one quad per
 * visible glyph. Both paths call BeginQuad first and then push exactly four vertices, which keeps
 * the run counts and the vertex list in step. Items are taken in draw order and runs are never
 * reordered, so later quads stay on top.
 */
#include "platform/render/UIBatch.h"

#include "platform/render/FontAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

float Length(Vector2 aVector) { return aVector.magnitude(); }

bool SameClip(const UIBatchRun& aRun, const UIDrawItem& aItem)
{
    // The rectangles are compared only when both sides clip; without a clip the stored rectangle
    // has no meaning.
    if (aRun.hasClip != aItem.hasClip)
        return false;
    return !aItem.hasClip || aRun.clip == aItem.clip;
}

} // namespace

UISpriteShape SpriteShapeFor(std::string_view aSpriteName) noexcept
{
    // The order of the tests matters: the icon set goes first, so an icon whose name holds "item"
    // or "icon" is not reduced to a disc. The other names must match in full, so "bar" is a
    // rectangle but "sidebar" a rounded one.
    if (!UIIconSet::Find(aSpriteName).empty())
        return UISpriteShape::Icon;
    if (aSpriteName == "ring")
        return UISpriteShape::Ring;
    if (aSpriteName == "circle" || aSpriteName == "dot" || aSpriteName.find("item") != std::string_view::npos ||
        aSpriteName.find("icon") != std::string_view::npos)
        return UISpriteShape::Disc;
    if (aSpriteName == "bar" || aSpriteName == "square" || aSpriteName == "white")
        return UISpriteShape::Rectangle;
    return UISpriteShape::RoundedRectangle;
}

void UIBatch::Clear() noexcept
{
    // Clearing a vector keeps its capacity, which the next frame's quads then reuse.
    _vertices.clear();
    _runs.clear();
    _isRunBroken = false;
}

void UIBatch::Build(const std::vector<UIDrawItem>& aItems, const FontAtlas* aFont)
{
    Clear();
    Append(aItems, aFont);
}

void UIBatch::Append(const std::vector<UIDrawItem>& aItems, const FontAtlas* aFont)
{
    for (const UIDrawItem& item : aItems) {
        if (item.kind == UIDrawKind::Sprite)
            AddSprite(item);
        else if (item.kind == UIDrawKind::Label && aFont != nullptr)
            AddLabel(item, *aFont);
    }
}

void UIBatch::AddSprite(const UIDrawItem& aItem)
{
    const auto& sprite = static_cast<const UISprite&>(*aItem.widget);
    // Corner 0 is the origin of the item's frame, corner 3 lies across from it and corner 1 up
    // from it. Measuring between corners gives the true pixel size even when the widget is
    // rotated.
    const float width = Length(aItem.corners[3] - aItem.corners[0]);
    const float height = Length(aItem.corners[1] - aItem.corners[0]);
    const float shortSide = std::min(width, height);
    switch (SpriteShapeFor(sprite.spriteName())) {
    case UISpriteShape::Rectangle: AddShape(aItem, UIShapeKind::Rectangle, 0.0f); break;
    case UISpriteShape::RoundedRectangle: AddShape(aItem, UIShapeKind::RoundedRectangle, shortSide * 0.2f); break;
    case UISpriteShape::Ring: AddShape(aItem, UIShapeKind::Ring, shortSide * 0.12f); break;
    case UISpriteShape::Disc: AddShape(aItem, UIShapeKind::Disc, 0.0f); break;
    case UISpriteShape::Icon:
        for (const UIIconPart& part : UIIconSet::Find(sprite.spriteName()))
            AddPart(aItem, part, false);
        break;
    }
}

void UIBatch::BeginQuad(const UIDrawItem& aItem)
{
    // The new quad's number comes from the vertices stored so far, so this must run before its own
    // four are pushed. Three quads under one clip and then one under another give the runs (first
    // 0, count 3) and (first 3, count 1).
    const uint32_t quad = quadCount();
    if (_runs.empty() || _isRunBroken || !SameClip(_runs.back(), aItem)) {
        _isRunBroken = false;
        UIBatchRun run;
        run.firstQuad = quad;
        run.hasClip = aItem.hasClip;
        run.clip = aItem.clip;
        _runs.push_back(run);
    }
    ++_runs.back().quadCount;
}

void UIBatch::AddShape(const UIDrawItem& aItem, UIShapeKind aKind, float aParameter)
{
    const float shortSide = std::min(Length(aItem.corners[3] - aItem.corners[0]), Length(aItem.corners[1] - aItem.corners[0]));
    UIIconPart whole;
    whole.kind = aKind;
    // Parts hold their parameter as a fraction of the short side, and AddPart scales it back to
    // pixels. A 100 x 40 rounded rectangle arrives with radius 8, is stored as 8 / 40 = 0.2 and
    // becomes 8 again. An item with no extent gets 0 instead of a division by zero.
    whole.parameter = shortSide > 0.0f ? aParameter / shortSide : 0.0f;
    AddPart(aItem, whole, true);
}

void UIBatch::AddPart(const UIDrawItem& aItem, const UIIconPart& aPart, bool aIsWhole)
{
    BeginQuad(aItem);
    const Vector2 across = aItem.corners[3] - aItem.corners[0];
    const Vector2 up = aItem.corners[1] - aItem.corners[0];
    const float width = Length(across);
    const float height = Length(up);
    // A side of zero length has no direction, so a plain axis stands in and the division is
    // avoided.
    const Vector2 acrossUnit = width > 0.0f ? across / width : Vector2{1, 0};
    const Vector2 upUnit = height > 0.0f ? up / height : Vector2{0, 1};
    // A part's position and size are fractions of the item: x 0.5 and y 0.5 put its centre in the
    // middle.
    const Vector2 center = aItem.corners[0] + across * aPart.x + up * aPart.y;
    const float halfWidth = width * aPart.width * 0.5f;
    const float halfHeight = height * aPart.height * 0.5f;
    // The factor is pi / 180, turning degrees into radians.
    const float radians = aPart.angle * 0.017453293f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);

    float fill = 1.0f, direction = 0.0f, invert = 0.0f, isFilled = 0.0f;
    const auto& sprite = static_cast<const UISprite&>(*aItem.widget);
    // Only a whole shape takes the sprite's fill; applied to icon parts, it would cut each part
    // separately.
    if (sprite.type() == UISpriteType::Filled && aIsWhole) {
        fill = sprite.fillAmount();
        direction = static_cast<float>(sprite.fillDirection());
        invert = sprite.invertFill() ? 1.0f : 0.0f;
        isFilled = 1.0f;
    }
    const Vector2 locals[4] = {{-halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight}, {halfWidth, -halfHeight}};
    // A tint above 1 can brighten a colour, but the product stops at 1: 0.8 * 1.5 gives 1, not
    // 1.2. Alpha is multiplied without that limit.
    const Color color{std::min(aItem.color.r * aPart.tint.r, 1.0f), std::min(aItem.color.g * aPart.tint.g, 1.0f),
                      std::min(aItem.color.b * aPart.tint.b, 1.0f), aItem.color.a * aPart.tint.a};
    const float parameter = aPart.parameter * std::min(width, height);
    for (const Vector2& local : locals) {
        // Turned in the sprite's own frame, so a part keeps its shape on a rotated widget.
        const Vector2 corner = center + acrossUnit * (local.x * cosine - local.y * sine) + upUnit * (local.x * sine + local.y * cosine);
        // The position is turned but local is stored unturned, so the shape is still measured
        // along its own axes. At 90 degrees, local (10, 0) lands 10 pixels up from the centre and
        // is still stored as (10, 0).
        _vertices.push_back({corner.x, corner.y, aItem.DepthAt(corner), local.x, local.y, 0.0f, 0.0f, color.r, color.g, color.b,
                             color.a, halfWidth, halfHeight, parameter, static_cast<float>(aPart.kind), fill, direction, invert,
                             isFilled});
    }
}

// Glyph quads use the same corner order as AddPart. They leave the local position and half size at
// 0, and the shape parameter carries the label's outline instead. The fill values stand for an
// unfilled, whole quad.
void UIBatch::AddGlyphQuad(const UIDrawItem& aItem, float aX0, float aY0, float aX1, float aY1, float aU0, float aV0, float aU1,
                           float aV1)
{
    BeginQuad(aItem);
    const Color color = aItem.color;
    const float kind = static_cast<float>(UIShapeKind::Text);
    const float outline = static_cast<const UILabel&>(*aItem.widget).outline();
    const float xs[4] = {aX0, aX0, aX1, aX1};
    const float ys[4] = {aY0, aY1, aY1, aY0};
    const float us[4] = {aU0, aU0, aU1, aU1};
    const float vs[4] = {aV0, aV1, aV1, aV0};
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({xs[i], ys[i], aItem.DepthAt({xs[i], ys[i]}), 0.0f, 0.0f, us[i], vs[i], color.r, color.g, color.b, color.a,
                             0.0f, 0.0f, outline, kind, 1.0f, 0.0f, 0.0f, 0.0f});
}

// Places the label's laid-out lines as a block centred vertically on the item's rectangle, then
// walks each line with a pen that moves right by every glyph's advance.
void UIBatch::AddLabel(const UIDrawItem& aItem, const FontAtlas& aFont)
{
    // Laying out is lazy and happens on first read; the draw list lends the label as const
    // only because drawing must not change what the game sees, which layout does not.
    auto& label = const_cast<UILabel&>(static_cast<const UILabel&>(*aItem.widget));
    const std::vector<UITextLine>& lines = label.lines();
    if (lines.empty())
        return;
    const float unitWidth = label.width();
    // Scales layout units to pixels: a label 200 units wide drawn over 100 pixels gives 0.5, so a
    // font size of 24 becomes 12. Without a width the height is used, with a divisor of at least
    // 1.
    const float pixelsPerUnit = unitWidth > 0.0f ? Length(aItem.corners[3] - aItem.corners[0]) / unitWidth
                                                 : Length(aItem.corners[1] - aItem.corners[0]) / std::max(label.height(), 1.0f);
    const float size = label.finalFontSize() * pixelsPerUnit;
    const float lineHeight = aFont.LineHeight(size);
    const UIRect& rect = aItem.rect;
    // With the centre at y 100 and two lines of 20 pixels, the block's top is 120 and the lines
    // start at 120 and 100. Each baseline lies one ascent below its line's top.
    const float blockTop = rect.center().y + lineHeight * static_cast<float>(lines.size()) * 0.5f;
    const std::string& text = label.text();
    for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const UITextLine& line = lines[lineIndex];
        const float lineWidth = line.width * pixelsPerUnit;
        float penX = rect.xMin;
        if (label.alignment() == UITextAlignment::Center)
            penX = rect.center().x - lineWidth * 0.5f;
        else if (label.alignment() == UITextAlignment::Right)
            penX = rect.xMax - lineWidth;
        const float baseline = blockTop - lineHeight * static_cast<float>(lineIndex) - aFont.Ascent(size);
        size_t index = line.begin;
        const size_t end = static_cast<size_t>(line.begin) + line.length;
        // NextCodePoint moves index forward, since the loop has no other step. The second test
        // keeps it inside the text.
        while (index < end && index < text.size()) {
            const FontGlyph& glyph = aFont.Glyph(NextCodePoint(text, index));
            if (glyph.hasImage)
                AddGlyphQuad(aItem, penX + glyph.left * size, baseline + glyph.bottom * size, penX + glyph.right * size,
                             baseline + glyph.top * size, glyph.u0, glyph.v0, glyph.u1, glyph.v1);
            // Glyphs without an image, such as a space, add no quad but still move the pen.
            penX += glyph.advance * size;
        }
    }
}

} // namespace Engine
