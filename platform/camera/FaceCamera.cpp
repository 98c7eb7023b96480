/*
 * Copies the main camera's rotation onto the object at Start and at each OnEnable, leaving it
 * unchanged when there is no main camera.
 */
#include "platform/camera/FaceCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

void FaceCamera::Start() { TurnToCamera(); }

void FaceCamera::OnEnable() { TurnToCamera(); }

void FaceCamera::TurnToCamera()
{
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    transform().SetRotation(camera->transform().rotation());
}

} // namespace Engine
