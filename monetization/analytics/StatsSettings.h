#pragma once

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>

namespace Brindle {

/// The analytics settings, a data asset at "Brindle/StatsSettings". Loaded on request;
/// nothing in the game reads the fields.
class StatsSettings : public Engine::Object {
public:
    static constexpr std::string_view ResourcePath = "Brindle/StatsSettings";

    std::string apiKey;
    bool debugMode = false;

    [[nodiscard]] std::string_view DisplayName() const override { return "StatsSettings"; }

    static void Describe(Engine::TypeBuilder<StatsSettings>& aType)
    {
        aType.Field("apiKey", &StatsSettings::apiKey).Field("debugMode", &StatsSettings::debugMode);
    }
};

} // namespace Brindle
