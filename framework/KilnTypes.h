#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Kiln {

/// Registers the framework's components, data assets and records with the engine, so that
/// scenes, templates and assets can name them. Safe to call more than once.
void RegisterKilnTypes(Engine::TypeRegistry& aRegistry);

} // namespace Kiln
