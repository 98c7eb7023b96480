#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the assistants, their walking, the sector speed manager and the target
/// finders with their editor fields and bindable methods; the carriers' types they build on
/// (Interactor) must be registered first. Safe to call more than once.
void RegisterAssistantTypes(Engine::TypeRegistry& aRegistry);
