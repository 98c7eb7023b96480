/*
 * Runs a small state machine driven by named parameters. Game code writes values through the typed
 * setters, and once per frame LateUpdate advances the current state's clip and tests the
 * transitions against those values. Declared data and run-time data sit in parallel vectors:
 * _values follows _parameters and _resolved follows _transitions, index for index, so SyncValues
 * or ResolveTransitions has to bring them level after something is added. State names become
 * indices when transitions are resolved, while condition parameters are looked up by name at each
 * test.
 */
#include "platform/animation/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>

namespace Engine {
namespace {

// Relies on the names array listing its strings in enumerator order, as the enumerator's number is
// the index.
std::string_view TypeName(AnimatorParameterType aType)
{
    return EnumNames<AnimatorParameterType>::names[static_cast<size_t>(aType)];
}

} // namespace

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& aType)
{
    aType.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& aType)
{
    aType.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& aType)
{
    aType.Field("name", &AnimatorState::name).Field("length", &AnimatorState::length).Field("loop", &AnimatorState::loop);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& aType)
{
    aType.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("exitTime", &AnimatorTransition::exitTime);
}

// The current state, its clip time and the parameter values are run-time data and are left out.
// Triggers and bools are bound through the ByName forms, which take owned strings.
void Animator::Describe(TypeBuilder<Animator>& aType)
{
    aType.Field("parameters", &Animator::_parameters)
        .Field("states", &Animator::_states)
        .Field("transitions", &Animator::_transitions)
        .Field("speed", &Animator::_speed)
        .Method("Play", &Animator::Play)
        .Method("SetTrigger", &Animator::SetTriggerByName)
        .Method("ResetTrigger", &Animator::ResetTriggerByName)
        .Method("SetBool", &Animator::SetBoolByName);
}

// Names are the keys, so the first declaration wins and a second one, even of another type, is
// dropped without a log. SyncValues then gives the new parameter its slot and leaves earlier
// values alone.
void Animator::AddParameter(AnimatorParameter aParameter)
{
    if (IndexOf(aParameter.name) >= 0)
        return;
    _parameters.push_back(std::move(aParameter));
    SyncValues();
}

void Animator::AddParameter(std::string aName, AnimatorParameterType aType)
{
    AnimatorParameter parameter;
    parameter.name = std::move(aName);
    parameter.type = aType;
    AddParameter(std::move(parameter));
}

void Animator::AddState(AnimatorState aState)
{
    _states.push_back(std::move(aState));
    // Indices resolved earlier stay correct, since states are only appended, but a transition that
    // named this state before it existed needs another resolve.
    _isResolved = false;
}

void Animator::AddTransition(AnimatorTransition aTransition)
{
    _transitions.push_back(std::move(aTransition));
    // _resolved no longer matches _transitions in length; LateUpdate rebuilds it before indexing
    // both with the same counter.
    _isResolved = false;
}

void Animator::SetBool(std::string_view aName, bool aValue)
{
    if (const int index = Find(aName, AnimatorParameterType::Bool); index >= 0)
        MutableValue(index).flag = aValue;
}

// Passes the accept-trigger flag, which SetBool does not: a trigger can be read as a bool but not
// written as one.
bool Animator::GetBool(std::string_view aName) const
{
    const int index = Find(aName, AnimatorParameterType::Bool, true);
    return index >= 0 && ValueAt(index).flag;
}

void Animator::SetInteger(std::string_view aName, int aValue)
{
    if (const int index = Find(aName, AnimatorParameterType::Int); index >= 0)
        MutableValue(index).integer = aValue;
}

int Animator::GetInteger(std::string_view aName) const
{
    const int index = Find(aName, AnimatorParameterType::Int);
    return index >= 0 ? ValueAt(index).integer : 0;
}

void Animator::SetFloat(std::string_view aName, float aValue)
{
    if (const int index = Find(aName, AnimatorParameterType::Float); index >= 0)
        MutableValue(index).number = aValue;
}

float Animator::GetFloat(std::string_view aName) const
{
    const int index = Find(aName, AnimatorParameterType::Float);
    return index >= 0 ? ValueAt(index).number : 0.0f;
}

void Animator::SetTrigger(std::string_view aName)
{
    if (const int index = Find(aName, AnimatorParameterType::Trigger); index >= 0)
        MutableValue(index).flag = true;
}

void Animator::ResetTrigger(std::string_view aName)
{
    if (const int index = Find(aName, AnimatorParameterType::Trigger); index >= 0)
        MutableValue(index).flag = false;
}

// The view points into _states, so it must not be kept across AddState, which may move the
// strings. The range check also covers an animator without states, where _currentState is 0.
std::string_view Animator::currentStateName() const noexcept
{
    if (_currentState < 0 || static_cast<size_t>(_currentState) >= _states.size())
        return {};
    return _states[static_cast<size_t>(_currentState)].name;
}

