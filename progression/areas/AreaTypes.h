#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the unlockable areas, their cost tables, and the unlock targets (props, doors,
/// big gates, upgrade points, the booster); the gates name Kiln's camera shake presets.
void RegisterProgressionAreaTypes(Engine::TypeRegistry& aRegistry);
