#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers this floor's types once: the in-world widgets, the unlockable areas with their
/// cost tables, targets and rewarded offers. Kiln's types (camera shake presets) and the
/// floors below must be registered first.
void RegisterProgressionTypes(Engine::TypeRegistry& aRegistry);
