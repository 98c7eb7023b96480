#pragma once

#include "framework/inject/MemberList.h"
#include "framework/inject/TypeId.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Kiln::Inject {

/// What the container needs to know of a complete type: its identity, how to make one
/// (absent without a public constructor without arguments) and its injected members.
struct Type {
    TypeId id;
    /// Makes a new instance; null when the type cannot be made by the container.
    std::shared_ptr<void> (*create)() = nullptr;
    std::vector<InjectMember> (*members)() = nullptr;

    template <typename T>
    [[nodiscard]] static Type Of()
    {
        Type type{TypeId::Of<T>()};
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            type.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        type.members = &Detail::MembersOf<T>;
        return type;
    }
};

} // namespace Kiln::Inject
