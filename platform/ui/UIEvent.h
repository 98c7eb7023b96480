#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// A small multicast callback of the UI toolkit (button events). Handlers run in the
/// order they were added. A handler added while the event runs first runs on the next
/// invocation; a handler removed while it runs is not called afterwards.
template <typename... Args>
class UIEvent {
public:
    using Callback = std::function<void(Args...)>;
    /// Identifies one subscription; 0 is never handed out.
    using Id = uint32_t;

    Id Add(Callback aCallback)
    {
        const Id id = ++_lastId;
        // While running, the handler list must not move: the running handler lives in it.
        (_runDepth > 0 ? _added : _entries).push_back({id, std::move(aCallback), false});
        return id;
    }
    /// False when aId is not subscribed.
    bool Remove(Id aId)
    {
        for (size_t i = 0; i < _added.size(); ++i)
            if (_added[i].id == aId) {
                _added.erase(_added.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        for (Entry& entry : _entries)
            if (entry.id == aId && !entry.isRemoved) {
                entry.isRemoved = true;
                Compact();
                return true;
            }
        return false;
    }
    void Clear()
    {
        for (Entry& entry : _entries)
            entry.isRemoved = true;
        _added.clear();
        Compact();
    }
    [[nodiscard]] int Count() const noexcept
    {
        int count = static_cast<int>(_added.size());
        for (const Entry& entry : _entries)
            count += entry.isRemoved ? 0 : 1;
        return count;
    }

    void Invoke(Args... aArgs)
    {
        ++_runDepth;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i)
            if (!_entries[i].isRemoved)
                _entries[i].callback(aArgs...);
        --_runDepth;
        Compact();
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool isRemoved;
    };

    void Compact()
    {
        if (_runDepth > 0)
            return;
        std::erase_if(_entries, [](const Entry& aEntry) { return aEntry.isRemoved; });
        for (Entry& entry : _added)
            _entries.push_back(std::move(entry));
        _added.clear();
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _added;
    Id _lastId = 0;
    int _runDepth = 0;
};

} // namespace Engine
