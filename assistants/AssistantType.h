#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

/// What an assistant carries: a porter takes raw goods from their source to a machine's
/// input, a loader takes finished goods from a machine's output to the sales counter.
enum class AssistantType : int32_t {
    Porter = 0,
    Loader = 1,
};

template <>
struct Engine::EnumNames<AssistantType> {
    static constexpr std::array<std::string_view, 2> names{"Porter", "Loader"};
};
