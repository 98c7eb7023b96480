/*
 * Remembers the local position at Awake and, when the bottom safe area changes, rebuilds the
 * position from it, so lifts never add up.
 */
#include "shell/ui/SafeAreaLift.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace Brindle {

void SafeAreaLift::Awake() { _placed = transform().localPosition(); }

void SafeAreaLift::LateUpdate()
{
    const float lift = Engine::Screen::safeAreaBottom();
    if (lift == _lift)
        return;
    _lift = lift;
    transform().SetLocalPosition(_placed + Engine::Vector3{0.0f, lift, 0.0f});
}

} // namespace Brindle
