/*
 * Builds the machine from the preset in Awake, then drives it by calling the current state's
 * Execute from Update. PerformState and a default AddState both switch through MakeCurrent, the
 * one place that runs Exit and Enter. Transitions and the current and default indices all refer to
 * positions in _states, so code that reorders that list must adjust them as RemoveState does.
 * _currentState has to match _currentStateIndex: null goes with -1.
 */
#include "framework/fsm/KilnFsmAgent.h"

#include "framework/A.h"
#include "framework/fsm/KilnFsmPreset.h"
#include "framework/fsm/KilnFsmState.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Instantiate.h"

#include <algorithm>
#include <string>

namespace Kiln::Fsm {

void KilnFsmAgent::Describe(Engine::TypeBuilder<KilnFsmAgent>& aType)
{
    aType.Field("finiteStateMachinePreset", &KilnFsmAgent::finiteStateMachinePreset).Field("debugLog", &KilnFsmAgent::debugLog);
}

void KilnFsmAgent::Awake() { Build(); }

void KilnFsmAgent::Update()
{
    if (_currentStateIndex >= 0 && _currentState != nullptr)
        _currentState->Execute();
}

void KilnFsmAgent::Build()
{
    _currentStateIndex = -1;
    if (finiteStateMachinePreset == nullptr) {
        A::Warning("KilnFsmAgent `" + gameObject().name() + "` have no FSM preset.", "KilnFsmAgent", this);
        return;
    }
    const KilnFsmPreset& preset = *finiteStateMachinePreset;
    const auto isDefault = [](const KilnFsmPreset::StateItem& aItem) { return aItem.isDefault; };
    const auto firstDefault = std::find_if(preset.states.begin(), preset.states.end(), isDefault);
    // Flags false, true, true give 1. Without a default the index is -1, which no loop index below
    // equals, so the agent starts with no current state.
    _defaultStateIndex = firstDefault != preset.states.end() ? static_cast<int>(firstDefault - preset.states.begin()) : -1;

    for (size_t i = 0; i < preset.states.size(); ++i) {
        const KilnFsmPreset::StateItem& item = preset.states[i];
        if (item.prefab == nullptr) {
            A::Assert(true, "KilnFsmAgent `" + std::string(preset.DisplayName()) + "` have no state prefab for `" + item.name + "` state!",
                      "KilnFsmAgent", this, true);
            continue;
        }
        Engine::GameObject& copy = Engine::Instantiate(*item.prefab, &transform());
        copy.SetName(item.name);
        auto* state = copy.GetComponent<KilnFsmState>();
        if (state == nullptr) {
            A::Assert(true, "KilnFsmAgent state `" + copy.name() + "` has no `KilnFsmState` component!", "KilnFsmAgent", this, true);
            Engine::GameObject::Destroy(&copy);
            continue;
        }
        // Create runs before AddState, so a default state is set up before its Enter. The object
        // is deactivated next, and MakeCurrent reactivates it if it is the default.
        state->Create(gameObject());
        copy.SetActive(false);
        // Only the first default enters: a second one would leave two states active.
        AddState(state, static_cast<int>(i) == _defaultStateIndex);
    }
    // The preset's transitions arrive after the default state has entered, so they cannot yet
    // permit a switch requested from that first Enter.
    for (const KilnFsmPreset::TransitionItem& transition : preset.transitions)
        AddTransition(transition.fromStateIndex, transition.toStateIndex);
}

bool KilnFsmAgent::PerformState(int aToStateIndex, bool aForce)
{
    if (aToStateIndex < 0 || aToStateIndex >= static_cast<int>(_states.size())) {
        A::Error("Can't perform state " + std::to_string(aToStateIndex) + ": the agent `" + gameObject().name() + "` has " +
                     std::to_string(_states.size()) + " states.",
                 "KilnFsmAgent", this);
        return false;
    }
    // The current state is no exception as a target: it needs a transition to itself or force, and
    // then goes through Exit and Enter again.
    if (!aForce && !ContainsTransition(_currentStateIndex, aToStateIndex)) {
        if (debugLog)
            A::Warning("Can't find transition from `" + StateName(_currentStateIndex) + "` to `" + StateName(aToStateIndex) + "` state!",
                       "KilnFsmAgent", this);
        return false;
    }
    MakeCurrent(aToStateIndex);
    return true;
}

// Does not check aIndex: PerformState validates it and AddState passes the last position.
void KilnFsmAgent::MakeCurrent(int aIndex)
{
    // The old state exits while its object is still active and the agent still reports it as
    // current.
    if (_currentState != nullptr) {
        _currentState->Exit();
        _currentState->gameObject().SetActive(false);
    }
    // Index and pointer change before activation and Enter, so a PerformState called from Enter
    // already starts from the new state.
    _currentStateIndex = aIndex;
    _currentState = _states[static_cast<size_t>(aIndex)];
    _currentState->gameObject().SetActive(true);
    _currentState->Enter();
}

// Neither calls Create nor deactivates the object; Build does both beforehand. _defaultStateIndex
// stays as it is, whatever aIsDefault says.
void KilnFsmAgent::AddState(KilnFsmState* aState, bool aIsDefault)
{
    if (aState == nullptr)
        return;
    // IndexOf finds only the first position, so a state may be held once.
    if (Contains(aState)) {
        if (debugLog)
            A::Warning("Can't to add state `" + aState->gameObject().name() + "` because it is already exists!", "KilnFsmAgent", this);
        return;
    }
    _states.push_back(aState);
    if (aIsDefault)
        MakeCurrent(static_cast<int>(_states.size()) - 1);
}

void KilnFsmAgent::AddTransition(int aFromStateIndex, int aToStateIndex)
{
    if (debugLog && ContainsTransition(aFromStateIndex, aToStateIndex))
        A::Warning("Transition from `" + StateName(aFromStateIndex) + "` to `" + StateName(aToStateIndex) + " already exists!",
                   "KilnFsmAgent", this);
    _transitions.push_back({aFromStateIndex, aToStateIndex});
}

bool KilnFsmAgent::Contains(const KilnFsmState* aState) const { return IndexOf(aState) >= 0; }

bool KilnFsmAgent::ContainsTransition(int aFromStateIndex, int aToStateIndex) const
{
    return std::any_of(_transitions.begin(), _transitions.end(),
                       [&](const Pair& aPair) { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
}

void KilnFsmAgent::RemoveState(KilnFsmState* aState)
{
    // Removing state 1 from transitions 0 to 1, 0 to 2 and 2 to 0 drops the first and renumbers
    // the others to 0 to 1 and 1 to 0; a current index of 2 becomes 1.
    const int index = IndexOf(aState);
    if (index < 0)
        return;
    // The current state is dropped without a call to Exit. Its index becomes -1 here, which the
    // renumbering below leaves alone.
    if (index == _currentStateIndex) {
        _currentState = nullptr;
        _currentStateIndex = -1;
    }
    Engine::GameObject::Destroy(&aState->gameObject());
    _states.erase(_states.begin() + index);
    // Walking backwards means an erase shifts only entries already visited. The test precedes the
    // decrement, so the unsigned counter never wraps inside the body.
    for (size_t i = _transitions.size(); i-- > 0;)
        if (_transitions[i].from == index || _transitions[i].to == index)
            _transitions.erase(_transitions.begin() + static_cast<std::ptrdiff_t>(i));
    // Later states moved down one place; what referred to them follows.
    const auto follow = [index](int& aIndex) {
        if (aIndex > index)
            --aIndex;
    };
    for (Pair& pair : _transitions) {
        follow(pair.from);
        follow(pair.to);
    }
    follow(_currentStateIndex);
    if (_defaultStateIndex == index)
        _defaultStateIndex = -1;
    follow(_defaultStateIndex);
}

void KilnFsmAgent::RemoveTransition(int aFromStateIndex, int aToStateIndex)
{
    // Of doubled transitions one remains, so the switch stays allowed until each copy is removed.
    const auto found = std::find_if(_transitions.begin(), _transitions.end(),
                                    [&](const Pair& aPair) { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
    if (found != _transitions.end())
        _transitions.erase(found);
}

void KilnFsmAgent::Clear()
{
    _currentStateIndex = -1;
    _currentState = nullptr;
    for (KilnFsmState* state : _states)
        Engine::GameObject::Destroy(&state->gameObject());
    _states.clear();
    _transitions.clear();
}

// Compares pointers. AddState never stores null, so null yields -1 and RemoveState ignores it.
int KilnFsmAgent::IndexOf(const KilnFsmState* aState) const
{
    const auto found = std::find(_states.begin(), _states.end(), aState);
    return found != _states.end() ? static_cast<int>(found - _states.begin()) : -1;
}

// Accepts any index, so messages can name the current state even when it is -1.
std::string KilnFsmAgent::StateName(int aIndex) const
{
    if (aIndex < 0 || aIndex >= static_cast<int>(_states.size()))
        return "none";
    return _states[static_cast<size_t>(aIndex)]->gameObject().name();
}

} // namespace Kiln::Fsm
