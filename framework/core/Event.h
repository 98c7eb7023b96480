#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Kiln::Core {

/// A small multicast callback. Handlers run in the order they were added.
/// - A handler added while the event is being raised first runs in the next raise.
/// - A handler removed while the event is being raised is not called afterwards.
/// Storage is reused: once the handler list has grown, adding and removing handlers
/// allocates nothing for callbacks that fit std::function's small buffer (plain
/// functions, lambdas capturing a pointer or two).
template <typename... TArgs>
class Event {
public:
    using Callback = std::function<void(TArgs...)>;
    /// Identifies one subscription; 0 is never handed out.
    using Id = uint32_t;

    /// Subscribes aCallback. aOwner is an optional tag for RemoveOwner.
    Id Add(Callback aCallback, const void* aOwner = nullptr)
    {
        const Id id = ++_lastId;
        Entry entry{id, aOwner, std::move(aCallback), false};
        ++_liveCount;
        // While raising, the entry vector must not move: the handler being run lives in it.
        if (_raiseDepth > 0)
            _added.push_back(std::move(entry));
        else
            _entries.push_back(std::move(entry));
        return id;
    }

    /// Unsubscribes one handler; false when aId is not subscribed.
    bool Remove(Id aId)
    {
        return RemoveWhere([aId](const Entry& aEntry) { return aEntry.id == aId; });
    }

    /// Unsubscribes the most recently added handler tagged with aOwner; false when none.
    bool RemoveOwner(const void* aOwner)
    {
        return RemoveWhere([aOwner](const Entry& aEntry) { return aEntry.owner == aOwner; });
    }

    /// Unsubscribes every handler.
    void Clear()
    {
        for (Entry& entry : _entries)
            entry.isRemoved = true;
        _added.clear();
        _liveCount = 0;
        Compact();
    }

    /// Number of subscribed handlers.
    [[nodiscard]] int Count() const noexcept { return _liveCount; }
    [[nodiscard]] bool HasListeners() const noexcept { return _liveCount > 0; }

    /// Calls every handler with the arguments. A handler that throws ends the raise; the
    /// event stays consistent and the exception reaches the caller.
    void Invoke(TArgs... aArgs)
    {
        if (_liveCount == 0)
            return;
        RaiseScope scope(*this);
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (!_entries[i].isRemoved)
                _entries[i].callback(aArgs...);
        }
    }
    void operator()(TArgs... aArgs) { Invoke(aArgs...); }

private:
    struct Entry {
        Id id;
        const void* owner;
        Callback callback;
        bool isRemoved;
    };

    struct RaiseScope {
        explicit RaiseScope(Event& aEvent) : event(aEvent) { ++event._raiseDepth; }
        ~RaiseScope()
        {
            if (--event._raiseDepth == 0)
                event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& event;
    };

    template <typename TPredicate>
    bool RemoveWhere(TPredicate aPredicate)
    {
        for (size_t i = _added.size(); i-- > 0;) {
            if (aPredicate(_added[i])) {
                _added.erase(_added.begin() + static_cast<std::ptrdiff_t>(i));
                --_liveCount;
                return true;
            }
        }
        for (size_t i = _entries.size(); i-- > 0;) {
            Entry& entry = _entries[i];
            if (!entry.isRemoved && aPredicate(entry)) {
                entry.isRemoved = true;
                --_liveCount;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Compact()
    {
        if (_raiseDepth > 0)
            return;
        std::erase_if(_entries, [](const Entry& aEntry) { return aEntry.isRemoved; });
        for (Entry& entry : _added)
            _entries.push_back(std::move(entry));
        _added.clear();
        _liveCount = static_cast<int>(_entries.size());
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _added; ///< subscribed during a raise, joined when it ends
    Id _lastId = 0;
    int _liveCount = 0;
    int _raiseDepth = 0;
};

} // namespace Kiln::Core
