#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Collider;

/// A component with an enabled switch and the lifecycle hooks, each optional:
/// - `Awake` once, when the object is first active in a live scene;
/// - `OnEnable` / `OnDisable` whenever the behaviour becomes (in)active-and-enabled;
/// - `Start` once, before the behaviour's first `Update`;
/// - `FixedUpdate` per fixed step, `Update` and `LateUpdate` per frame, only after `Start`;
/// - `OnDestroy` once, when an awoken behaviour is destroyed;
/// - trigger callbacks from the physics step.
class Behaviour : public Component {
public:
    [[nodiscard]] bool enabled() const noexcept { return _enabled; }
    void SetEnabled(bool aEnabled);
    /// Enabled and its object active in the hierarchy of a live scene.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept { return _isRunning; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// The per-frame hooks. A behaviour that leaves one as it is drops out of that hook's
    /// walk the first time it is called, so the frame loop visits only the behaviours with
    /// work for it (an override must not call these base versions).
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Trigger callbacks. One left as it is marks the behaviour the first time it is called,
    /// so trigger dispatch passes it by from then on (an override must not call these).
    virtual void OnTriggerEnter(Collider&);
    virtual void OnTriggerStay(Collider&);
    virtual void OnTriggerExit(Collider&);
    /// Trigger callbacks, for IgnoresTrigger.
    enum class TriggerEvent : uint8_t { Enter, Stay, Exit };
    /// True once this behaviour's callback for aEvent showed it has no work there.
    [[nodiscard]] bool IgnoresTrigger(TriggerEvent aEvent) const noexcept
    {
        return (_skippedTriggers & (1u << static_cast<unsigned>(aEvent))) != 0;
    }

    /// How a frame walk calls one hook of a behaviour.
    using FrameHookCall = void (*)(Behaviour&);
    /// Makes the frame walks call T's own FixedUpdate, Update and LateUpdate straight, as a
    /// bound callback would, instead of looking them up through the object at every call.
    /// Ignored unless this behaviour was built as exactly a T; a hook T does not make public
    /// keeps the virtual call. The component factories (AddComponent<T>, the type registry)
    /// call it on what they build, before attaching it; an unbound behaviour calls virtually.
    template <typename T> void BindFrameHooks() noexcept;

    /// Runs the routine up to its first wait now and resumes it in the routine phase.
    /// Fails with an error line and an empty handle when the object is inactive.
    RoutineHandle StartRoutine(Routine aRoutine);
    /// Stops a routine of this behaviour; an empty or finished handle is ignored.
    void StopRoutine(RoutineHandle& aHandle);
    void StopAllRoutines();

    ~Behaviour() override;

protected:
    Behaviour() noexcept;

private:
    friend class GameObject;
    friend class World;

    bool _enabled = true;
    bool _isAwake = false;
    bool _isStarted = false;
    bool _isRunning = false;   ///< active-and-enabled, listed in the world's walk
    bool _isDestroyed = false; ///< OnDestroy has run
    uint8_t _skippedHooks = 0; ///< bit per frame hook (World::...Hook) left as it is
    uint8_t _skippedTriggers = 0; ///< bit per TriggerEvent whose callback is left as it is
    int32_t _worldIndex = -1;  ///< slot in the world's behaviour list, -1 when not listed
    int32_t _pendingStartIndex = -1; ///< slot in the world's list of behaviours to start
    int32_t _hookIndex[3] = {-1, -1, -1}; ///< slot in each frame hook's walk, -1 when not in it

    const FrameHookCall* _frameHookCalls; ///< three calls, by World's hook numbers

    void SkipHook(int aHook);
};

namespace BoundFrameHooks {

// A hook called through its qualified name runs T's override (or the one T inherits)
// without a look-up; the walks know only Behaviour, so the cast is done here, per type.
template <typename T> void CallFixedUpdate(Behaviour& aBehaviour)
{
    if constexpr (requires(T& aTyped) { aTyped.T::FixedUpdate(); })
        static_cast<T&>(aBehaviour).T::FixedUpdate();
    else
        aBehaviour.FixedUpdate();
}
template <typename T> void CallUpdate(Behaviour& aBehaviour)
{
    if constexpr (requires(T& aTyped) { aTyped.T::Update(); })
        static_cast<T&>(aBehaviour).T::Update();
    else
        aBehaviour.Update();
}
template <typename T> void CallLateUpdate(Behaviour& aBehaviour)
{
    if constexpr (requires(T& aTyped) { aTyped.T::LateUpdate(); })
        static_cast<T&>(aBehaviour).T::LateUpdate();
    else
        aBehaviour.LateUpdate();
}
/// T's calls, in the order of World's hook numbers (FixedUpdate, Update, LateUpdate).
template <typename T>
inline constexpr Behaviour::FrameHookCall Calls[3] = {&CallFixedUpdate<T>, &CallUpdate<T>, &CallLateUpdate<T>};

} // namespace BoundFrameHooks

template <typename T> void Behaviour::BindFrameHooks() noexcept
{
    static_assert(std::is_base_of_v<Behaviour, T>, "BindFrameHooks needs a Behaviour type");
    if (typeid(*this) != typeid(T))
        return;
    _frameHookCalls = BoundFrameHooks::Calls<T>;
}

} // namespace Engine
