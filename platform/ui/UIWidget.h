#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UIRect.h"

#include <cstdint>

namespace Engine {

class GameObject;
class UIRoot;
class UIWidget;
template <typename T> class TypeBuilder;

/// Kinds of draw payload a widget hands the renderer.
enum class UIDrawKind : uint8_t { None, Sprite, Label };

enum class UIEdge : uint8_t { Left, Bottom, Right, Top };

/// Where one edge of a widget sits: on the target widget's rectangle at `relative`
/// (0 = its left or bottom edge, 1 = its right or top edge) plus `absolute` UI units.
/// No target: the edge is free and the widget's own size and position hold.
struct UIAnchorPoint {
    Handle<UIWidget> target;
    float relative = 0.0f;
    float absolute = 0.0f;

    static void Describe(TypeBuilder<UIAnchorPoint>& aType);
};

/// A rectangle of the UI tree: the base of everything drawn or touched. Its object's
/// local position is in UI units relative to the parent widget, and the rectangle of
/// `width` x `height` units sits on that point at `pivot` (0,0 = bottom-left corner,
/// 0.5,0.5 = centre). Alpha is inherited: the final alpha multiplies the widget's own
/// with every widget, panel and opacity group above it.
///
/// Anchored edges follow their target's rectangle: the widget's size and position are
/// recomputed when an anchor is set, and in every layout pass (each frame's input phase
/// and before drawing), so targets that move, resize or follow a new screen size carry
/// it along. Anchors assume no rotation between the widget and its target.
class UIWidget : public Behaviour {
public:
    /// Alphas below this read as invisible: such widgets draw nothing and are not hit.
    static constexpr float MinVisibleAlpha = 0.001f;

    UIWidget() = default;

    [[nodiscard]] float width() const noexcept { return _width; }
    [[nodiscard]] float height() const noexcept { return _height; }
    [[nodiscard]] Vector2 size() const noexcept { return {_width, _height}; }
    /// Negative sizes are clamped to 0.
    void SetWidth(float aWidth);
    void SetHeight(float aHeight);
    void SetSize(Vector2 aSize);
    [[nodiscard]] Vector2 pivot() const noexcept { return _pivot; }
    void SetPivot(Vector2 aPivot);

    /// Draw order within the widget's panel; higher draws later and is hit first.
    [[nodiscard]] int depth() const noexcept { return _depth; }
    void SetDepth(int aDepth) noexcept { _depth = aDepth; }

    [[nodiscard]] Color color() const noexcept { return _color; }
    void SetColor(Color aColor) noexcept { _color = aColor; }
    /// The colour's alpha, clamped to 0..1 on write.
    [[nodiscard]] float alpha() const noexcept { return _color.a; }
    void SetAlpha(float aAlpha) noexcept;
    /// Own alpha times every widget, panel and opacity group alpha up to the root.
    [[nodiscard]] float finalAlpha() const;
    /// Active, enabled, and with a final alpha of at least MinVisibleAlpha.
    [[nodiscard]] bool IsVisible() const;

    /// The rectangle in the widget's own space (around its pivot).
    [[nodiscard]] UIRect localRect() const noexcept;
    /// Corners bottom-left, top-left, top-right, bottom-right in world space.
    void GetWorldCorners(Vector3 (&aCorners)[4]) const;
    /// The UI root above this widget (itself for a root), or nullptr.
    [[nodiscard]] UIRoot* root() const;

    /// Anchors all four edges to aTarget's edges plus offsets in UI units.
    void SetAnchor(UIWidget* aTarget, float aLeft, float aBottom, float aRight, float aTop);
    /// The same for the widget on aTarget; logs an error and changes nothing without one.
    void SetAnchor(GameObject* aTarget, float aLeft, float aBottom, float aRight, float aTop);
    void SetAnchorEdge(UIEdge aEdge, UIWidget* aTarget, float aRelative, float aAbsolute);
    [[nodiscard]] const UIAnchorPoint& anchor(UIEdge aEdge) const noexcept;
    void ClearAnchors();
    [[nodiscard]] bool IsAnchored() const noexcept;
    /// Applies the anchors now (after the targets' own anchors).
    void UpdateAnchors();

    /// What the renderer draws for this widget; a plain widget draws nothing.
    [[nodiscard]] virtual UIDrawKind drawKind() const noexcept { return UIDrawKind::None; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<UIWidget>& aType);

    /// Used by the layout pass: applies the anchors once per pass number.
    void ApplyAnchors(uint32_t aPass);

protected:
    /// Called after the size changed (by a setter or an anchor).
    virtual void OnSizeChanged() {}
    void SetSizeSilently(float aWidth, float aHeight) noexcept;

private:
    [[nodiscard]] UIAnchorPoint& MutableAnchor(UIEdge aEdge) noexcept
    {
        return const_cast<UIAnchorPoint&>(static_cast<const UIWidget*>(this)->anchor(aEdge));
    }
    [[nodiscard]] bool EdgeValue(const UIAnchorPoint& aAnchor, bool aIsHorizontal, float& aValue) const;

    float _width = 100.0f;
    float _height = 100.0f;
    Vector2 _pivot{0.5f, 0.5f};
    int _depth = 0;
    Color _color = Color::white();
    UIAnchorPoint _leftAnchor;
    UIAnchorPoint _bottomAnchor;
    UIAnchorPoint _rightAnchor;
    UIAnchorPoint _topAnchor;
    uint32_t _anchorPass = 0;
    int32_t _systemIndex = -1; ///< slot in the UI system's widget list while enabled
    friend class UISystem;
};

} // namespace Engine
