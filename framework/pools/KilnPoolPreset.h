#pragma once

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Kiln::Pools {

/// A list of templates to pool, with their sizes and growth rules; a data asset
/// (`{"asset": "KilnPoolPreset", "fields": {"items": [...]}}`).
class KilnPoolPreset : public Engine::Object {
public:
    /// One pool: its template, how many copies to make up front and how it may grow.
    struct Item {
        Engine::GameObject* prefab = nullptr; ///< the template copied; its name names the pool
        int initialSize = 0;                  ///< copies made when the pool is created
        bool isGrow = false;                  ///< the pool makes another copy when it runs empty
        bool isLimitCapacity = false;         ///< growth stops at maxCapacity
        int maxCapacity = 0;                  ///< most copies the pool ever makes, initial ones included
        bool isOpened = false;                ///< editor display state only

        static void Describe(Engine::TypeBuilder<Item>& aType);
    };

    std::vector<Item> items; ///< in loading order; empty by default

    [[nodiscard]] std::string_view DisplayName() const override { return "KilnPoolPreset"; }

    static void Describe(Engine::TypeBuilder<KilnPoolPreset>& aType);
};

} // namespace Kiln::Pools
