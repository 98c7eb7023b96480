#include "platform/camera/ViewFraming.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kRadians = 3.14159265f / 180.0f;

} // namespace

float ViewFraming::VerticalFieldOfViewFor(float aAspect, float aUiScale) const noexcept
{
    const float aspect = std::max(aAspect, 0.05f);
    const float widening = std::clamp(1.0f + _uiScaleWidening * (aUiScale - 1.0f), 0.8f, 1.5f);
    const float horizontal = std::min(_horizontalFieldOfView * widening, 150.0f);
    const float vertical = 2.0f * std::atan(std::tan(horizontal * 0.5f * kRadians) / aspect) / kRadians;
    return std::clamp(vertical, _minVerticalFieldOfView, std::max(_minVerticalFieldOfView, _maxVerticalFieldOfView));
}

Vector3 ViewFraming::FollowOffsetFor(float aAspect, float aUiScale) const noexcept
{
    const float blend = std::clamp((aAspect - 0.75f) / 0.5f, 0.0f, 1.0f);
    const float placement = _portraitPlacement + (_landscapePlacement - _portraitPlacement) * blend;
    // The target's angle below the view's axis for its place on the screen.
    const float halfHeight = std::tan(VerticalFieldOfViewFor(aAspect, aUiScale) * 0.5f * kRadians);
    const float below = std::atan((1.0f - 2.0f * placement) * halfHeight);
    const float elevation = _pitch * kRadians + below;
    return {0.0f, _distance * std::sin(elevation), -_distance * std::cos(elevation)};
}

void ViewFraming::Update()
{
    auto* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr)
        return;
    const float aspect = camera->aspect();
    const float uiScale = Screen::uiScale();
    const float fieldOfView = VerticalFieldOfViewFor(aspect, uiScale);
    camera->SetFieldOfView(fieldOfView);
    // Every virtual camera that sets no angle of its own (the tutorial's swings) gets it too.
    if (auto* brain = gameObject().GetComponent<CameraBrain>())
        brain->SetBaseFieldOfView(fieldOfView);
    if (auto* follow = gameObject().GetComponent<VirtualCamera>())
        follow->SetFollowOffset(FollowOffsetFor(aspect, uiScale));
}

void ViewFraming::Describe(TypeBuilder<ViewFraming>& aType)
{
    // Angles in degrees, distance in world units, placements as fractions of the screen's height.
    aType.Field("horizontalFieldOfView", &ViewFraming::_horizontalFieldOfView)
        .Field("minVerticalFieldOfView", &ViewFraming::_minVerticalFieldOfView)
        .Field("maxVerticalFieldOfView", &ViewFraming::_maxVerticalFieldOfView)
        .Field("pitch", &ViewFraming::_pitch)
        .Field("distance", &ViewFraming::_distance)
        .Field("portraitPlacement", &ViewFraming::_portraitPlacement)
        // Fraction of the view's width added per step of 1 in the UI scale.
        .Field("uiScaleWidening", &ViewFraming::_uiScaleWidening)
        .Field("landscapePlacement", &ViewFraming::_landscapePlacement);
}

} // namespace Engine
