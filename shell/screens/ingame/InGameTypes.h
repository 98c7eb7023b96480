#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brindle {

/// Registers the in-game display's views and widgets (and the shell's UI types they build
/// on) with their editor fields. Safe to call more than once.
void RegisterInGameTypes(Engine::TypeRegistry& aRegistry);

} // namespace Brindle
