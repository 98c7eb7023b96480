#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the assistants, their walking, the sector speed manager and the target
/// finders with their editor fields and bindable methods (and, first, the carriers' types
/// they build on). Safe to call more than once.
void RegisterAssistantTypes(Engine::TypeRegistry& aRegistry);
