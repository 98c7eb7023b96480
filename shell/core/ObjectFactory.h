#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <string_view>

namespace Brindle {

/// Makes scene objects from templates stored in the resources.
class ObjectFactory {
public:
    ObjectFactory() = delete;

    /// Instantiates the template at aPrefabPath (under aParent, keeping the template's local
    /// pose, when given) and returns the copy's T: its root's own, else the first in its
    /// children. A path that names no template asserts "Can't create `path` prefab." and
    /// returns nullptr.
    template <typename T>
    static T* Create(std::string_view aPrefabPath, Engine::Transform* aParent = nullptr)
    {
        Engine::GameObject* copy = CreateObject(aPrefabPath, aParent);
        if (copy == nullptr)
            return nullptr;
        if (T* own = copy->GetComponent<T>())
            return own;
        return copy->GetComponentInChildren<T>(true);
    }

    /// The untyped form: the copy's root object, or nullptr with the assertion.
    static Engine::GameObject* CreateObject(std::string_view aPrefabPath, Engine::Transform* aParent = nullptr);
};

} // namespace Brindle
