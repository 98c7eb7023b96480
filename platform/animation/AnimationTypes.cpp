/*
 * Enters the animator, the particle system and the data records they are made of into the registry
 * the caller passes in, each under a string name.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& aRegistry)
{
    aRegistry.AddRecord<AnimatorParameter>("AnimatorParameter");
    aRegistry.AddRecord<AnimatorCondition>("AnimatorCondition");
    aRegistry.AddRecord<AnimatorState>("AnimatorState");
    aRegistry.AddRecord<AnimatorTransition>("AnimatorTransition");
    // The second template argument is the base class, as in Animator's own declaration.
    aRegistry.AddComponent<Animator, Behaviour>("Animator");
    aRegistry.AddRecord<ParticleMainModule>("ParticleMainModule");
    aRegistry.AddRecord<ParticleEmissionModule>("ParticleEmissionModule");
    aRegistry.AddComponent<ParticleSystem, Behaviour>("ParticleSystem");
}

} // namespace Engine
