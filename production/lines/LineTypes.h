#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the conveyor types (trays, paths, segments, belt looks) and the production
/// line types (lines, recipe lines, machines, floor buttons, device animations) with their
/// editor fields and bindable methods. Safe to call more than once.
void RegisterProductionLineTypes(Engine::TypeRegistry& aRegistry);
