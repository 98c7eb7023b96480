#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brindle {

/// Whose health a bar shows; only a Player bar blinks when low.
enum class HealthBarKind : int32_t { Player = 0, Enemy = 1 };

} // namespace Brindle

template <>
struct Engine::EnumNames<Brindle::HealthBarKind> {
    static constexpr std::array<std::string_view, 2> names{"Player", "Enemy"};
};
