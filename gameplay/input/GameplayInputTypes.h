#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the touch stick's view with its editor fields; the shell's UI types it builds
/// on must be registered first. Safe to call more than once.
void RegisterGameplayInputTypes(Engine::TypeRegistry& aRegistry);
