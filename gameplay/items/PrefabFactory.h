#pragma once

#include "contracts/ItemType.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

#include <string>
#include <string_view>

class Item;

/// Draws items and money pickups from the `ObjectPooler`'s pools. What it returns is still
/// inactive and under the pooler: the caller activates and places it.
class PrefabFactory {
public:
    PrefabFactory() = delete;

    /// The pool that holds items of aType (1 to 20, in a fixed order that is not the
    /// type's value order); 0, the money pool, for a value outside the enumeration.
    [[nodiscard]] static int PoolIndexOf(ItemType aType) noexcept;
    /// A free item of aType; nullptr (logged) without a pooler or when its pool is fixed and exhausted.
    [[nodiscard]] static Item* SpawnItem(ItemType aType);
    /// The pool of money pickups.
    static constexpr int MoneyPoolIndex = 0;

    /// A free object of pool aPoolIndex as its component T (aWhat names it in the log);
    /// nullptr (logged) as for SpawnItem, or when the object has no T.
    template <typename T>
    [[nodiscard]] static T* Spawn(int aPoolIndex, std::string_view aWhat)
    {
        Engine::GameObject* object = SpawnObject(aPoolIndex, aWhat);
        if (object == nullptr)
            return nullptr;
        T* component = object->GetComponent<T>();
        if (component == nullptr)
            Engine::LogConsole::LogError("PrefabFactory: " + object->name() + " in pool " + std::to_string(aPoolIndex) + " is no " +
                                         std::string(aWhat));
        return component;
    }

private:
    /// A free object of pool aPoolIndex; nullptr (logged) without a pooler or when the pool
    /// is fixed and exhausted.
    [[nodiscard]] static Engine::GameObject* SpawnObject(int aPoolIndex, std::string_view aWhat);
};
