#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Behaviour;

/// A scene object: name, tag, layer, activation and an ordered list of components
/// whose first is its `Transform`. Owned by its scene (roots) or its parent's transform;
/// everything else refers to it through `Handle<GameObject>` or plain borrowed pointers
/// that must not be kept across frames.
class GameObject final : public Object {
public:
    /// Creates a root object in aScene (the world's active scene when null).
    static GameObject& Create(std::string aName, Scene* aScene = nullptr);
    /// Creates an object as the last child of aParent.
    static GameObject& Create(std::string aName, Transform& aParent);

    /// Creates an object outside every scene: it runs nothing until a scene or a parent
    /// adopts it (loaders and Instantiate build hierarchies this way).
    static std::unique_ptr<GameObject> CreateDetached(std::string aName);

    ~GameObject() override;

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }
    [[nodiscard]] std::string_view DisplayName() const override { return _name; }
    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
    void SetTag(std::string aTag) { _tag = std::move(aTag); }
    [[nodiscard]] bool CompareTag(std::string_view aTag) const noexcept { return _tag == aTag; }
    /// Layer number 0..31.
    [[nodiscard]] int layer() const noexcept { return _layer; }
    void SetLayer(int aLayer) noexcept { _layer = aLayer; }

    [[nodiscard]] Transform& transform() const noexcept { return *_transform; }
    [[nodiscard]] Scene* scene() const noexcept;

    [[nodiscard]] bool activeSelf() const noexcept { return _activeSelf; }
    /// Active itself, all its ancestors active, and in a live scene.
    [[nodiscard]] bool activeInHierarchy() const noexcept { return _activeInHierarchy; }
    /// Activating runs Awake (first time) and OnEnable of its behaviours, depth first;
    /// deactivating runs OnDisable and stops their routines.
    void SetActive(bool aActive);

    /// Adds a component. On an active object its Awake and OnEnable run before this returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... aArgs)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(aArgs)...));
        T& result = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>)
            result.template BindFrameHooks<T>();
        Attach(std::move(component));
        return result;
    }
    /// Adds an already constructed component (the registry's factories use this).
    Component& AddComponent(std::unique_ptr<Component> aComponent);

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return _components; }
    /// The behaviours among the components, in component order, kept as components are
    /// added and removed. Borrowed: valid until the next change.
    [[nodiscard]] const std::vector<Behaviour*>& Behaviours() const noexcept { return _behaviours; }
    /// Changes with every component added or removed.
    [[nodiscard]] uint32_t ComponentsVersion() const noexcept { return _componentsVersion; }

    /// First component that is a T (derived types included), in component order.
    template <typename T> [[nodiscard]] T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* match = ComponentCast<T>(component.get()))
                return match;
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& aResult) const
    {
        for (const auto& component : _components)
            if (auto* match = ComponentCast<T>(component.get()))
                aResult.push_back(match);
    }
    /// This object, then its descendants depth first in hierarchy order; inactive
    /// objects (and their subtrees) are skipped unless aIncludeInactive.
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool aIncludeInactive = false) const
    {
        if (!aIncludeInactive && !IsActiveIgnoringScene())
            return nullptr;
        return FindInSubtree<T>(*this, aIncludeInactive);
    }
    /// Appends every match in depth-first hierarchy order (this object first).
    template <typename T> void GetComponentsInChildren(std::vector<T*>& aResult, bool aIncludeInactive = false) const
    {
        if (!aIncludeInactive && !IsActiveIgnoringScene())
            return;
        CollectInSubtree<T>(*this, aResult, aIncludeInactive);
    }
    /// This object, then its ancestors up to the root.
    template <typename T> [[nodiscard]] T* GetComponentInParent(bool aIncludeInactive = false) const
    {
        for (const Transform* current = _transform; current != nullptr; current = current->parent()) {
            const GameObject& object = current->gameObject();
            if (!aIncludeInactive && !object._activeSelf)
                continue;
            if (auto* match = object.GetComponent<T>())
                return match;
        }
        return nullptr;
    }

    /// The first active object with this name in the loaded live scenes, or nullptr.
    /// A name with '/' is a path from a root ("Stage/Mill/Line").
    [[nodiscard]] static GameObject* Find(std::string_view aName);

    /// Requests destruction at the end of the frame (object or component).
    static void Destroy(Object* aObject);
    /// Destroys at once; not for use while the object's own callbacks run.
    static void DestroyImmediate(GameObject* aObject);

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Behaviour;
    friend class ComponentIndex;

    explicit GameObject(std::string aName);
    template <typename T> static T* FindInSubtree(const GameObject& aObject, bool aIncludeInactive)
    {
        if (auto* own = aObject.GetComponent<T>())
            return own;
        const Transform& transform = *aObject._transform;
        for (int i = 0; i < transform.childCount(); ++i) {
            const GameObject& child = transform.GetChild(i).gameObject();
            if (!aIncludeInactive && !child._activeSelf)
                continue;
            if (auto* found = FindInSubtree<T>(child, aIncludeInactive))
                return found;
        }
        return nullptr;
    }
    template <typename T> static void CollectInSubtree(const GameObject& aObject, std::vector<T*>& aResult, bool aIncludeInactive)
    {
        aObject.GetComponents<T>(aResult);
        const Transform& transform = *aObject._transform;
        for (int i = 0; i < transform.childCount(); ++i) {
            const GameObject& child = transform.GetChild(i).gameObject();
            if (aIncludeInactive || child._activeSelf)
                CollectInSubtree<T>(child, aResult, aIncludeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> aComponent);
    [[nodiscard]] bool IsActiveIgnoringScene() const noexcept;
    /// Recomputes activeInHierarchy for this subtree and runs the enable/disable hooks.
    void RefreshHierarchyActivation();
    void MarkActiveSubtree();
    void WakeSubtree();
    void DeactivateSubtree();
    void RunEnableHooks();
    void RunDisableHooks();
    void RunDestroyHooks();
    void RemoveComponentNow(Component* aComponent);
    [[nodiscard]] bool ParentActiveInHierarchy() const noexcept;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr; ///< set on roots only; children ask their root
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentsVersion = 0;
    std::vector<Behaviour*> _behaviours;
};

template <typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInParent(bool aIncludeInactive) const
{
    return _gameObject->GetComponentInParent<T>(aIncludeInactive);
}
template <typename T> T* Component::GetComponentInChildren(bool aIncludeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(aIncludeInactive);
}
template <typename T> void Component::GetComponentsInChildren(std::vector<T*>& aResult, bool aIncludeInactive) const
{
    _gameObject->GetComponentsInChildren<T>(aResult, aIncludeInactive);
}

} // namespace Engine
