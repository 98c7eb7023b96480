/*
 * Checks tags by walking up the parent chain, and switches an object on and off to wake it.
 */
#include "framework/extensions/GameObjectExtension.h"

namespace Kiln::Extensions {

void GameObjectExtension::AwakeAndDeactivate(Engine::GameObject& aGo)
{
    // The order matters: the object ends up inactive, whatever its state was before.
    aGo.SetActive(true);
    aGo.SetActive(false);
}

bool GameObjectExtension::IsChildOfTag(const Engine::GameObject& aGo, std::string_view aTag)
{
    for (const Engine::Transform* current = aGo.transform().parent(); current != nullptr; current = current->parent())
        if (current->gameObject().CompareTag(aTag))
            return true;
    return false;
}

bool GameObjectExtension::HasOrIsChildOfTag(const Engine::GameObject& aGo, std::string_view aTag)
{
    return aGo.CompareTag(aTag) || IsChildOfTag(aGo, aTag);
}

} // namespace Kiln::Extensions
