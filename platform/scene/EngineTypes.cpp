/*
 * Fills the type registry with the engine's own types: game objects, transforms and behaviours
 * directly, then each feature module through its own register function. The two methods bound here
 * can be called by name from event lists in data.
 */
#include "platform/scene/EngineTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

namespace Engine {
namespace {

/// Scene objects are event targets too: "SetActive" is the call data binds most.
void DescribeGameObject(TypeRegistry& aRegistry)
{
    TypeDescriptor& type = aRegistry.AddRecord<GameObject>("GameObject");
    // An event call hands its bound method an untyped pointer, so the Object is first cast to
    // GameObject here; another kind of object gives null and EventList::Invoke skips the call.
    type.fromObject = [](Object* aObject) -> void* { return dynamic_cast<GameObject*>(aObject); };
    TypeBuilder<GameObject>(type).Method("SetActive", &GameObject::SetActive);
}

} // namespace

void RegisterEngineTypes(TypeRegistry& aRegistry)
{
    DescribeGameObject(aRegistry);
    aRegistry.AddComponent<Transform>("Transform");
    TypeDescriptor& behaviour = aRegistry.AddComponent<Behaviour>("Behaviour");
    TypeBuilder<Behaviour>(behaviour).Method("SetEnabled", &Behaviour::SetEnabled);
    RegisterPhysicsTypes(aRegistry);
    RegisterNavigationTypes(aRegistry);
    RegisterCameraTypes(aRegistry);
    RegisterAnimationTypes(aRegistry);
    RegisterUiTypes(aRegistry);
    RegisterRenderTypes(aRegistry);
}

} // namespace Engine
