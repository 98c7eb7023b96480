#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

/// What carriers do at a conveyor tray.
enum class ConveyorContainerActionType : int32_t {
    Place = 0,  ///< carriers put items of the tray's type in
    Pickup = 1, ///< carriers take finished items out
};

template <>
struct Engine::EnumNames<ConveyorContainerActionType> {
    static constexpr std::array<std::string_view, 2> names{"Place", "Pickup"};
};
