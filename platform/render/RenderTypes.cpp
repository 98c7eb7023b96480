/*
 * Adds MeshRenderer to a given registry under the type name its data uses.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& aRegistry) { aRegistry.AddComponent<MeshRenderer, Behaviour>("MeshRenderer"); }

} // namespace Engine
