#pragma once

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

/// One price of a cost table.
struct CostData {
    std::string Key; ///< the name an area asks for ("mill"); compared exactly, case-sensitive
    int Value = 0;   ///< money, before the table's multiplier

    static void Describe(Engine::TypeBuilder<CostData>& aType) { aType.Field("Key", &CostData::Key).Field("Value", &CostData::Value); }
};

/// A cost table, a data asset ("Progression/Costs/..."): prices by key and one multiplier
/// applied to all of them.
class CostConfig : public Engine::Object {
public:
    int Multiplier = 1;
    std::vector<CostData> Struct; ///< scanned from index 0; the first matching key wins

    [[nodiscard]] std::string_view DisplayName() const override { return "CostConfig"; }

    static void Describe(Engine::TypeBuilder<CostConfig>& aType)
    {
        aType.Field("Multiplier", &CostConfig::Multiplier).Field("Struct", &CostConfig::Struct);
    }
};
