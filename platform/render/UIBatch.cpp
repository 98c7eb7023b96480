#include "platform/render/UIBatch.h"

#include "platform/render/FontAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

#include <algorithm>

namespace Engine {
namespace {

float Length(Vector2 aVector) { return aVector.magnitude(); }

bool SameClip(const UIBatchRun& aRun, const UIDrawItem& aItem)
{
    if (aRun.hasClip != aItem.hasClip)
        return false;
    return !aItem.hasClip || aRun.clip == aItem.clip;
}

} // namespace

UISpriteShape SpriteShapeFor(std::string_view aSpriteName) noexcept
{
    if (aSpriteName == "ring")
        return UISpriteShape::Ring;
    if (aSpriteName == "lock")
        return UISpriteShape::Lock;
    if (aSpriteName == "coin" || aSpriteName == "cash_icon" || aSpriteName == "icon_coin")
        return UISpriteShape::Coin;
    if (aSpriteName == "icon_drop")
        return UISpriteShape::DownArrow;
    if (aSpriteName == "circle" || aSpriteName == "dot" || aSpriteName.find("item") != std::string_view::npos ||
        aSpriteName.find("icon") != std::string_view::npos)
        return UISpriteShape::Disc;
    if (aSpriteName == "bar" || aSpriteName == "square" || aSpriteName == "white")
        return UISpriteShape::Rectangle;
    return UISpriteShape::RoundedRectangle;
}

void UIBatch::Clear() noexcept
{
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
    const float width = Length(aItem.corners[3] - aItem.corners[0]);
    const float height = Length(aItem.corners[1] - aItem.corners[0]);
    const float shortSide = std::min(width, height);
    switch (SpriteShapeFor(sprite.spriteName())) {
    case UISpriteShape::Rectangle: AddShape(aItem, UIShapeKind::Rectangle, {0, 0}, {1, 1}, 0.0f); break;
    case UISpriteShape::RoundedRectangle: AddShape(aItem, UIShapeKind::RoundedRectangle, {0, 0}, {1, 1}, shortSide * 0.2f); break;
    case UISpriteShape::Ring: AddShape(aItem, UIShapeKind::Ring, {0, 0}, {1, 1}, shortSide * 0.12f); break;
    case UISpriteShape::Disc: AddShape(aItem, UIShapeKind::Disc, {0, 0}, {1, 1}, 0.0f); break;
    case UISpriteShape::Lock:
        // A shackle (a ring whose lower half hides behind the body) over a rounded body.
        AddShape(aItem, UIShapeKind::Ring, {0.22f, 0.38f}, {0.78f, 0.98f}, shortSide * 0.1f);
        AddShape(aItem, UIShapeKind::RoundedRectangle, {0.1f, 0.02f}, {0.9f, 0.6f}, shortSide * 0.1f);
        AddShape(aItem, UIShapeKind::Disc, {0.42f, 0.2f}, {0.58f, 0.36f}, 0.0f, 0.45f);
        break;
    case UISpriteShape::Coin:
        // A darker rim, the face, an inner groove and a glint.
        AddShape(aItem, UIShapeKind::Disc, {0, 0}, {1, 1}, 0.0f, 0.72f);
        AddShape(aItem, UIShapeKind::Disc, {0.1f, 0.1f}, {0.9f, 0.9f}, 0.0f);
        AddShape(aItem, UIShapeKind::Ring, {0.24f, 0.24f}, {0.76f, 0.76f}, shortSide * 0.06f, 0.8f);
        AddShape(aItem, UIShapeKind::Disc, {0.26f, 0.56f}, {0.44f, 0.74f}, 0.0f, 1.35f);
        break;
    case UISpriteShape::DownArrow:
        // A shaft over a head, both pointing down.
        AddShape(aItem, UIShapeKind::RoundedRectangle, {0.37f, 0.42f}, {0.63f, 0.96f}, shortSide * 0.06f);
        AddShape(aItem, UIShapeKind::Triangle, {0.1f, 0.04f}, {0.9f, 0.5f}, 0.0f);
        break;
    }
}

void UIBatch::BeginQuad(const UIDrawItem& aItem)
{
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

void UIBatch::AddShape(const UIDrawItem& aItem, UIShapeKind aKind, Vector2 aFrom, Vector2 aTo, float aParameter, float aShade)
{
    BeginQuad(aItem);
    const Vector2 origin = aItem.corners[0];
    const Vector2 across = aItem.corners[3] - aItem.corners[0];
    const Vector2 up = aItem.corners[1] - aItem.corners[0];
    const auto at = [&](float aS, float aT) { return origin + across * aS + up * aT; };
    const float halfWidth = Length(across) * (aTo.x - aFrom.x) * 0.5f;
    const float halfHeight = Length(up) * (aTo.y - aFrom.y) * 0.5f;

    float fill = 1.0f, direction = 0.0f, invert = 0.0f, isFilled = 0.0f;
    const auto& sprite = static_cast<const UISprite&>(*aItem.widget);
    if (sprite.type() == UISpriteType::Filled && aFrom == Vector2{0, 0} && aTo == Vector2{1, 1}) {
        fill = sprite.fillAmount();
        direction = static_cast<float>(sprite.fillDirection());
        invert = sprite.invertFill() ? 1.0f : 0.0f;
        isFilled = 1.0f;
    }
    const Vector2 corners[4] = {at(aFrom.x, aFrom.y), at(aFrom.x, aTo.y), at(aTo.x, aTo.y), at(aTo.x, aFrom.y)};
    const Vector2 locals[4] = {{-halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight}, {halfWidth, -halfHeight}};
    const Color color{std::min(aItem.color.r * aShade, 1.0f), std::min(aItem.color.g * aShade, 1.0f),
                      std::min(aItem.color.b * aShade, 1.0f), aItem.color.a};
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({corners[i].x, corners[i].y, aItem.DepthAt(corners[i]), locals[i].x, locals[i].y, 0.0f, 0.0f, color.r,
                             color.g, color.b, color.a, halfWidth, halfHeight, aParameter, static_cast<float>(aKind), fill, direction,
                             invert, isFilled});
}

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

void UIBatch::AddLabel(const UIDrawItem& aItem, const FontAtlas& aFont)
{
    // Laying out is lazy and happens on first read; the draw list lends the label as const
    // only because drawing must not change what the game sees, which layout does not.
    auto& label = const_cast<UILabel&>(static_cast<const UILabel&>(*aItem.widget));
    const std::vector<UITextLine>& lines = label.lines();
    if (lines.empty())
        return;
    const float unitWidth = label.width();
    const float pixelsPerUnit = unitWidth > 0.0f ? Length(aItem.corners[3] - aItem.corners[0]) / unitWidth
                                                 : Length(aItem.corners[1] - aItem.corners[0]) / std::max(label.height(), 1.0f);
    const float size = label.finalFontSize() * pixelsPerUnit;
    const float lineHeight = aFont.LineHeight(size);
    const UIRect& rect = aItem.rect;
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
        while (index < end && index < text.size()) {
            const FontGlyph& glyph = aFont.Glyph(NextCodePoint(text, index));
            if (glyph.hasImage)
                AddGlyphQuad(aItem, penX + glyph.left * size, baseline + glyph.bottom * size, penX + glyph.right * size,
                             baseline + glyph.top * size, glyph.u0, glyph.v0, glyph.u1, glyph.v1);
            penX += glyph.advance * size;
        }
    }
}

} // namespace Engine
