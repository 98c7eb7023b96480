/*
 * Keeps a behaviour's state in step with the lists the world walks, and hands its routines to the
 * current world. The base frame hooks and trigger callbacks act as detectors: when one runs, no
 * override took the call, so it records a bit, and a frame hook also leaves its walk. Switching
 * takes effect only once the object is active and the behaviour awake; until then just the flag is
 * stored.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"

#include <string>

namespace Engine {
namespace {

void CallFixedUpdate(Behaviour& aBehaviour) { aBehaviour.FixedUpdate(); }
void CallUpdate(Behaviour& aBehaviour) { aBehaviour.Update(); }
void CallLateUpdate(Behaviour& aBehaviour) { aBehaviour.LateUpdate(); }

/// The calls of a behaviour whose type no factory bound: through the object's own look-up.
constexpr Behaviour::FrameHookCall VirtualFrameHookCalls[3] = {&CallFixedUpdate, &CallUpdate, &CallLateUpdate};
static_assert(World::FixedUpdateHook == 0 && World::UpdateHook == 1 && World::LateUpdateHook == 2,
              "frame hook calls are kept in the order of World's hook numbers");

} // namespace

Behaviour::Behaviour() noexcept : _frameHookCalls(VirtualFrameHookCalls) { _isBehaviour = true; }

Behaviour::~Behaviour()
{
    if (World::HasCurrent()) {
        World& world = World::Current();
        world.Unregister(*this);
        world.StopRoutinesOf(*this);
    }
    // From here on IsBehaviour answers false, so ComponentCast no longer returns a pointer to a
    // part that is already destroyed.
    _isBehaviour = false;
}

void Behaviour::Update() { SkipHook(World::UpdateHook); }

void Behaviour::FixedUpdate() { SkipHook(World::FixedUpdateHook); }

void Behaviour::LateUpdate() { SkipHook(World::LateUpdateHook); }

void Behaviour::OnTriggerEnter(Collider&) { _skippedTriggers |= 1u << static_cast<unsigned>(TriggerEvent::Enter); }

void Behaviour::OnTriggerStay(Collider&) { _skippedTriggers |= 1u << static_cast<unsigned>(TriggerEvent::Stay); }

void Behaviour::OnTriggerExit(Collider&) { _skippedTriggers |= 1u << static_cast<unsigned>(TriggerEvent::Exit); }

void Behaviour::SkipHook(int aHook)
{
    // With UpdateHook 1 and LateUpdateHook 2, a behaviour that skips both ends up with 0b110.
    _skippedHooks = static_cast<uint8_t>(_skippedHooks | (1u << aHook));
    if (World::HasCurrent())
        World::Current().DropFromHook(*this, aHook);
}

void Behaviour::SetEnabled(bool aEnabled)
{
    if (_enabled == aEnabled)
        return;
    _enabled = aEnabled;
    GameObject& object = gameObject();
    if (!object.activeInHierarchy() || !_isAwake)
        return;
    World& world = World::Current();
    if (aEnabled && !_isRunning) {
        // Set before the calls below, so a SetEnabled(false) made inside OnEnable finds the
        // behaviour running and takes it out again at once.
        _isRunning = true;
        world.Register(*this);
        OnEnable();
    } else if (!aEnabled && _isRunning) {
        _isRunning = false;
        world.Unregister(*this);
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine aRoutine)
{
    // The test here covers the object only, not this behaviour's enabled switch.
    if (!gameObject().activeInHierarchy()) {
        LogConsole::LogError("Routine couldn't be started because the game object '" + gameObject().name() +
                             "' is inactive");
        return {};
    }
    return World::Current().StartRoutine(*this, std::move(aRoutine));
}

void Behaviour::StopRoutine(RoutineHandle& aHandle)
{
    if (World::HasCurrent())
        World::Current().StopRoutine(aHandle);
    aHandle = {};
}

void Behaviour::StopAllRoutines()
{
    if (World::HasCurrent())
        World::Current().StopRoutinesOf(*this);
}

} // namespace Engine
