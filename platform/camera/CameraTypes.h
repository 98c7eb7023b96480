#pragma once

namespace Engine {

class TypeRegistry;

/// Registers Camera, VirtualCamera and CameraBrain with their editor fields.
void RegisterCameraTypes(TypeRegistry& aRegistry);

} // namespace Engine
