#pragma once

#include "platform/core/GameObject.h"

#include <string_view>
#include <vector>

namespace Kiln::Extensions {

/// Hierarchy queries and activation helpers on scene objects. Results are borrowed
/// pointers: valid until the objects they belong to are destroyed, not to be kept across
/// frames.
class GameObjectExtension {
public:
    /// Activates the object, then deactivates it at once, so its behaviours run Awake.
    static void AwakeAndDeactivate(Engine::GameObject& aGo);

    /// True when an ancestor (not the object itself) has the tag.
    [[nodiscard]] static bool IsChildOfTag(const Engine::GameObject& aGo, std::string_view aTag);
    /// True when the object itself or an ancestor has the tag.
    [[nodiscard]] static bool HasOrIsChildOfTag(const Engine::GameObject& aGo, std::string_view aTag);

    /// True when an ancestor (not the object itself) has a component that is a T.
    template <typename T> [[nodiscard]] static bool IsChildOfComponent(const Engine::GameObject& aGo)
    {
        for (const Engine::Transform* current = aGo.transform().parent(); current != nullptr; current = current->parent())
            if (current->gameObject().GetComponent<T>() != nullptr)
                return true;
        return false;
    }
    /// True when the object itself or an ancestor has a component that is a T.
    template <typename T> [[nodiscard]] static bool HasOrIsChildOfComponent(const Engine::GameObject& aGo)
    {
        return aGo.GetComponent<T>() != nullptr || IsChildOfComponent<T>(aGo);
    }

    /// The first T on the object or its ancestors, walking upward. Objects inactive in the
    /// hierarchy are skipped unless aIncludeInactive.
    template <typename T>
    [[nodiscard]] static T* GetComponentInParentExtended(const Engine::GameObject& aGo, bool aIncludeInactive = false)
    {
        for (const Engine::Transform* current = &aGo.transform(); current != nullptr; current = current->parent()) {
            const Engine::GameObject& object = current->gameObject();
            if (!aIncludeInactive && !object.activeInHierarchy())
                continue;
            if (T* match = object.GetComponent<T>())
                return match;
        }
        return nullptr;
    }

    /// The first T among the descendants, depth first in hierarchy order, never the object's
    /// own; null when there is none. Inactive objects and their subtrees are skipped unless
    /// aIncludeInactive.
    template <typename T>
    [[nodiscard]] static T* GetOnlyComponentInChildren(const Engine::GameObject& aGo, bool aIncludeInactive = false)
    {
        const Engine::Transform& transform = aGo.transform();
        for (int i = 0; i < transform.childCount(); ++i)
            if (T* match = transform.GetChild(i).gameObject().GetComponentInChildren<T>(aIncludeInactive))
                return match;
        return nullptr;
    }

    /// Every T on the object and its descendants in depth-first hierarchy order, except the
    /// object's own first T (its further ones stay in the list). Inactive objects are
    /// skipped unless aIncludeInactive.
    template <typename T>
    [[nodiscard]] static std::vector<T*> GetOnlyComponentsInChildren(const Engine::GameObject& aGo,
                                                                     bool aIncludeInactive = false)
    {
        std::vector<T*> result;
        aGo.GetComponentsInChildren<T>(result, aIncludeInactive);
        if (T* own = aGo.GetComponent<T>(); own != nullptr && !result.empty() && result.front() == own)
            result.erase(result.begin());
        return result;
    }
};

} // namespace Kiln::Extensions
