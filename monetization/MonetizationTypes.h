#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brindle {

/// Registers the advertising, pacing, remote-configuration and analytics components and
/// data assets. Safe to call more than once.
void RegisterMonetizationTypes(Engine::TypeRegistry& aRegistry);

} // namespace Brindle
