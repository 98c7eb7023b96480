#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brindle {

/// Registers the shell's components, data assets and records (the UI ones included), so
/// scenes can use them. Safe to call more than once.
void RegisterShellTypes(Engine::TypeRegistry& aRegistry);

} // namespace Brindle
