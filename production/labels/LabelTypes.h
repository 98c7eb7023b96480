#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the floating labels' view, label widget and pool record; the shell's types
/// they build on (UI elements, Kiln entities) must be registered first. Safe to call more
/// than once.
void RegisterProductionLabelTypes(Engine::TypeRegistry& aRegistry);
