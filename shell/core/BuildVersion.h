#pragma once

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>

namespace Brindle {

/// The build number, a data asset stored at "Brindle/BuildVersion" and written by the
/// build pipeline; the settings screen shows it.
class BuildVersion : public Engine::Object {
public:
    /// Resource path of the one stored instance.
    static constexpr std::string_view ResourcePath = "Brindle/BuildVersion";

    std::string value = "0";
    /// The project's page, where the rate-us pop-up sends a desktop player.
    std::string pageUrl;

    [[nodiscard]] std::string_view DisplayName() const override { return "BuildVersion"; }

    static void Describe(Engine::TypeBuilder<BuildVersion>& aType) { aType.Field("value", &BuildVersion::value).Field("pageUrl", &BuildVersion::pageUrl); }
};

} // namespace Brindle
