#pragma once

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

/// One level of the sequence: the scene that holds it.
struct LevelData {
    std::string sceneName;                  ///< scene name as the scene manager knows it ("Level0")
    bool isAllowForRandomSelection = false; ///< the random selection may pick this level

    static void Describe(Engine::TypeBuilder<LevelData>& aType)
    {
        aType.Field("sceneName", &LevelData::sceneName).Field("isAllowForRandomSelection", &LevelData::isAllowForRandomSelection);
    }
};

/// The ordered list of the game's levels, a data asset ("Brindle/LevelsPreset").
class LevelsPreset : public Engine::Object {
public:
    std::vector<LevelData> levels; ///< in play order; empty by default

    [[nodiscard]] std::string_view DisplayName() const override { return "LevelsPreset"; }

    static void Describe(Engine::TypeBuilder<LevelsPreset>& aType) { aType.Field("levels", &LevelsPreset::levels); }
};

} // namespace Brindle
