#pragma once

namespace Engine {
class TypeRegistry;
}

/// The growing beds and pens' trays: item containers, their modifiers and growing looks.
void RegisterProductionContainerTypes(Engine::TypeRegistry& aRegistry);
