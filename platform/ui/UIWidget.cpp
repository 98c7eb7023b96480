/*
 * Keeps a widget's rectangle, works out its inherited alpha and places its anchored edges. Anchors
 * are resolved in passes: ApplyAnchors first brings the parent widget and the anchor targets up to
 * date, then EdgeValue turns a target's world corners into a coordinate in the parent's space, and
 * the four edges give the new size and position. The pass number comes from UISystem and keeps a
 * widget from being laid out twice in one pass. Widgets join UISystem's list in OnEnable and leave
 * it in OnDisable.
 */
#include "platform/ui/UIWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/math/Mathf.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIOpacityGroup.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <string>

namespace Engine {

void UIAnchorPoint::Describe(TypeBuilder<UIAnchorPoint>& aType)
{
    aType.Field("target", &UIAnchorPoint::target)
        .Field("relative", &UIAnchorPoint::relative)
        .Field("absolute", &UIAnchorPoint::absolute);
}

void UIWidget::Describe(TypeBuilder<UIWidget>& aType)
{
    // width, height: UI units; pivot: 0..1 of the rectangle; depth: order within the panel.
    aType.Field("width", &UIWidget::_width)
        .Field("height", &UIWidget::_height)
        .Field("pivot", &UIWidget::_pivot)
        .Field("depth", &UIWidget::_depth)
        .Field("color", &UIWidget::_color)
        .Field("leftAnchor", &UIWidget::_leftAnchor)
        .Field("bottomAnchor", &UIWidget::_bottomAnchor)
        .Field("rightAnchor", &UIWidget::_rightAnchor)
        .Field("topAnchor", &UIWidget::_topAnchor)
        .Method("SetAlpha", &UIWidget::SetAlpha);
}

void UIWidget::SetWidth(float aWidth) { SetSize({aWidth, _height}); }
void UIWidget::SetHeight(float aHeight) { SetSize({_width, aHeight}); }

void UIWidget::SetSize(Vector2 aSize)
{
    // Clamped before the comparison, so setting -5 on a width of 0 counts as no change and
    // OnSizeChanged is not called for it.
    const float width = std::max(aSize.x, 0.0f);
    const float height = std::max(aSize.y, 0.0f);
    if (width == _width && height == _height)
        return;
    SetSizeSilently(width, height);
    OnSizeChanged();
}

void UIWidget::SetSizeSilently(float aWidth, float aHeight) noexcept
{
    _width = aWidth;
    _height = aHeight;
}

void UIWidget::SetPivot(Vector2 aPivot) { _pivot = aPivot; }

void UIWidget::SetAlpha(float aAlpha) noexcept { _color.a = Mathf::Clamp01(aAlpha); }

float UIWidget::finalAlpha() const
{
    float alpha = 1.0f;
    // Starts at the widget's own object; a disabled component adds no factor. An alpha of 0.5
    // under a panel at 0.5 gives 0.25.
    for (const Transform* current = &transform(); current != nullptr; current = current->parent()) {
        const GameObject& object = current->gameObject();
        if (const auto* widget = object.GetComponent<UIWidget>(); widget != nullptr && widget->enabled())
            alpha *= widget->alpha();
        if (const auto* panel = object.GetComponent<UIPanel>(); panel != nullptr && panel->enabled())
            alpha *= panel->alpha();
        if (const auto* group = object.GetComponent<UIOpacityGroup>(); group != nullptr && group->enabled())
            alpha *= group->alpha();
        // Tested after the factors are taken, so the root object's own alphas count and nothing
        // above it does.
        if (object.GetComponent<UIRoot>() != nullptr)
            break;
    }
    return alpha;
}

bool UIWidget::IsVisible() const { return isActiveAndEnabled() && finalAlpha() >= MinVisibleAlpha; }

UIRect UIWidget::localRect() const noexcept
{
    // A width of 100 with pivot 0.25 spans -25 to 75.
    const float left = -_pivot.x * _width;
    const float bottom = -_pivot.y * _height;
    return {left, bottom, left + _width, bottom + _height};
}

void UIWidget::GetWorldCorners(Vector3 (&aCorners)[4]) const
{
    const UIRect rect = localRect();
    const Transform& own = transform();
    aCorners[0] = own.TransformPoint({rect.xMin, rect.yMin, 0.0f});
    aCorners[1] = own.TransformPoint({rect.xMin, rect.yMax, 0.0f});
    aCorners[2] = own.TransformPoint({rect.xMax, rect.yMax, 0.0f});
    aCorners[3] = own.TransformPoint({rect.xMax, rect.yMin, 0.0f});
}

UIRoot* UIWidget::root() const { return GetComponentInParent<UIRoot>(true); }

void UIWidget::SetAnchor(UIWidget* aTarget, float aLeft, float aBottom, float aRight, float aTop)
{
    // Relative 0 and 1 pick the target's low and high edges, so offsets of 5, 5, -5, -5 inset the
    // widget by 5 on all four sides.
    _leftAnchor = {Handle<UIWidget>(aTarget), 0.0f, aLeft};
    _bottomAnchor = {Handle<UIWidget>(aTarget), 0.0f, aBottom};
    _rightAnchor = {Handle<UIWidget>(aTarget), 1.0f, aRight};
    _topAnchor = {Handle<UIWidget>(aTarget), 1.0f, aTop};
    UpdateAnchors();
}

void UIWidget::SetAnchor(GameObject* aTarget, float aLeft, float aBottom, float aRight, float aTop)
{
    UIWidget* target = aTarget != nullptr ? aTarget->GetComponent<UIWidget>() : nullptr;
    if (target == nullptr) {
        LogConsole::LogError("UIWidget " + gameObject().name() + ": anchor target " +
                             (aTarget != nullptr ? "\"" + aTarget->name() + "\" has no widget" : std::string("is missing")));
        return;
    }
    SetAnchor(target, aLeft, aBottom, aRight, aTop);
}

void UIWidget::SetAnchorEdge(UIEdge aEdge, UIWidget* aTarget, float aRelative, float aAbsolute)
{
    MutableAnchor(aEdge) = {Handle<UIWidget>(aTarget), aRelative, aAbsolute};
    UpdateAnchors();
}

const UIAnchorPoint& UIWidget::anchor(UIEdge aEdge) const noexcept
{
    switch (aEdge) {
    case UIEdge::Left: return _leftAnchor;
    case UIEdge::Bottom: return _bottomAnchor;
    case UIEdge::Right: return _rightAnchor;
    default: return _topAnchor;
    }
}

void UIWidget::ClearAnchors()
{
    _leftAnchor = {};
    _bottomAnchor = {};
    _rightAnchor = {};
    _topAnchor = {};
}

bool UIWidget::IsAnchored() const noexcept
{
    return _leftAnchor.target.Id().IsValid() || _bottomAnchor.target.Id().IsValid() ||
           _rightAnchor.target.Id().IsValid() || _topAnchor.target.Id().IsValid();
}

void UIWidget::UpdateAnchors()
{
    if (!World::HasCurrent())
        return;
    // A fresh number lets the parents and targets apply their anchors again, even if they were
    // laid out earlier in the frame.
    ApplyAnchors(World::Current().Service<UISystem>().NextLayoutPass());
}

bool UIWidget::EdgeValue(const UIAnchorPoint& aAnchor, bool aIsHorizontal, float& aValue) const
{
    const UIWidget* target = aAnchor.target.Get();
    // aValue stays untouched, so the caller's current edge stands.
    if (target == nullptr)
        return false;
    Vector3 corners[4];
    target->GetWorldCorners(corners);
    const Transform* parent = transform().parent();
    float low = 0.0f;
    float high = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector3 local = parent != nullptr ? parent->InverseTransformPoint(corners[i]) : corners[i];
        const float value = aIsHorizontal ? local.x : local.y;
        // Takes the extremes of the four corners, so their order does not matter here; the first
        // corner seeds both.
        low = i == 0 ? value : std::min(low, value);
        high = i == 0 ? value : std::max(high, value);
    }
    // With low -50, high 50, relative 1 and absolute -5 the edge lands at 45. A relative outside
    // 0..1 reaches beyond the target.
    aValue = Mathf::LerpUnclamped(low, high, aAnchor.relative) + aAnchor.absolute;
    return true;
}

