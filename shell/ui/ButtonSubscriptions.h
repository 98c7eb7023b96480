#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "shell/ui/UIButtonTrigger.h"

#include <functional>
#include <utility>
#include <vector>

namespace Brindle {

/// The click handlers a view holds on its buttons while it is shown. Add subscribes,
/// Clear unsubscribes every one of them (from buttons that still live).
class ButtonSubscriptions {
public:
    ButtonSubscriptions() = default;
    ButtonSubscriptions(const ButtonSubscriptions&) = delete;
    ButtonSubscriptions& operator=(const ButtonSubscriptions&) = delete;
    ~ButtonSubscriptions() { Clear(); }

    /// Runs aHandler on every click of aButton; nothing without a button.
    void Add(UIButtonTrigger* aButton, std::function<void()> aHandler)
    {
        if (aButton == nullptr)
            return;
        _entries.emplace_back(Engine::Handle<UIButtonTrigger>(aButton), aButton->EventClick.Add(std::move(aHandler)));
    }

    void Clear()
    {
        for (auto& [button, id] : _entries)
            if (UIButtonTrigger* live = button.Get())
                live->EventClick.Remove(id);
        _entries.clear();
    }

    [[nodiscard]] bool IsEmpty() const noexcept { return _entries.empty(); }

private:
    std::vector<std::pair<Engine::Handle<UIButtonTrigger>, Kiln::Core::Event<>::Id>> _entries;
};

} // namespace Brindle
