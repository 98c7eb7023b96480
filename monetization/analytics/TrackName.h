#pragma once

#include "platform/scene/FieldTraits.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Brindle {

/// The text form of an enumeration value: its name when Engine::EnumNames lists it, else
/// its number.
template <typename E>
std::string TrackName(E aId)
{
    static_assert(std::is_enum_v<E>);
    const auto index = static_cast<long long>(aId);
    const auto& names = Engine::EnumNames<E>::names;
    if (index >= 0 && static_cast<size_t>(index) < names.size())
        return std::string(names[static_cast<size_t>(index)]);
    return std::to_string(index);
}

} // namespace Brindle
