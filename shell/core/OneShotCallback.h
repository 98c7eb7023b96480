#pragma once

#include <functional>
#include <utility>

namespace Brindle {

/// A callback that runs at most once: Fire calls it and clears it. It is taken out before it
/// runs, so it may register the next one-shot callback from inside itself. Setting a new
/// one replaces the pending one.
class OneShotCallback {
public:
    void Set(std::function<void()> aCallback) { _callback = std::move(aCallback); }
    void Clear() { _callback = nullptr; }
    [[nodiscard]] bool IsSet() const noexcept { return static_cast<bool>(_callback); }

    /// Runs and clears the pending callback; nothing when none is set.
    void Fire()
    {
        if (!_callback)
            return;
        std::function<void()> callback = std::move(_callback);
        _callback = nullptr;
        callback();
    }

private:
    std::function<void()> _callback;
};

} // namespace Brindle
