#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

/// The kinds of floating label. A label's kind is the enumerator's name ("Dollar"), so
/// templates and callers may give it as text.
enum class LabelKind : int32_t { Default = 0, Coin = 1, Dollar = 2 };

template <>
struct Engine::EnumNames<LabelKind> {
    static constexpr std::array<std::string_view, 3> names{"Default", "Coin", "Dollar"};
};

/// The enumerator's name; "Default" for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view LabelKindName(LabelKind aKind) noexcept
{
    const auto index = static_cast<size_t>(aKind);
    const auto& names = Engine::EnumNames<LabelKind>::names;
    return index < names.size() ? names[index] : names[0];
}
