/*
 * Flattens a widget hierarchy into a sorted list, from which it builds draw items and answers hit
 * tests. Walk carries alpha, clip, panel depth and interactability from parent to child and
 * records the enabled widgets it finds in root units; Resolve then sorts the records.
 * CollectDrawItems reads the list front to back and HitTest back to front, so what draws last is
 * hit first. Both refill the shared list, but only CollectDrawItems applies the anchors first;
 * HitTest uses the transforms as they stand.
 */
#include "platform/ui/UIRoot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIOpacityGroup.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Vector2 ToVector2(Vector3 aPoint) { return {aPoint.x, aPoint.y}; }

// Corners run bottom-left, top-left, top-right, bottom-right in the rectangle's own space with y
// up; a rotation in the matrix turns them with it.
void TransformCorners(const Matrix4x4& aMatrix, const UIRect& aRect, Vector2 (&aCorners)[4])
{
    aCorners[0] = ToVector2(aMatrix.MultiplyPoint3x4({aRect.xMin, aRect.yMin, 0.0f}));
    aCorners[1] = ToVector2(aMatrix.MultiplyPoint3x4({aRect.xMin, aRect.yMax, 0.0f}));
    aCorners[2] = ToVector2(aMatrix.MultiplyPoint3x4({aRect.xMax, aRect.yMax, 0.0f}));
    aCorners[3] = ToVector2(aMatrix.MultiplyPoint3x4({aRect.xMax, aRect.yMin, 0.0f}));
}

/// True when the object carries an active handler and none of its active handlers
/// declines input.
bool IsHitTarget(const GameObject& aObject)
{
    bool hasHandler = false;
    for (const auto& component : aObject.components()) {
        const auto* handler = dynamic_cast<const UIEventHandler*>(component.get());
        if (handler == nullptr)
            continue;
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled())
            continue;
        // One declining handler rules out the whole object, even after another accepted; HitTest
        // then goes on to the widgets beneath.
        if (!handler->AcceptsInput())
            return false;
        hasHandler = true;
    }
    return hasHandler;
}

} // namespace

void UIRoot::Describe(TypeBuilder<UIRoot>& aType)
{
    // activeHeight: the UI height in UI units whatever the screen's pixel height.
    aType.Field("activeHeight", &UIRoot::_activeHeight);
}

void UIRoot::Awake()
{
    // Resolve's clear() keeps the capacity, so refills of up to 256 widgets do not allocate.
    _resolved.reserve(256);
    Refresh();
}

void UIRoot::SetActiveHeight(int aHeight)
{
    _activeHeight = aHeight < 1 ? 1 : aHeight;
    _screenWidth = 0; // forces the next refresh to recompute
    Refresh();
}

bool UIRoot::Refresh()
{
    const int screenWidth = Screen::width();
    const int screenHeight = Screen::height();
    if (screenWidth == _screenWidth && screenHeight == _screenHeight)
        return false;
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    // In doubles and with a small tolerance: 1792 / 1920 * 1080 is 1008 exactly, and a
    // float rounding error must not make it 1009.
    const double exact = static_cast<double>(_activeHeight) * screenWidth / screenHeight;
    const float width = static_cast<float>(std::ceil(exact - 1e-6));
    const Vector2 previous = size();
    SetPivot({0.5f, 0.5f});
    SetSize({width, static_cast<float>(_activeHeight)});
    // A new resolution of the same aspect, such as 540 x 960 after 1080 x 1920, leaves the UI at
    // 1008 x 1792 and returns false.
    return previous != size();
}

Vector2 UIRoot::UnitsToPixelScale() const noexcept
{
    const float width = this->width() > 0.0f ? this->width() : 1.0f;
    const float height = this->height() > 0.0f ? this->height() : 1.0f;
    return {static_cast<float>(Screen::width()) / width, static_cast<float>(Screen::height()) / height};
}

Vector2 UIRoot::ScreenToUI(Vector2 aPixels) const noexcept
{
    const Vector2 scale = UnitsToPixelScale();
    // Scales to units first, then moves the origin from the corner to the centre: on 1080 x 1920,
    // pixel (0, 0) is (-504, -896) and (540, 960) is (0, 0).
    return {aPixels.x / scale.x - width() * 0.5f, aPixels.y / scale.y - height() * 0.5f};
}

Vector2 UIRoot::UIToScreen(Vector2 aUnits) const noexcept
{
    const Vector2 scale = UnitsToPixelScale();
    return {(aUnits.x + width() * 0.5f) * scale.x, (aUnits.y + height() * 0.5f) * scale.y};
}

void UIRoot::UpdateLayout()
{
    Refresh();
    World::Current().Service<UISystem>().UpdateLayout();
}

void UIRoot::Resolve()
{
    _resolved.clear();
    if (!gameObject().activeInHierarchy())
        return;
    Walk(transform(), transform().worldToLocalMatrix(), WalkState{});
    std::sort(_resolved.begin(), _resolved.end(), [](const Resolved& aA, const Resolved& aB) {
        if (aA.panelDepth != aB.panelDepth)
            return aA.panelDepth < aB.panelDepth;
        if (aA.widget->depth() != aB.widget->depth())
            return aA.widget->depth() < aB.widget->depth();
        // The position in the walk, parents before children, breaks ties, since std::sort does not
        // keep equal elements in order.
        return aA.order < aB.order;
    });
}

