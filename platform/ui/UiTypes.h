#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the UI toolkit's components and records, so view templates can use them.
void RegisterUiTypes(TypeRegistry& aRegistry);

} // namespace Engine
