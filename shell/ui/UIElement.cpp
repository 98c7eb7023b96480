/*
 * Gives shell views cached access to their own transform and widget, with alpha, activation and
 * anchoring built on it. Widget() runs the one-time set-up on demand, and the alpha and anchor
 * methods go through it, so they work before Awake. Both SetAnchor overloads round their offsets
 * with RoundToEven.
 */
#include "shell/ui/UIElement.h"

#include "framework/A.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"

#include <cmath>

namespace Brindle {
namespace {

constexpr const char* Sender = "[UIElement]";

} // namespace

void UIElement::Initialize()
{
    if (_isInitialized)
        return;
    _isInitialized = true;
    _t = &transform();
    _widget = GetComponent<Engine::UIWidget>();
}

void UIElement::Awake() { Initialize(); }

Engine::UIWidget* UIElement::Widget()
{
    Initialize();
    return _widget;
}

float UIElement::Alpha()
{
    Engine::UIWidget* widget = Widget();
    return widget != nullptr ? widget->alpha() : 1.0f;
}

void UIElement::SetAlpha(float aAlpha)
{
    if (Engine::UIWidget* widget = Widget())
        widget->SetAlpha(aAlpha);
}

bool UIElement::Active() const { return _active; }

void UIElement::SetActive(bool aActive)
{
    _active = aActive;
    gameObject().SetActive(aActive);
}

void UIElement::SetAnchor(Engine::GameObject* aObject, float aLeft, float aTop, float aRight, float aBottom)
{
    Engine::UIWidget* widget = Widget();
    if (widget == nullptr || aObject == nullptr) {
        A::Error("Can't anchor `" + gameObject().name() + "`: no widget to anchor or no target.", Sender, this);
        return;
    }
    // The widget takes left, bottom, right, top, while this method's own parameters run left, top,
    // right, bottom.
    widget->SetAnchor(aObject, RoundToEven(aLeft), RoundToEven(aBottom), RoundToEven(aRight), RoundToEven(aTop));
}

void UIElement::SetAnchor(Engine::GameObject* aObject, Engine::Vector2 aPosition, float aLeft, float aTop,
                          float aRight, float aBottom)
{
    Engine::UIWidget* widget = Widget();
    Engine::UIWidget* target = aObject != nullptr ? aObject->GetComponent<Engine::UIWidget>() : nullptr;
    if (widget == nullptr || target == nullptr) {
        A::Error("Can't anchor `" + gameObject().name() + "`: no widget to anchor or no target widget.", Sender, this);
        return;
    }
    // A 100 x 40 widget at position (10, 0) gets the offsets left -40, right 60, bottom -20 and
    // top 20. The size is kept when aLeft equals aRight and aBottom equals aTop; otherwise the
    // span between them on the target is added.
    const float halfWidth = widget->width() * 0.5f;
    const float halfHeight = widget->height() * 0.5f;
    widget->SetAnchorEdge(Engine::UIEdge::Left, target, aLeft, RoundToEven(aPosition.x - halfWidth));
    widget->SetAnchorEdge(Engine::UIEdge::Bottom, target, aBottom, RoundToEven(aPosition.y - halfHeight));
    widget->SetAnchorEdge(Engine::UIEdge::Right, target, aRight, RoundToEven(aPosition.x + halfWidth));
    widget->SetAnchorEdge(Engine::UIEdge::Top, target, aTop, RoundToEven(aPosition.y + halfHeight));
    // Called after all four edges are set, so the anchors are applied together.
    widget->UpdateAnchors();
}

float UIElement::RoundToEven(float aValue) noexcept
{
    const float lower = std::floor(aValue);
    const float fraction = aValue - lower;
    if (fraction < 0.5f)
        return lower;
    if (fraction > 0.5f)
        return lower + 1.0f;
    // Only exact halves get here. For -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

} // namespace Brindle
