#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnNode.h"
#include "framework/core/KilnNodeList.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Kiln::Core {

template <typename... TComponents>
class KilnSimpleSystem;

/// A convenience system that executes every frame; every hook is empty.
template <>
class KilnSimpleSystem<> : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}

    /// Kept for the owner's bookkeeping; the scenario does not read it.
    [[nodiscard]] int32_t Priority() const noexcept { return _priority; }
    void SetPriority(int32_t aPriority) noexcept { _priority = aPriority; }
    /// An engine object kept for the owner (borrowed, may be null); nothing reads it either.
    [[nodiscard]] ::Engine::Object* Engine() const noexcept { return _engine; }
    void SetEngine(::Engine::Object* aEngine) noexcept { _engine = aEngine; }

private:
    int32_t _priority = 0;
    ::Engine::Object* _engine = nullptr;
};

/// A system over the nodes of KilnNode<TComponents...>: it takes the live node list when
/// added, releases the node type when removed, and each frame calls UpdateNode for every
/// node from the last to the first, so UpdateNode may unregister its own entity.
template <typename... TComponents>
class KilnSimpleSystem : public KilnSimpleSystem<> {
public:
    using Node = KilnNode<TComponents...>;

    void AddedToEngine() override { _nodes = KilnEngine::GetNodes<Node>(); }
    void RemovedFromEngine() override
    {
        KilnEngine::ReleaseNodes(_nodes);
        _nodes.reset();
    }
    void Execute() override
    {
        if (_nodes == nullptr)
            return;
        const KilnNodeList<Node>& nodes = *_nodes;
        for (int32_t i = nodes.Count() - 1; i >= 0; --i) {
            if (i >= nodes.Count())
                continue;
            Visit(nodes[i], std::index_sequence_for<TComponents...>{});
        }
    }

protected:
    /// Called once per node and frame with the node's components in order.
    virtual void UpdateNode(TComponents*... aComponents) { ((void)aComponents, ...); }

    /// The node list while the system is in a scenario, else null.
    [[nodiscard]] const std::shared_ptr<KilnNodeList<Node>>& Nodes() const noexcept { return _nodes; }

private:
    template <std::size_t... I>
    void Visit(Node& aNode, std::index_sequence<I...>)
    {
        UpdateNode(aNode.template Component<I + 1>()...);
    }

    std::shared_ptr<KilnNodeList<Node>> _nodes;
};

} // namespace Kiln::Core
