#pragma once

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>

namespace Brindle {

/// The leaderboard's word lists, a data asset at "Brindle/NameData". Each field is one
/// Kiln JSON document in its stream form, {"content": {"names": [...]}}, Base64-encoded
/// because data assets are text (scripts/make_name_data.py writes the file).
class NameData : public Engine::Object {
public:
    static constexpr std::string_view ResourcePath = "Brindle/NameData";

    std::string names;       ///< the short list of player names (the leaderboard's)
    std::string firstNames;
    std::string middleNames;
    std::string places;

    [[nodiscard]] std::string_view DisplayName() const override { return "NameData"; }

    static void Describe(Engine::TypeBuilder<NameData>& aType)
    {
        aType.Field("names", &NameData::names)
            .Field("firstNames", &NameData::firstNames)
            .Field("middleNames", &NameData::middleNames)
            .Field("places", &NameData::places);
    }
};

} // namespace Brindle
