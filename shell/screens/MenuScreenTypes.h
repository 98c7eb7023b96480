#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brindle {

/// Registers the screens around play (lobby, debriefing, game over, settings, rate-us,
/// pause) and their parts, and gives each its slot of the Menu. Safe to call more than once.
void RegisterMenuScreenTypes(Engine::TypeRegistry& aRegistry);

} // namespace Brindle
