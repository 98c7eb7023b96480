#pragma once

#include <deque>
#include <vector>

namespace Kiln::Core {

/// Owns the node objects of one family and hands them out again: Get() returns the most
/// recently returned spare node, or a new one when there is none. Returned nodes keep
/// their values. New nodes are laid out in chunks, so nodes walked together sit close in
/// memory; a node's address never changes while the pool lives.
template <typename T>
class KilnNodePool {
public:
    [[nodiscard]] T& Get()
    {
        if (_availList.empty())
            return _storage.emplace_back();
        T& node = *_availList.back();
        _availList.pop_back();
        return node;
    }
    /// Takes aNode back as a spare (it must have come from this pool).
    void Add(T& aNode) { _availList.push_back(&aNode); }

    /// Number of spare nodes.
    [[nodiscard]] size_t AvailableCount() const noexcept { return _availList.size(); }
    /// Number of nodes the pool has made.
    [[nodiscard]] size_t Size() const noexcept { return _storage.size(); }

private:
    std::deque<T> _storage;
    std::vector<T*> _availList;
};

} // namespace Kiln::Core
