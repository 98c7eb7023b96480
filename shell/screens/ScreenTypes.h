#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brindle {

/// Registers the shell's small screen services (transition curtain, pop-up notice,
/// preloader, health bars) with their editor fields, and gives the curtain and the notice
/// their slots of the Menu; then the screens around play (RegisterMenuScreenTypes). Safe
/// to call more than once.
void RegisterScreenTypes(Engine::TypeRegistry& aRegistry);

} // namespace Brindle
