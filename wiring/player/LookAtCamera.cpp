#include "wiring/player/LookAtCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

void LookAtCamera::Start() { _camera = Engine::Handle<Engine::Camera>(Engine::Camera::main()); }

void LookAtCamera::Update()
{
    const Engine::Camera* camera = _camera.Get();
    if (camera == nullptr)
        return;
    // Up is world down: the widget's face turns to the camera while it keeps no yaw or roll.
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(camera->transform().forward(), Engine::Vector3::down());
    transform().SetRotation(Engine::Quaternion::Euler(look.eulerAngles().x, 0.0f, 0.0f));
}
