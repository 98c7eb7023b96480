#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {
class Camera;
}

/// Keeps an in-world widget tilted towards the camera: every frame the object's world
/// rotation becomes a pure turn about the x axis, the pitch of the camera's view.
class LookAtCamera : public Engine::Behaviour {
public:
    /// Takes the scene's main camera.
    void Start() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<LookAtCamera>&) {}

private:
    Engine::Handle<Engine::Camera> _camera;
};
