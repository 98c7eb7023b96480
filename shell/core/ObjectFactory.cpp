#include "shell/core/ObjectFactory.h"

#include "framework/A.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"

#include <string>

namespace Brindle {

Engine::GameObject* ObjectFactory::CreateObject(std::string_view aPrefabPath, Engine::Transform* aParent)
{
    auto* prefab = Engine::Resources::Load<Engine::GameObject>(aPrefabPath);
    A::Assert(prefab == nullptr, "Can't create `" + std::string(aPrefabPath) + "` prefab.");
    if (prefab == nullptr)
        return nullptr;
    // Instancing straight under the parent keeps the template's local pose, as re-parenting
    // without keeping the world position would.
    return &Engine::Instantiate(*prefab, aParent);
}

} // namespace Brindle