void UIWidget::ApplyAnchors(uint32_t aPass)
{
    if (_anchorPass == aPass || !IsAnchored())
        return;
    // Marked first, so a cycle of anchors reads the current rectangle instead of recursing.
    _anchorPass = aPass;
    // The parent goes first because the edges below are measured in its space.
    if (const Transform* parent = transform().parent())
        if (auto* parentWidget = parent->gameObject().GetComponentInParent<UIWidget>(true))
            parentWidget->ApplyAnchors(aPass);
    for (const UIAnchorPoint* anchorPoint : {&_leftAnchor, &_bottomAnchor, &_rightAnchor, &_topAnchor})
        if (UIWidget* target = anchorPoint->target.Get())
            target->ApplyAnchors(aPass);

    Transform& own = transform();
    Vector3 position = own.localPosition();
    const Vector3 scale = own.localScale();
    if (scale.x == 0.0f || scale.y == 0.0f)
        return; // a collapsed widget has no edges to place
    // The edges as they are now, in the parent's space; a resolved anchor overwrites its edge
    // below and a free edge keeps this value.
    float left = position.x - _pivot.x * _width * scale.x;
    float right = left + _width * scale.x;
    float bottom = position.y - _pivot.y * _height * scale.y;
    float top = bottom + _height * scale.y;
    (void)EdgeValue(_leftAnchor, true, left);
    (void)EdgeValue(_bottomAnchor, false, bottom);
    (void)EdgeValue(_rightAnchor, true, right);
    (void)EdgeValue(_topAnchor, false, top);

    // Converts from the parent's space back to the widget's own units: edges 200 apart at scale 2
    // make a width of 100. At a positive scale, crossed edges give 0.
    const float width = std::max((right - left) / scale.x, 0.0f);
    const float height = std::max((top - bottom) / scale.y, 0.0f);
    // Puts the pivot point back between the new edges. With scale 1, pivot 0.5 and edges at -50
    // and 50, a right anchor at 150 gives width 200 and x = -50 + 100 = 50.
    position.x = left + _pivot.x * width * scale.x;
    position.y = bottom + _pivot.y * height * scale.y;
    if (position != own.localPosition())
        own.SetLocalPosition(position);
    if (width != _width || height != _height) {
        // Position and size are both set before OnSizeChanged runs, so an override reads the
        // finished rectangle.
        SetSizeSilently(width, height);
        OnSizeChanged();
    }
}

void UIWidget::OnEnable() { World::Current().Service<UISystem>().Register(*this); }

void UIWidget::OnDisable()
{
    if (auto* system = World::Current().FindService<UISystem>())
        system->Unregister(*this);
}

} // namespace Engine
