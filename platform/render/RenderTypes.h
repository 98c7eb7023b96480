#pragma once

namespace Engine {

class TypeRegistry;

/// Registers MeshRenderer with its editor fields.
void RegisterRenderTypes(TypeRegistry& aRegistry);

} // namespace Engine