// aState is a copy for each call: what an object adds reaches its descendants but not its
// siblings.
void UIRoot::Walk(Transform& aTransform, const Matrix4x4& aRootInverse, WalkState aState)
{
    GameObject& object = aTransform.gameObject();
    if (!object.activeInHierarchy())
        return;
    const Matrix4x4 toRoot = aRootInverse * aTransform.localToWorldMatrix();
    // A disabled panel contributes nothing, yet its children are still walked.
    if (auto* panel = object.GetComponent<UIPanel>(); panel != nullptr && panel->enabled()) {
        aState.alpha *= panel->alpha();
        // The nearest panel's depth replaces the outer one and is not added to it: a panel of
        // depth 1 inside one of depth 5 sorts at 1.
        aState.panelDepth = panel->depth();
        if (panel->clipping() == UIClipping::Rectangle) {
            const Vector2 half = panel->clipSize() * 0.5f;
            const Vector2 center = panel->clipOffset();
            Vector2 corners[4];
            TransformCorners(toRoot, {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y}, corners);
            // A rotated clip region widens to its bounding box in root units, because clips are
            // kept as axis-aligned rectangles.
            const UIRect region = UIRect::Bounds(corners);
            aState.clip = aState.hasClip ? UIRect::Intersect(aState.clip, region) : region;
            aState.hasClip = true;
        }
    }
    if (auto* group = object.GetComponent<UIOpacityGroup>(); group != nullptr && group->enabled()) {
        aState.alpha *= group->alpha();
        aState.isInteractable = aState.isInteractable && group->interactable();
    }
    if (auto* widget = object.GetComponent<UIWidget>(); widget != nullptr && widget->enabled()) {
        // Stays in aState, so a widget also fades its children: 0.5 on the parent and 0.5 on the
        // child draw the child at 0.25.
        aState.alpha *= widget->alpha();
        _resolved.push_back({widget, toRoot, aState.alpha, aState.clip, aState.hasClip, aState.isInteractable,
                             aState.panelDepth, static_cast<int>(_resolved.size())});
    }
    for (int i = 0; i < aTransform.childCount(); ++i)
        Walk(aTransform.GetChild(i), aRootInverse, aState);
}

void UIRoot::CollectDrawItems(std::vector<UIDrawItem>& aItems)
{
    aItems.clear();
    UpdateLayout();
    Resolve();
    const Vector2 scale = UnitsToPixelScale();
    const Vector2 half = size() * 0.5f;
    const auto toPixels = [&](Vector2 aUnits) { return Vector2{(aUnits.x + half.x) * scale.x, (aUnits.y + half.y) * scale.y}; };
    for (const Resolved& entry : _resolved) {
        const UIWidget& widget = *entry.widget;
        if (widget.drawKind() == UIDrawKind::None || entry.alpha < MinVisibleAlpha)
            continue;
        UIDrawItem item;
        item.kind = widget.drawKind();
        item.widget = &widget;
        TransformCorners(entry.toRoot, widget.localRect(), item.corners);
        const UIRect bounds = UIRect::Bounds(item.corners);
        if (entry.hasClip) {
            // Bounds and clip are both in root units here; the corners turn into pixels only after
            // this test.
            const UIRect visible = UIRect::Intersect(bounds, entry.clip);
            if (visible.width() <= 0.0f || visible.height() <= 0.0f)
                continue;
            item.hasClip = true;
            item.clip = {toPixels({entry.clip.xMin, entry.clip.yMin}).x, toPixels({entry.clip.xMin, entry.clip.yMin}).y,
                         toPixels({entry.clip.xMax, entry.clip.yMax}).x, toPixels({entry.clip.xMax, entry.clip.yMax}).y};
        }
        for (Vector2& corner : item.corners)
            corner = toPixels(corner);
        item.rect = UIRect::Bounds(item.corners);
        item.color = widget.color();
        // Replaces the colour's alpha instead of multiplying it: entry.alpha already contains the
        // widget's own.
        item.color.a = entry.alpha;
        item.panelDepth = entry.panelDepth;
        item.depth = widget.depth();
        aItems.push_back(item);
    }
}

GameObject* UIRoot::HitTest(Vector2 aPixels)
{
    Resolve();
    const Vector2 point = ScreenToUI(aPixels);
    // Compares before decrementing, so the unsigned index stops after entry 0 and an empty list
    // skips the loop.
    for (size_t i = _resolved.size(); i-- > 0;) {
        const Resolved& entry = _resolved[i];
        if (entry.alpha < MinVisibleAlpha || !entry.isInteractable)
            continue;
        if (entry.hasClip && !entry.clip.Contains(point))
            continue;
        GameObject& object = entry.widget->gameObject();
        if (!IsHitTarget(object))
            continue;
        // Tested in the widget's own space, so a rotated widget is hit within its real rectangle
        // and not its bounding box. The matrix inverse waits until the cheaper checks have passed.
        const Vector3 local = entry.toRoot.inverse().MultiplyPoint3x4({point.x, point.y, 0.0f});
        if (entry.widget->localRect().Contains({local.x, local.y}))
            return &object;
    }
    return nullptr;
}

} // namespace Engine
