#pragma once

#include "framework/core/IFamily.h"
#include "framework/core/KilnEntity.h"
#include "framework/core/KilnNode.h"
#include "framework/core/KilnNodeList.h"
#include "framework/core/KilnNodePool.h"

#include <array>
#include <memory_resource>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Kiln::Core {

namespace Detail {
/// Throws std::invalid_argument when two slots share a type or there are too many slots.
void CheckNodeSlots(std::span<const KilnNodeSlot> aSlots, const std::type_info& aNodeType, size_t aMaxSlots);
} // namespace Detail

/// The registered entities that have a component for every slot of node type T, each
/// represented by one node from the family's pool. Owned by the engine until the node type
/// is released; whoever still holds its node list keeps the family alive, frozen.
///
/// Joining and leaving allocate nothing once the pool, the list and the entity map have
/// grown: the map's nodes come from a pool of their own.
template <typename T>
class KilnFamily final : public IFamily {
public:
    static_assert(std::is_base_of_v<KilnNode<>, T>, "a family's node type derives from KilnNode");
    static_assert(std::is_default_constructible_v<T>, "a node type needs a constructor without arguments");
    static constexpr size_t MaxSlots = 8;

    /// Throws std::invalid_argument when T lists two slots of one type.
    KilnFamily() : _components(T::NodeSlots().begin(), T::NodeSlots().end())
    {
        Detail::CheckNodeSlots(_components, typeid(T), MaxSlots);
    }

    [[nodiscard]] KilnNodeList<T>& Nodes() noexcept { return _nodes; }
    [[nodiscard]] const KilnNodeList<T>& Nodes() const noexcept { return _nodes; }
    /// The node of aEntity, or nullptr when it is not in the family.
    [[nodiscard]] T* NodeOf(const KilnEntity& aEntity) const
    {
        const auto found = _entities.find(&aEntity);
        return found != _entities.end() ? found->second : nullptr;
    }
    [[nodiscard]] const KilnNodePool<T>& Pool() const noexcept { return _pool; }

    void ComponentAdded(KilnEntity& aEntity, std::type_index) override
    {
        if (!_entities.contains(&aEntity))
            TryAdd(aEntity);
    }

    void ComponentRemoved(KilnEntity& aEntity, std::type_index aComponentType) override
    {
        if (!_entities.contains(&aEntity))
            return;
        for (const KilnNodeSlot& slot : _components) {
            if (slot.type == aComponentType) {
                RemoveEntity(aEntity);
                return;
            }
        }
    }

    void EntityAdded(KilnEntity& aEntity) override
    {
        if (!_entities.contains(&aEntity))
            TryAdd(aEntity);
    }

    void EntityRemoved(KilnEntity& aEntity) override
    {
        if (_entities.contains(&aEntity))
            RemoveEntity(aEntity);
    }

private:
    void TryAdd(KilnEntity& aEntity)
    {
        std::array<void*, MaxSlots> found{};
        for (size_t i = 0; i < _components.size(); ++i) {
            found[i] = _components[i].find(aEntity);
            if (found[i] == nullptr)
                return;
        }
        T& node = _pool.Get();
        _entities.emplace(&aEntity, &node);
        for (size_t i = 0; i < _components.size(); ++i)
            _components[i].fill(node, found[i]);
        _nodes.Add(node);
    }

    // The node goes back to the pool before it leaves the list, and keeps its values.
    void RemoveEntity(KilnEntity& aEntity)
    {
        const auto found = _entities.find(&aEntity);
        T& node = *found->second;
        _pool.Add(node);
        _entities.erase(found);
        _nodes.Remove(node);
    }

    KilnNodeList<T> _nodes;
    std::pmr::unsynchronized_pool_resource _entityMemory;
    std::pmr::unordered_map<const KilnEntity*, T*> _entities{&_entityMemory};
    std::vector<KilnNodeSlot> _components;
    KilnNodePool<T> _pool;
};

} // namespace Kiln::Core