// Looping clips are not wrapped, so the result counts plays: a 2 second clip at 5 seconds gives
// 2.5. A length of zero or less counts as finished and gives 1, which also avoids the division.
float Animator::normalizedTime() const noexcept
{
    if (_currentState < 0 || static_cast<size_t>(_currentState) >= _states.size())
        return 0.0f;
    const float length = _states[static_cast<size_t>(_currentState)].length;
    return length > 0.0f ? _stateTime / length : 1.0f;
}

// A state chosen before Awake survives it, because ResolveTransitions keeps an index that is in
// range. Conditions and exit times are not consulted and no trigger is consumed; playing the
// current state again rewinds it.
void Animator::Play(std::string aStateName)
{
    const int index = StateIndex(aStateName);
    if (index < 0) {
        LogConsole::LogError("Animator '" + std::string(gameObject().name()) + "': no state \"" + aStateName + "\" to play");
        return;
    }
    _currentState = index;
    _stateTime = 0.0f;
}

void Animator::Awake()
{
    SyncValues();
    ResolveTransitions();
}

void Animator::LateUpdate()
{
    if (_states.empty())
        return;
    // Besides matching _resolved to _transitions, this puts _currentState in range, which the
    // indexing below depends on.
    if (!_isResolved)
        ResolveTransitions();

    const AnimatorState& state = _states[static_cast<size_t>(_currentState)];
    // The floor at zero stops a negative speed at the clip's start.
    _stateTime = std::max(0.0f, _stateTime + Time::deltaTime() * _speed);
    // A clip that does not loop stops at its length, so its normalized time tops out at 1 and an
    // exit time above 1 is never met.
    if (!state.loop)
        _stateTime = std::min(_stateTime, std::max(state.length, 0.0f));

    for (size_t i = 0; i < _transitions.size(); ++i) {
        if (CanFire(_transitions[i], _resolved[i])) {
            Fire(_transitions[i], _resolved[i].to);
            // Fire has changed the state and reset its time, so going on would test the remaining
            // transitions against the new state in the same frame.
            return;
        }
    }
}

int Animator::IndexOf(std::string_view aName) const noexcept
{
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == aName)
            return static_cast<int>(i);
    return -1;
}

// Gate for the public getters and setters: on -1 a setter does nothing and a getter returns false
// or 0. Missing names and wrong types share one warning list, so a name that has warned for either
// stays quiet afterwards.
int Animator::Find(std::string_view aName, AnimatorParameterType aType, bool aAcceptTrigger) const
{
    const int index = IndexOf(aName);
    if (index < 0) {
        if (IsFirstWarning(aName))
            Warn("no parameter \"" + std::string(aName) + "\"");
        return -1;
    }
    const AnimatorParameterType type = _parameters[static_cast<size_t>(index)].type;
    if (type != aType && !(aAcceptTrigger && type == AnimatorParameterType::Trigger)) {
        if (IsFirstWarning(aName))
            Warn("parameter \"" + std::string(aName) + "\" is a " + std::string(TypeName(type)) + ", not a " +
                            std::string(TypeName(aType)));
        return -1;
    }
    return index;
}

// Being const, it cannot grow _values, so a parameter without a slot yet reads as its declared
// default. The index must come from IndexOf or Find, as _parameters is indexed unchecked.
Animator::Value Animator::ValueAt(int aIndex) const noexcept
{
    const auto index = static_cast<size_t>(aIndex);
    if (index < _values.size())
        return _values[index];
    return DefaultValue(_parameters[index]);
}

// The reference holds only until _values next grows, so callers write through it at once.
Animator::Value& Animator::MutableValue(int aIndex)
{
    // Values are sized when the animator wakes or declares a parameter; one set up in data
    // on an object that never woke gets them here.
    if (static_cast<size_t>(aIndex) >= _values.size())
        SyncValues();
    return _values[static_cast<size_t>(aIndex)];
}

// A trigger starts unset even when its data has defaultBool true.
Animator::Value Animator::DefaultValue(const AnimatorParameter& aParameter) noexcept
{
    return {aParameter.defaultFloat, aParameter.defaultInt, aParameter.type == AnimatorParameterType::Bool && aParameter.defaultBool};
}

// Asking also records the name, so call it only when a warning will follow. The list is mutable to
// let const getters do this.
bool Animator::IsFirstWarning(std::string_view aName) const
{
    // Checked before any message is built: a bad name set every frame must not allocate.
    if (std::find(_warnedNames.begin(), _warnedNames.end(), aName) != _warnedNames.end())
        return false;
    _warnedNames.emplace_back(aName);
    return true;
}

void Animator::Warn(const std::string& aMessage) const
{
    LogConsole::LogWarning("Animator '" + std::string(gameObject().name()) + "': " + aMessage);
}

