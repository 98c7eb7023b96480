#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

namespace Kiln::Fsm {

class KilnFsmPreset;
class KilnFsmState;

/// A finite state machine whose states are objects under the agent: built from its preset
/// when the agent is created, it keeps exactly one state current (its object active, the
/// others inactive), runs the current state every frame and switches on request when a
/// transition allows it.
///
/// State indices are positions in the agent's state list. Removing a state renumbers the
/// states after it, and the transitions, the current and the default index follow them.
class KilnFsmAgent : public Engine::Behaviour {
public:
    struct Pair {
        int from = 0;
        int to = 0;
    };

    KilnFsmPreset* finiteStateMachinePreset = nullptr; ///< set in data
    bool debugLog = false;                             ///< warn about refused or doubled states and transitions

    void Awake() override;
    void Update() override;

    /// Switches to the state at aToStateIndex when a transition from the current state to it
    /// exists, or always when aForce. False (nothing changed) otherwise, and for an index
    /// out of range (logged as an error). Without a current state only a forced switch works.
    bool PerformState(int aToStateIndex, bool aForce = false);
    /// Appends a state not yet held; aIsDefault makes it current at once (exiting the one
    /// that was). A state already held is refused.
    void AddState(KilnFsmState* aState, bool aIsDefault);
    /// Appends a transition (also a doubled one; debugLog warns about it).
    void AddTransition(int aFromStateIndex, int aToStateIndex);
    [[nodiscard]] bool Contains(const KilnFsmState* aState) const;
    [[nodiscard]] bool ContainsTransition(int aFromStateIndex, int aToStateIndex) const;
    /// Destroys a held state's object and drops it with every transition from or to it.
    /// Removing the current state leaves the agent without one.
    void RemoveState(KilnFsmState* aState);
    /// Drops the first matching transition.
    void RemoveTransition(int aFromStateIndex, int aToStateIndex);
    /// No current state; every state's object destroyed; no states and no transitions.
    void Clear();

    [[nodiscard]] int CurrentStateIndex() const noexcept { return _currentStateIndex; }
    [[nodiscard]] int DefaultStateIndex() const noexcept { return _defaultStateIndex; }
    [[nodiscard]] KilnFsmState* CurrentState() const noexcept { return _currentState; }
    [[nodiscard]] const std::vector<KilnFsmState*>& States() const noexcept { return _states; }
    [[nodiscard]] const std::vector<Pair>& Transitions() const noexcept { return _transitions; }

    static void Describe(Engine::TypeBuilder<KilnFsmAgent>& aType);

private:
    void Build();
    void MakeCurrent(int aIndex);
    [[nodiscard]] int IndexOf(const KilnFsmState* aState) const;
    [[nodiscard]] std::string StateName(int aIndex) const;

    int _currentStateIndex = -1;
    int _defaultStateIndex = -1;
    std::vector<KilnFsmState*> _states;
    KilnFsmState* _currentState = nullptr;
    std::vector<Pair> _transitions;
};

} // namespace Kiln::Fsm
