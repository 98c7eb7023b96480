#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers every type the game's scenes and templates use: the template's (shell) and
/// the game's own. The engine's types register themselves with the registry.
void RegisterGameTypes(Engine::TypeRegistry& aRegistry);