// Fills only the new slots: with 3 values and 5 parameters, entries 3 and 4 get defaults while 0
// to 2 keep what the game has set.
void Animator::SyncValues()
{
    const size_t start = _values.size();
    _values.resize(_parameters.size());
    for (size_t i = start; i < _parameters.size(); ++i)
        _values[i] = DefaultValue(_parameters[i]);
}

void Animator::ResolveTransitions()
{
    // Marked done even if some transitions turn out bad, so their errors are logged once per
    // resolve and not every frame.
    _isResolved = true;
    _resolved.assign(_transitions.size(), {});
    if (_currentState < 0 || static_cast<size_t>(_currentState) >= _states.size())
        _currentState = 0;
    for (size_t i = 0; i < _transitions.size(); ++i) {
        const AnimatorTransition& transition = _transitions[i];
        ResolvedTransition& resolved = _resolved[i];
        resolved.from = transition.from.empty() ? -1 : StateIndex(transition.from);
        resolved.to = StateIndex(transition.to);
        // An unknown source also yields -1, the mark for any state. Without this check a misspelt
        // source would let the transition fire from everywhere, so its target is voided instead.
        const bool isFromValid = transition.from.empty() || resolved.from >= 0;
        if (resolved.to < 0 || !isFromValid) {
            resolved.to = -1;
            LogConsole::LogError("Animator '" + std::string(gameObject().name()) + "': transition " + std::to_string(i) +
                                 " names a state that does not exist (\"" + (isFromValid ? transition.to : transition.from) +
                                 "\"); it never fires");
            continue;
        }
        for (const AnimatorCondition& condition : transition.conditions) {
            const int parameter = IndexOf(condition.parameter);
            if (parameter < 0) {
                resolved.to = -1;
                LogConsole::LogError("Animator '" + std::string(gameObject().name()) + "': transition " +
                                     std::to_string(i) + " tests \"" + condition.parameter +
                                     "\", which is not a parameter; it never fires");
                break;
            }
            // One trigger among the conditions is enough. CanFire then lets an any-state
            // transition re-enter the current state, which cannot repeat by itself because Fire
            // clears the trigger.
            resolved.testsTrigger = resolved.testsTrigger ||
                                    _parameters[static_cast<size_t>(parameter)].type == AnimatorParameterType::Trigger;
        }
    }
}

int Animator::StateIndex(std::string_view aName) const noexcept
{
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == aName)
            return static_cast<int>(i);
    return -1;
}

bool Animator::ConditionHolds(const AnimatorCondition& aCondition) const noexcept
{
    const int index = IndexOf(aCondition.parameter);
    if (index < 0)
        return false;
    const Value value = ValueAt(index);
    const AnimatorParameterType type = _parameters[static_cast<size_t>(index)].type;
    // Integers are compared as floats, and Equals and NotEqual use no tolerance.
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(value.integer) : value.number;
    switch (aCondition.mode) {
    case AnimatorConditionMode::If: return value.flag;
    case AnimatorConditionMode::IfNot: return !value.flag;
    case AnimatorConditionMode::Greater: return number > aCondition.threshold;
    case AnimatorConditionMode::Less: return number < aCondition.threshold;
    case AnimatorConditionMode::Equals: return number == aCondition.threshold;
    case AnimatorConditionMode::NotEqual: return number != aCondition.threshold;
    }
    // Reached only if the mode holds a number outside the enumerators.
    return false;
}

// Index tests come first and the string lookups of the conditions last. With no conditions and a
// negative exit time, a transition passes as soon as its source state is current.
bool Animator::CanFire(const AnimatorTransition& aTransition, const ResolvedTransition& aResolved) const noexcept
{
    if (aResolved.to < 0)
        return false;
    if (aResolved.from >= 0 && aResolved.from != _currentState)
        return false;
    // Any-state transitions would otherwise re-enter their target every frame their bools hold.
    if (aResolved.from < 0 && aResolved.to == _currentState && !aResolved.testsTrigger)
        return false;
    // Measured on whichever state is current, after this frame's advance: with a 2 second clip, an
    // exit time of 0.9 lets the transition through from 1.8 seconds on.
    if (aTransition.exitTime >= 0.0f && normalizedTime() < aTransition.exitTime)
        return false;
    for (const AnimatorCondition& condition : aTransition.conditions)
        if (!ConditionHolds(condition))
            return false;
    return true;
}

// Clears each trigger this transition tests, whatever the condition's mode; other triggers stay
// set for later transitions. The clip time is reset along with the state, or the new clip would
// start partway through.
void Animator::Fire(const AnimatorTransition& aTransition, int aTarget)
{
    for (const AnimatorCondition& condition : aTransition.conditions) {
        const int index = IndexOf(condition.parameter);
        if (index >= 0 && _parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger)
            MutableValue(index).flag = false;
    }
    _currentState = aTarget;
    _stateTime = 0.0f;
}

} // namespace Engine
