#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the floating labels' view, label widget and pool record (and the shell's
/// types they build on: UI elements, Kiln entities). Safe to call more than once.
void RegisterProductionLabelTypes(Engine::TypeRegistry& aRegistry);
