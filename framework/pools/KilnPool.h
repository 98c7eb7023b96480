#pragma once

#include "framework/pools/KilnPoolContainer.h"
#include "framework/pools/KilnPoolPreset.h"
#include "framework/utils/KilnEnum.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln::Pools {

/// The pools of the running world, found by template name. Pools live from Add to the end
/// of the world (one per process in the game); there is no removal.
class KilnPool {
public:
    /// The transform under which new pools place their holder objects (none: scene roots).
    static void SetParent(Engine::Transform* aParent);
    /// Creates a pool for aSource under a new object named after its template.
    static void Add(const KilnPoolPreset::Item& aSource);

    /// An object from the first pool named aName (exact, case-sensitive), activated; nullptr
    /// when the pool gives none, or (with an editor warning) when no pool has that name.
    static Engine::GameObject* Get(std::string_view aName);
    static Engine::GameObject* Get(std::string_view aName, Engine::Vector3 aPosition);
    static Engine::GameObject* Get(std::string_view aName, Engine::Vector3 aPosition, Engine::Quaternion aRotation);

    /// The object's component T, or nullptr.
    template <typename T, typename... TPose>
        requires std::derived_from<T, Engine::Component>
    static T* Get(std::string_view aName, TPose... aPose)
    {
        Engine::GameObject* object = Get(aName, aPose...);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    /// The pool named after an enumeration value's name.
    template <typename T, Utils::ListedEnum E, typename... TPose>
        requires std::derived_from<T, Engine::Component>
    static T* Get(E aEnumName, TPose... aPose)
    {
        return Get<T>(EnumName(aEnumName), aPose...);
    }
    template <Utils::ListedEnum E, typename... TPose>
    static Engine::GameObject* Get(E aEnumName, TPose... aPose)
    {
        return Get(EnumName(aEnumName), aPose...);
    }

    /// The pool with that name, or nullptr.
    [[nodiscard]] static KilnPoolContainer* GetContainer(std::string_view aName);
    /// Every pool's name, in creation order.
    [[nodiscard]] static std::vector<std::string> GetPoolNames();
    /// Names of the pools whose top object has a component T; an empty pool is first grown
    /// by one copy for the test.
    template <typename T>
    [[nodiscard]] static std::vector<std::string> GetPoolNames()
    {
        std::vector<std::string> names;
        for (KilnPoolContainer* pool : Pools()) {
            if (pool->Top() == nullptr)
                pool->Add(pool->Populate());
            const KilnPoolable* top = pool->Top();
            if (top != nullptr && top->gameObject().GetComponent<T>() != nullptr)
                names.push_back(pool->name);
        }
        return names;
    }

    /// A forced line "Pool `name` grew by N" for every pool that made copies.
    static void DebugInfo();

private:
    [[nodiscard]] static std::vector<KilnPoolContainer*> Pools();
    template <Utils::ListedEnum E>
    [[nodiscard]] static std::string_view EnumName(E aValue)
    {
        for (const auto& entry : KilnEnumEntries(aValue))
            if (entry.value == aValue)
                return entry.name;
        return {};
    }
};

} // namespace Kiln::Pools
