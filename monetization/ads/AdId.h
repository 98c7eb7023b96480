/*
 * Numbers the advert events for analytics and gives each value its name through the engine's
 * EnumNames trait.
 */
#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brindle {

/// The advertising events sent to analytics. AdBannerClick is never sent.
enum class AdId : int32_t {
    AdBannerClick = 0,
    AdBannerError = 1,
    AdRewardShow = 2,
    AdRewardClick = 3,
    AdRewardError = 4,
    AdInterError = 5,
    AdInterShow = 6,
    AdInterClick = 7,
};

} // namespace Brindle

template <>
struct Engine::EnumNames<Brindle::AdId> {
    // The names stand in value order: position 5 holds AdInterError, value 5. A new value needs
    // its name here and a larger array size.
    static constexpr std::array<std::string_view, 8> names{"AdBannerClick", "AdBannerError", "AdRewardShow",
                                                           "AdRewardClick", "AdRewardError", "AdInterError",
                                                           "AdInterShow",   "AdInterClick"};
};
