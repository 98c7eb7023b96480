#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

template <typename T> class TypeBuilder;

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::array<std::string_view, 4> names{"Float", "Int", "Bool", "Trigger"};
};

/// How a transition's condition tests its parameter: If / IfNot read a bool or trigger;
/// Greater, Less, Equals and NotEqual compare a float or integer with the threshold.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::array<std::string_view, 6> names{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};

/// A declared parameter and its value at start. Data: {"name": "IsEat", "type": "Bool"}.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    static void Describe(TypeBuilder<AnimatorParameter>& aType);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    static void Describe(TypeBuilder<AnimatorCondition>& aType);
};

/// A state the animator can be in: a clip of `length` seconds that loops or holds its end.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;

    static void Describe(TypeBuilder<AnimatorState>& aType);
};

/// A move from state `from` (empty: from any state) to state `to` when every condition holds
/// and, when `exitTime` is 0 or more, the clip has played that share of its length.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;

    static void Describe(TypeBuilder<AnimatorTransition>& aType);
};

/// Animation parameters of a character or device, and an optional small state list driven
/// by them. The game sets parameters ("IsCarrying", "Movement", "Operate"); the renderer
/// reads the parameters and the current state to pose meshes.
///
/// Parameters are declared in data (or with AddParameter). Setting or reading a parameter
/// that is not declared, or of another type, changes nothing, reads as false / 0, and logs a
/// warning once per animator and name. A trigger stays set until a transition that tests it
/// fires (the transition consumes every trigger it tests) or ResetTrigger clears it; with no
/// states a trigger stays set until reset.
///
/// Each LateUpdate, while enabled, the current state's clip advances by the frame's game
/// time times `speed`, then the first transition (in list order) that can fire does, at
/// most one per frame. A transition from any state never fires into the state already
/// current unless it tests a trigger. Parameters and the state are kept while the object is
/// inactive. Looking parameters up by name compares strings and allocates nothing.
class Animator : public Behaviour {
public:
    Animator() = default;

    /// Declares a parameter at its default value; a name declared already is left as it is.
    void AddParameter(AnimatorParameter aParameter);
    void AddParameter(std::string aName, AnimatorParameterType aType);
    void AddState(AnimatorState aState);
    void AddTransition(AnimatorTransition aTransition);
    [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const noexcept { return _parameters; }
    [[nodiscard]] bool HasParameter(std::string_view aName) const noexcept { return IndexOf(aName) >= 0; }

    void SetBool(std::string_view aName, bool aValue);
    /// A bool's value, or whether a trigger is set.
    [[nodiscard]] bool GetBool(std::string_view aName) const;
    void SetInteger(std::string_view aName, int aValue);
    [[nodiscard]] int GetInteger(std::string_view aName) const;
    void SetFloat(std::string_view aName, float aValue);
    [[nodiscard]] float GetFloat(std::string_view aName) const;
    void SetTrigger(std::string_view aName);
    void ResetTrigger(std::string_view aName);

    /// Playback rate of the clips; 1 is normal, 0 holds them.
    [[nodiscard]] float speed() const noexcept { return _speed; }
    void SetSpeed(float aSpeed) noexcept { _speed = aSpeed; }

    /// The current state's name; empty without states.
    [[nodiscard]] std::string_view currentStateName() const noexcept;
    [[nodiscard]] bool IsInState(std::string_view aName) const noexcept { return !_states.empty() && currentStateName() == aName; }
    /// Seconds into the current state's clip.
    [[nodiscard]] float stateTime() const noexcept { return _stateTime; }
    /// stateTime over the clip's length: 1 at the end of the first play, 2.5 halfway through a third loop.
    [[nodiscard]] float normalizedTime() const noexcept;
    /// Jumps to a state, at the start of its clip; an unknown name logs an error.
    void Play(std::string aStateName);

    static void Describe(TypeBuilder<Animator>& aType);

    void Awake() override;
    void LateUpdate() override;

private:
    struct Value {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    struct ResolvedTransition {
        int from = -1; ///< -1: any state
        int to = -1;   ///< -1: unresolved, never fires
        bool testsTrigger = false;
    };

    [[nodiscard]] int IndexOf(std::string_view aName) const noexcept;
    /// The parameter's index when it exists with one of the accepted types; warns otherwise.
    [[nodiscard]] int Find(std::string_view aName, AnimatorParameterType aType, bool aAcceptTrigger = false) const;
    [[nodiscard]] Value ValueAt(int aIndex) const noexcept;
    Value& MutableValue(int aIndex);
    [[nodiscard]] static Value DefaultValue(const AnimatorParameter& aParameter) noexcept;
    /// True the first time aName goes wrong on this animator.
    [[nodiscard]] bool IsFirstWarning(std::string_view aName) const;
    void Warn(const std::string& aMessage) const;
    // Event lists pass owned strings.
    void SetTriggerByName(std::string aName) { SetTrigger(aName); }
    void ResetTriggerByName(std::string aName) { ResetTrigger(aName); }
    void SetBoolByName(std::string aName, bool aValue) { SetBool(aName, aValue); }
    void SyncValues();
    void ResolveTransitions();
    [[nodiscard]] int StateIndex(std::string_view aName) const noexcept;
    [[nodiscard]] bool ConditionHolds(const AnimatorCondition& aCondition) const noexcept;
    [[nodiscard]] bool CanFire(const AnimatorTransition& aTransition, const ResolvedTransition& aResolved) const noexcept;
    void Fire(const AnimatorTransition& aTransition, int aTarget);

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    float _speed = 1.0f;

    std::vector<Value> _values;
    std::vector<ResolvedTransition> _resolved;
    bool _isResolved = false;
    int _currentState = 0;
    float _stateTime = 0.0f;
    mutable std::vector<std::string> _warnedNames;
};

} // namespace Engine
