/*
 * Adds the camera components to the given registry, each under its class name and with Behaviour
 * as its base type.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/FaceCamera.h"
#include "platform/camera/ViewFraming.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void RegisterCameraTypes(TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<Camera, Behaviour>("Camera");
    aRegistry.AddComponent<VirtualCamera, Behaviour>("VirtualCamera");
    aRegistry.AddComponent<CameraBrain, Behaviour>("CameraBrain");
    aRegistry.AddComponent<ViewFraming, Behaviour>("ViewFraming");
    // Unlike the four types above, FaceCamera declares no Describe and has no fields.
    aRegistry.AddComponent<FaceCamera, Behaviour>("FaceCamera");
}

} // namespace Engine
