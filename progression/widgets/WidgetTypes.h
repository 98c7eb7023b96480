#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the in-world widgets of areas, containers, stations and the action bar.
void RegisterProgressionWidgetTypes(Engine::TypeRegistry& aRegistry);
