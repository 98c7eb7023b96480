#pragma once

#include "framework/core/IFamily.h"
#include "framework/core/ISystem.h"
#include "framework/core/KilnBaseScenario.h"
#include "framework/core/KilnEntity.h"
#include "framework/core/KilnFamily.h"
#include "framework/core/KilnNodeList.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kiln::Core {

/// The static facade of the core: one root scenario named "Systems" to which every system
/// call is forwarded, and the registry of entities and of the families of node types.
/// Main thread only. The root exists from first use to the end of the process.
class KilnEngine {
public:
    KilnEngine() = delete;

    // Systems -------------------------------------------------------------------------

    /// The root scenario.
    [[nodiscard]] static KilnBaseScenario& Scenario();
    /// Replaces the root (a null argument installs a new empty "Systems" scenario) and
    /// hands back the previous one. Services that cached a scenario inside the old root
    /// add a new one to the new root on their next use.
    static std::unique_ptr<KilnBaseScenario> SetScenario(std::unique_ptr<KilnBaseScenario> aScenario);
    /// Changes each time the root is replaced.
    [[nodiscard]] static uint64_t ScenarioVersion() noexcept;

    template <KilnMakeableSystem T>
    static T* Add(int32_t aPriority)
    {
        return Scenario().template Add<T>(aPriority);
    }
    static ISystem* Add(ISystem& aSystem, int32_t aPriority) { return Scenario().Add(aSystem, aPriority); }
    template <typename T>
    static T* Remove()
    {
        return Scenario().template Remove<T>();
    }
    static ISystem* Remove(ISystem& aSystem) { return Scenario().Remove(aSystem); }
    template <typename T>
    [[nodiscard]] static T* Get()
    {
        return Scenario().template Get<T>();
    }

    static void Initialize() { Scenario().Initialize(); }
    static void Deinitialize() { Scenario().Deinitialize(); }
    /// Once per frame.
    static void Execute() { Scenario().Execute(); }
    /// Once per physics step.
    static void ExecuteFixed() { Scenario().ExecuteFixed(); }
    static void Cleanup() { Scenario().Cleanup(); }
    static void Disable() { Scenario().Disable(); }
    static void Enable() { Scenario().Enable(); }
    static void Reset() { Scenario().Reset(); }

    // Entities ------------------------------------------------------------------------

    /// Offers the entity to every family, follows its component changes and appends it to
    /// the entity list; then it is marked added and raises EventEntityAddedToEngine.
    /// No check for an entity already registered: it is listed (and announced) twice.
    static void AddEntity(KilnEntity& aEntity);
    /// Mirrors AddEntity: out of every family, changes no longer followed, first
    /// occurrence out of the list, marked removed, EventEntityRemovedFromEngine raised.
    static void RemoveEntity(KilnEntity& aEntity);
    /// The transform form for the object's transform.
    static void AddEntity(Engine::GameObject& aGameObject, bool aIncludeChildren);
    /// Registers the KilnEntity of an object that is active itself and then, when
    /// aIncludeChildren, does the same for each child in index order. An inactive object
    /// or one without a KilnEntity stops there: its children are not visited.
    static void AddEntity(Engine::Transform& aTransform, bool aIncludeChildren);

    /// Finds the active object of that name in the loaded scenes and registers the
    /// entities below it; with no such object, raises the logger's assertion and does nothing.
    static void AddEntitiesFromHierarchy(std::string_view aTransformName);
    static void RemoveEntitiesFromHierarchy(std::string_view aTransformName);
    /// Walks aParent's children (aParent itself is not examined): each child that is
    /// active itself has its KilnEntity registered, then its own children are walked. An
    /// inactive child is skipped with its whole subtree.
    static void AddEntitiesFromHierarchy(Engine::Transform& aParent);
    static void RemoveEntitiesFromHierarchy(Engine::Transform& aParent);

    /// Registered entities in registration order.
    [[nodiscard]] static const std::vector<KilnEntity*>& Entities() noexcept;

    /// The live node list of node type T. The first call for T builds its family from the
    /// registered entities (in registration order). A node type with two slots of one type
    /// throws std::invalid_argument and stores no family.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<KilnNodeList<T>> GetNodes()
    {
        const std::type_index key(typeid(T));
        if (std::shared_ptr<IFamily> existing = FindFamily(key)) {
            auto& family = static_cast<KilnFamily<T>&>(*existing);
            return std::shared_ptr<KilnNodeList<T>>(existing, &family.Nodes());
        }
        auto family = std::make_shared<KilnFamily<T>>();
        StoreFamily(key, family);
        const std::vector<KilnEntity*>& entities = Entities();
        const size_t count = entities.size();
        for (size_t i = 0; i < count && i < entities.size(); ++i)
            family->EntityAdded(*entities[i]);
        return std::shared_ptr<KilnNodeList<T>>(family, &family->Nodes());
    }
    /// Drops the family of T (aNodes is not consulted). Holders of its list keep a frozen
    /// list; a later GetNodes<T>() builds a fresh family.
    template <typename T>
    static void ReleaseNodes(const std::shared_ptr<KilnNodeList<T>>& aNodes)
    {
        (void)aNodes;
        EraseFamily(std::type_index(typeid(T)));
    }
    /// The family of T if one is stored (tests and diagnostics), else nullptr.
    template <typename T>
    [[nodiscard]] static KilnFamily<T>* FindFamily()
    {
        return static_cast<KilnFamily<T>*>(FindFamily(std::type_index(typeid(T))).get());
    }
    [[nodiscard]] static size_t FamilyCount() noexcept;

    /// Back to the state of a new process: every entity unregistered, every family
    /// dropped, a new empty root. For tests and for a new world.
    static void Shutdown();

private:
    friend class KilnEntity;

    static std::shared_ptr<IFamily> FindFamily(std::type_index aKey);
    static void StoreFamily(std::type_index aKey, std::shared_ptr<IFamily> aFamily);
    static void EraseFamily(std::type_index aKey);
    static void OnComponentAdded(KilnEntity& aEntity, std::type_index aComponentType);
    static void OnComponentRemoved(KilnEntity& aEntity, std::type_index aComponentType);
    /// Takes a destroyed entity out of every family and every place of the list.
    static void ForgetEntity(KilnEntity& aEntity);
    template <typename TCall>
    static void ForEachFamily(TCall aCall);
};

} // namespace Kiln::Core
