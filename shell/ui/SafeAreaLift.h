#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

namespace Brindle {

/// Keeps a widget near the screen's bottom edge above the strip something else covers
/// there (an advert banner, `Engine::Screen::safeAreaBottom`, in UI units): its local
/// position is the one it was placed at plus that height, followed every frame. For
/// widgets placed by position, not by a bottom anchor.
class SafeAreaLift final : public Engine::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

    static void Describe(Engine::TypeBuilder<SafeAreaLift>&) {}

private:
    Engine::Vector3 _placed; ///< the local position without any lift
    float _lift = 0.0f;      ///< the lift applied now, UI units
};

} // namespace Brindle
