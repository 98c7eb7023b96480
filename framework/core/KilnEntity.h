#pragma once

#include "framework/core/Event.h"
#include "framework/core/KilnNode.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <typeindex>
#include <typeinfo>

namespace Kiln::Core {

class KilnEntity;

using ComponentChangeDelegate = std::function<void(KilnEntity&, std::type_index)>;
using EntityDelegate = std::function<void(KilnEntity&)>;

/// Marks its scene object as an entity: the object's other components are the entity's
/// data, matched against node types by KilnEngine once the entity is registered
/// (KilnEngine::AddEntity). Add and remove data components through Add<T>() and Remove()
/// so that registered families follow at once.
///
/// Destroying a registered entity unregisters it, so no family keeps a node of it.
class KilnEntity : public Engine::Behaviour {
public:
    KilnEntity() = default;
    ~KilnEntity() override;

    /// Raised after Add<T>() with the added type, and after Remove() with the run-time
    /// type of the removed component.
    Event<KilnEntity&, std::type_index> EventComponentAdded;
    Event<KilnEntity&, std::type_index> EventComponentRemoved;
    Event<KilnEntity&> EventEntityAddedToEngine;
    Event<KilnEntity&> EventEntityRemovedFromEngine;

    /// True from registration with the engine until unregistration.
    [[nodiscard]] bool IsAddedToEngine() const noexcept { return _isAddedToEngine; }

    /// The object's transform.
    [[nodiscard]] Engine::Transform& Transform() const noexcept { return transform(); }
    /// World position and rotation, read and written through the transform.
    [[nodiscard]] Engine::Vector3 Position() const { return transform().position(); }
    void SetPosition(Engine::Vector3 aPosition) { transform().SetPosition(aPosition); }
    [[nodiscard]] Engine::Quaternion Rotation() const { return transform().rotation(); }
    void SetRotation(Engine::Quaternion aRotation) { transform().SetRotation(aRotation); }

    /// Whether the object has a component that is a T (derived types included). A
    /// component whose destruction was requested no longer counts.
    template <typename T>
    [[nodiscard]] bool Has() const
    {
        return Get<T>() != nullptr;
    }
    /// The first such component, or nullptr.
    template <typename T>
    [[nodiscard]] T* Get() const
    {
        for (const auto& component : gameObject().components()) {
            if (component->IsDestroyRequested())
                continue;
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }
    /// Run-time type forms: a component whose dynamic type is exactly aType.
    [[nodiscard]] bool Has(std::type_index aType) const { return Get(aType) != nullptr; }
    [[nodiscard]] Engine::Component* Get(std::type_index aType) const;

    /// Adds a new T to the object (its Awake and OnEnable run first on an active object),
    /// then raises EventComponentAdded. Returns the component.
    template <typename T, typename... TArgs>
    T& Add(TArgs&&... aArgs)
    {
        T& component = gameObject().AddComponent<T>(std::forward<TArgs>(aArgs)...);
        EventComponentAdded(*this, std::type_index(typeid(T)));
        return component;
    }
    /// Asks the engine to destroy aComponent (it goes at the end of the frame), then raises
    /// EventComponentRemoved with its run-time type. Returns aComponent.
    Engine::Component& Remove(Engine::Component& aComponent);
    /// Removes the component Get<T>() finds. Without one: logs a warning naming the object
    /// and the type, raises nothing and returns nullptr.
    template <typename T>
    T* Remove()
    {
        T* component = Get<T>();
        if (component == nullptr) {
            WarnMissing(typeid(T));
            return nullptr;
        }
        Remove(static_cast<Engine::Component&>(*component));
        return component;
    }

protected:
    /// Requests the component's destruction from the engine.
    virtual void DestroyComponent(Engine::Component& aComponent);

private:
    friend class KilnEngine;

    void OnAddedToEngine();
    void OnRemovedFromEngine();
    void WarnMissing(const std::type_info& aType) const;

    bool _isAddedToEngine = false;
};

namespace Detail {
template <typename T>
T* FindComponent(KilnEntity& aEntity)
{
    return aEntity.Get<T>();
}
} // namespace Detail

} // namespace Kiln::Core
