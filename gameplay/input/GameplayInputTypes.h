#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the touch stick's view (and the shell's UI types it builds on) with its
/// editor fields. Safe to call more than once.
void RegisterGameplayInputTypes(Engine::TypeRegistry& aRegistry);
