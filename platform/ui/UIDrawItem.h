#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIWidget.h"

namespace Engine {

/// One widget to draw this frame, in pixels of the screen (origin bottom-left).
/// The item borrows its widget: it is valid until the UI tree next changes, which in
/// practice means for the frame it was collected in.
struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::None;
    /// The payload: a `UISprite` for Sprite, a `UILabel` for Label.
    const UIWidget* widget = nullptr;
    /// Bottom-left, top-left, top-right, bottom-right; a rotated widget's corners.
    Vector2 corners[4];
    /// Bounds of the corners.
    UIRect rect;
    /// The widget's colour with its final (inherited) alpha.
    Color color;
    bool hasClip = false;
    UIRect clip; ///< valid when hasClip: draw nothing outside it
    int panelDepth = 0;
    int depth = 0;
    /// The scene depth over the item's plane for a widget placed in the world: normalised
    /// depth = x * depthPlane.x + y * depthPlane.y + depthPlane.z at pixel (x, y). Zero for
    /// the screen's UI.
    Vector3 depthPlane;

    [[nodiscard]] float DepthAt(Vector2 aPixel) const noexcept
    {
        return aPixel.x * depthPlane.x + aPixel.y * depthPlane.y + depthPlane.z;
    }
};

} // namespace Engine
