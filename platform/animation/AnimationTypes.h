#pragma once

namespace Engine {

class TypeRegistry;

/// Registers Animator and ParticleSystem, and the records their data uses.
void RegisterAnimationTypes(TypeRegistry& aRegistry);

} // namespace Engine
