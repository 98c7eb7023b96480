#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace Engine {

template <typename T> class TypeBuilder;

/// Frames a follow camera for the window's shape. On the object of a `Camera` and the
/// `VirtualCamera` that follows the player, each Update it:
/// - sets the camera's vertical field of view (and its brain's, for the virtual cameras
///   that set none) so that the view is `horizontalFieldOfView`
///   degrees wide, within [`minVerticalFieldOfView`, `maxVerticalFieldOfView`]: a portrait
///   window shows the same width of stage as any other portrait window, a landscape one
///   keeps a moderate vertical angle instead of stretching what lies near its sides;
/// - sets the virtual camera's follow offset so that the target sits `distance` units from
///   the camera, seen at `pitch` degrees down, at `portraitPlacement` of the screen's height
///   from the bottom in portrait windows and `landscapePlacement` in landscape ones
///   (blended between aspects 0.75 and 1.25), leaving more of the stage ahead in view.
/// - widens the view with the UI scale (`Screen::uiScale`): `horizontalFieldOfView` grows
///   by `uiScaleWidening` for every step of 1 above scale 1 (and narrows below it, within
///   [0.8, 1.5] times), because a larger interface covers more of the screen's top and
///   bottom; the wider view keeps about as much stage clear between them, and the player at
///   the same place on the screen, well away from the larger cash counter and stick.
/// The camera looks along +z (no turn about the vertical). Runs before the camera brain's
/// LateUpdate, so blends and swings start from the framed pose.
class ViewFraming : public Behaviour {
public:
    ViewFraming() = default;

    /// The vertical field of view, in degrees, for a screen of aspect (width / height) aAspect
    /// and an interface of aUiScale.
    [[nodiscard]] float VerticalFieldOfViewFor(float aAspect, float aUiScale = 1.0f) const noexcept;
    /// The follow offset for aAspect and aUiScale: up and back from the target.
    [[nodiscard]] Vector3 FollowOffsetFor(float aAspect, float aUiScale = 1.0f) const noexcept;

    [[nodiscard]] float horizontalFieldOfView() const noexcept { return _horizontalFieldOfView; }
    void SetHorizontalFieldOfView(float aDegrees) noexcept { _horizontalFieldOfView = aDegrees; }

    void Update() override;

    static void Describe(TypeBuilder<ViewFraming>& aType);

private:
    float _horizontalFieldOfView = 32.0f;
    float _minVerticalFieldOfView = 38.0f;
    float _maxVerticalFieldOfView = 74.0f;
    float _pitch = 55.0f;
    float _distance = 27.0f;
    float _portraitPlacement = 0.36f;
    float _landscapePlacement = 0.45f;
    float _uiScaleWidening = 0.25f;
};

} // namespace Engine
