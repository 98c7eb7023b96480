#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the unlockable areas, their cost tables and ConfigManager, and the unlock
/// targets (props, doors, big gates, upgrade points, the booster).
void RegisterProgressionAreaTypes(Engine::TypeRegistry& aRegistry);
