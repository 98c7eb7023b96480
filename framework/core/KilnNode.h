#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <tuple>
#include <typeindex>
#include <typeinfo>

namespace Kiln::Core {

class KilnEntity;

template <typename... TComponents>
class KilnNode;

/// One property of a node type: the declared type it is keyed by, how to find a
/// component of that type on an entity, and how to store it in the node.
struct KilnNodeSlot {
    std::type_index type;
    /// The entity's component of the slot's type (derived types included), or nullptr.
    void* (*find)(KilnEntity& aEntity);
    /// Stores what find returned into the node's property.
    void (*fill)(KilnNode<>& aNode, void* aComponent);
};

/// Base of every node type: the owning entity.
template <>
class KilnNode<> {
public:
    KilnNode() = default;
    virtual ~KilnNode() = default;
    KilnNode(const KilnNode&) = default;
    KilnNode& operator=(const KilnNode&) = default;

    [[nodiscard]] KilnEntity* Entity() const noexcept { return _entity; }
    void SetEntity(KilnEntity* aEntity) noexcept { _entity = aEntity; }

private:
    KilnEntity* _entity = nullptr;
};

namespace Detail {
std::type_index EntitySlotType() noexcept;
void* FindEntitySlot(KilnEntity& aEntity);
void FillEntitySlot(KilnNode<>& aNode, void* aComponent);
/// The entity's first component that is a T and is not being destroyed (KilnEntity.h).
template <typename T>
T* FindComponent(KilnEntity& aEntity);
} // namespace Detail

/// A node of one to six components: `Entity`, then `Component1` … `ComponentN` in the
/// order of the template arguments. Borrowed pointers into the scene; a family fills them
/// when an entity joins and leaves them as they were when the node goes back to its pool.
///
/// Its slots (what a family matches and fills) are listed by NodeSlots(): Entity first,
/// then one per component. A node type deriving from this one may hide NodeSlots() with a
/// list of its own.
template <typename... TComponents>
class KilnNode : public KilnNode<> {
public:
    static constexpr std::size_t ComponentCount = sizeof...(TComponents);
    static_assert(ComponentCount >= 1 && ComponentCount <= 6, "a node holds one to six components");

    /// The I-th component (1-based), as in Component1() … Component6().
    template <std::size_t I>
    [[nodiscard]] auto* Component() const noexcept
    {
        return std::get<I - 1>(_components);
    }
    template <std::size_t I, typename T>
    void SetComponent(T* aComponent) noexcept
    {
        std::get<I - 1>(_components) = aComponent;
    }

    [[nodiscard]] auto* Component1() const noexcept { return Component<1>(); }
    [[nodiscard]] auto* Component2() const noexcept requires(ComponentCount >= 2) { return Component<2>(); }
    [[nodiscard]] auto* Component3() const noexcept requires(ComponentCount >= 3) { return Component<3>(); }
    [[nodiscard]] auto* Component4() const noexcept requires(ComponentCount >= 4) { return Component<4>(); }
    [[nodiscard]] auto* Component5() const noexcept requires(ComponentCount >= 5) { return Component<5>(); }
    [[nodiscard]] auto* Component6() const noexcept requires(ComponentCount >= 6) { return Component<6>(); }

    /// Entity, then Component1 … ComponentN.
    [[nodiscard]] static std::span<const KilnNodeSlot> NodeSlots() noexcept
    {
        static const auto slots = MakeSlots(std::index_sequence_for<TComponents...>{});
        return slots;
    }

private:
    template <std::size_t... I>
    static std::array<KilnNodeSlot, ComponentCount + 1> MakeSlots(std::index_sequence<I...>)
    {
        return {KilnNodeSlot{Detail::EntitySlotType(), &Detail::FindEntitySlot, &Detail::FillEntitySlot},
                KilnNodeSlot{typeid(TComponents),
                             [](KilnEntity& aEntity) -> void* { return Detail::FindComponent<TComponents>(aEntity); },
                             [](KilnNode<>& aNode, void* aComponent) {
                                 static_cast<KilnNode&>(aNode).template SetComponent<I + 1>(
                                     static_cast<TComponents*>(aComponent));
                             }}...};
    }

    std::tuple<TComponents*...> _components{};
};

} // namespace Kiln::Core
