#pragma once

#include "framework/extensions/GameObjectExtension.h"

#include <string_view>
#include <vector>

namespace Kiln::Extensions {

/// The scene-object helpers of `GameObjectExtension`, started from a component's object,
/// and copying a component onto another object.
class ComponentExtension {
public:
    /// Whether `CopyTo` always adds a new component or first reuses one of the same type.
    enum class CopyMode { Add = 0, AddIfMissing = 1 };

    static void AwakeAndDeactivate(Engine::Component& aComponent);
    [[nodiscard]] static bool IsChildOfTag(const Engine::Component& aComponent, std::string_view aTag);
    [[nodiscard]] static bool HasOrIsChildOfTag(const Engine::Component& aComponent, std::string_view aTag);
    template <typename T> [[nodiscard]] static bool IsChildOfComponent(const Engine::Component& aComponent)
    {
        return GameObjectExtension::IsChildOfComponent<T>(aComponent.gameObject());
    }
    template <typename T> [[nodiscard]] static bool HasOrIsChildOfComponent(const Engine::Component& aComponent)
    {
        return GameObjectExtension::HasOrIsChildOfComponent<T>(aComponent.gameObject());
    }
    template <typename T>
    [[nodiscard]] static T* GetComponentInParentExtended(const Engine::Component& aComponent,
                                                         bool aIncludeInactive = false)
    {
        return GameObjectExtension::GetComponentInParentExtended<T>(aComponent.gameObject(), aIncludeInactive);
    }
    template <typename T>
    [[nodiscard]] static T* GetOnlyComponentInChildren(const Engine::Component& aComponent, bool aIncludeInactive = false)
    {
        return GameObjectExtension::GetOnlyComponentInChildren<T>(aComponent.gameObject(), aIncludeInactive);
    }
    template <typename T>
    [[nodiscard]] static std::vector<T*> GetOnlyComponentsInChildren(const Engine::Component& aComponent,
                                                                     bool aIncludeInactive = false)
    {
        return GameObjectExtension::GetOnlyComponentsInChildren<T>(aComponent.gameObject(), aIncludeInactive);
    }

    /// Copies aOriginal onto aTo and returns the copy. With AddIfMissing a component of
    /// exactly aOriginal's type already on aTo is reused; otherwise a new one is added
    /// (on an active object its Awake and OnEnable run before the fields are copied).
    /// Every registered field of the type and its bases is copied, references as they are
    /// (not remapped), and a behaviour's enabled switch with them. A Transform is never
    /// added: its local pose is copied onto aTo's own. aRemoveOriginalComponent destroys
    /// aOriginal at the end of the frame, unless the copy is aOriginal itself or a
    /// Transform. Returns null, with an error line, when aOriginal's exact type is not
    /// registered with a factory.
    template <typename T>
    static T* CopyTo(T& aOriginal, Engine::GameObject& aTo, CopyMode aCopyMode = CopyMode::Add,
                     bool aRemoveOriginalComponent = false)
    {
        static_assert(std::is_base_of_v<Engine::Component, T>, "CopyTo copies components");
        return dynamic_cast<T*>(CopyComponent(aOriginal, aTo, aCopyMode, aRemoveOriginalComponent));
    }

private:
    static Engine::Component* CopyComponent(Engine::Component& aOriginal, Engine::GameObject& aTo, CopyMode aCopyMode,
                                            bool aRemoveOriginalComponent);
};

} // namespace Kiln::Extensions
