#pragma once

#include "platform/render/UIIconSet.h"
#include "platform/ui/UIDrawItem.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class FontAtlas;

/// One corner of a UI quad as the shader reads it. Positions in pixels (origin
/// bottom-left) and z the depth in the scene's normalised range (-1 near to 1 far; 0 for
/// the screen's UI, which is drawn without a depth test); `local` is the pixel's place
/// relative to the shape's centre in the shape's own (unrotated) frame.
struct UIVertex {
    float x, y, z;
    float localX, localY;
    float u, v;
    float r, g, b, a;
    float halfWidth, halfHeight, shapeParameter, kind;
    float fillAmount, fillDirection, invertFill, isFilled;
};

/// A run of quads that share one clip rectangle (one draw call).
struct UIBatchRun {
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    bool hasClip = false;
    UIRect clip;
};

/// The sprite set: how a sprite name is drawn as shapes. A name of `UIIconSet` (the coin,
/// the lock, the drop arrow, every item type's icon, the shell's buttons) is drawn as that
/// icon; "ring" is a ring (its fill sweeps it), "circle", "dot" and other names holding
/// "item" or "icon" discs, "bar", "square" and "white" plain rectangles; every other name
/// (panels, plates, bubbles, buttons) a rounded rectangle.
enum class UISpriteShape : uint8_t { RoundedRectangle, Rectangle, Ring, Disc, Icon };
[[nodiscard]] UISpriteShape SpriteShapeFor(std::string_view aSpriteName) noexcept;

/// Turns a frame's UI draw list into quads for the GL backend. Keeps its buffers between
/// frames, so a steady UI allocates nothing.
class UIBatch {
public:
    /// Replaces the quads with those of aItems, in order. Labels need aFont (skipped without).
    void Build(const std::vector<UIDrawItem>& aItems, const FontAtlas* aFont);
    /// Appends to the current quads (several UI roots make one frame).
    void Append(const std::vector<UIDrawItem>& aItems, const FontAtlas* aFont);
    /// Ends the current run, so the next quad starts one of its own (a change of depth test).
    void BreakRun() noexcept { _isRunBroken = true; }
    void Clear() noexcept;

    [[nodiscard]] const std::vector<UIVertex>& vertices() const noexcept { return _vertices; }
    [[nodiscard]] const std::vector<UIBatchRun>& runs() const noexcept { return _runs; }
    [[nodiscard]] uint32_t quadCount() const noexcept { return static_cast<uint32_t>(_vertices.size() / 4); }

private:
    void AddSprite(const UIDrawItem& aItem);
    void AddLabel(const UIDrawItem& aItem, const FontAtlas& aFont);
    /// The whole item's rectangle as one shape; a filled sprite's fill goes with it.
    void AddShape(const UIDrawItem& aItem, UIShapeKind aKind, float aParameter);
    /// One part of an icon, placed, turned and tinted within the item's rectangle.
    void AddPart(const UIDrawItem& aItem, const UIIconPart& aPart, bool aIsWhole);
    void AddGlyphQuad(const UIDrawItem& aItem, float aX0, float aY0, float aX1, float aY1, float aU0, float aV0, float aU1,
                      float aV1);
    void BeginQuad(const UIDrawItem& aItem);

    std::vector<UIVertex> _vertices;
    std::vector<UIBatchRun> _runs;
    bool _isRunBroken = false;
};

} // namespace Engine
