#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brindle {

/// Registers the leaderboard's types and its controller's Menu slot.
void RegisterLeadboardTypes(Engine::TypeRegistry& aRegistry);

} // namespace Brindle
