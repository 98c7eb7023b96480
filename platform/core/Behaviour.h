#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>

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

    /// Runs the routine up to its first wait now and resumes it in the routine phase.
    /// Fails with an error line and an empty handle when the object is inactive.
    RoutineHandle StartRoutine(Routine aRoutine);
    /// Stops a routine of this behaviour; an empty or finished handle is ignored.
    void StopRoutine(RoutineHandle& aHandle);
    void StopAllRoutines();

    ~Behaviour() override;

protected:
    Behaviour() noexcept { _isBehaviour = true; }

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

    void SkipHook(int aHook);
};

} // namespace Engine
