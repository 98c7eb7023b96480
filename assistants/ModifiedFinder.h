#pragma once

#include "assistants/IAssistantExtention.h"
#include "platform/core/Behaviour.h"

#include <memory>
#include <vector>

/// Base of the target finders with a state machine: `_allStates` built at start in a fixed
/// order, `_currentState` one of them. State changes happen only inside FindTargets, that
/// is only when the assistant has run out of targets. The machine is not saved: after a
/// restart of the game every finder begins in its initial state.
template <typename State>
class ModifiedFinder : public Engine::Behaviour, public IAssistantExtention {
public:
    /// The current state; nullptr before start.
    [[nodiscard]] State* CurrentState() const noexcept { return _currentState; }
    /// Every state, in the finder's order.
    [[nodiscard]] const std::vector<std::unique_ptr<State>>& AllStates() const noexcept { return _allStates; }

protected:
    void SwitchStateWhere(StateTest aIsOfClass) override
    {
        for (const std::unique_ptr<State>& state : _allStates) {
            if (aIsOfClass(*state)) {
                _currentState = state.get();
                return;
            }
        }
    }
    /// Appends a newly created state of class T.
    template <typename T, typename... Args>
    void AddState(Args&&... aArgs)
    {
        _allStates.push_back(std::make_unique<T>(std::forward<Args>(aArgs)...));
    }

    State* _currentState = nullptr;
    std::vector<std::unique_ptr<State>> _allStates;
};
