#pragma once

#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class UIRoot;
} // namespace Engine

namespace Brindle {

/// Where a world point shows on the UI: UI units with the origin at the screen's centre.
class WorldToUI {
public:
    WorldToUI() = delete;

    /// aCamera's viewport point v of aWorldPosition scaled by a = ceil(H / screen height x
    /// screen width) and b = ceil(H / screen height x screen height), H the root's active
    /// height: (v.x a - a/2, v.y b - b/2, 0). Zero without a camera, a root or a screen.
    [[nodiscard]] static Engine::Vector3 Convert(const Engine::Camera* aCamera, const Engine::UIRoot* aRoot,
                                                 Engine::Vector3 aWorldPosition);
};

} // namespace Brindle
