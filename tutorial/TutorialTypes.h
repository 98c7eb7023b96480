#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the tutorial's component types.
void RegisterTutorialTypes(Engine::TypeRegistry& aRegistry);
