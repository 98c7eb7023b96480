#include "production/lines/DeviceRotator.h"

#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

namespace Brindle {

void DeviceRotator::Awake() { _t = &transform(); }

void DeviceRotator::Update()
{
    if (!_isAnimate)
        return;
    // About its own position: only the orientation turns.
    _t->SetRotation(Engine::Quaternion::AngleAxis(angularSpeed * speed * Engine::Time::deltaTime(), dir) * _t->rotation());
}

} // namespace Brindle
