#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the engine layer's own component, asset and record types.
void RegisterEngineTypes(TypeRegistry& aRegistry);

} // namespace Engine
