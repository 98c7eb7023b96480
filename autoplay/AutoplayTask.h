#pragma once

#include "contracts/ItemType.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

#include <string_view>

namespace Engine {
class GameObject;
} // namespace Engine

/// One thing the autoplay sets out to do: what, at which object, where on the floor to stand
/// for it, and for item tasks the item type moved. A task refers to its target through a
/// handle, so a target gone meanwhile reads as nullptr.
struct AutoplayTask {
    enum class Kind { None, Buy, CollectMoney, Take, Give, Trash };

    Kind kind = Kind::None;
    Engine::Handle<Engine::GameObject> target;
    Engine::Vector3 point; ///< where on the floor the target's trigger is (y = 0)
    ItemType type = ItemType::Agriculture_Wheat; ///< the type taken, given or trashed; unused otherwise

    /// A word or two for aKind, as progress lines show it ("idle" for None).
    [[nodiscard]] static std::string_view NameOf(Kind aKind) noexcept;
    [[nodiscard]] bool IsItemTask() const noexcept { return kind == Kind::Take || kind == Kind::Give || kind == Kind::Trash; }
};
