/*
 * Drives the frame and owns what it runs: scenes, services, behaviour lists, routines and the
 * destroy queue. Step calls the phases in a fixed order, and code called from a phase may
 * register, unregister, start, stop or queue more work while a list is being walked. The lists
 * cope by leaving null holes and by looping on an index against the current size. Behaviours store
 * their own positions in the lists, so holes are closed only in CompactBehaviours, outside the
 * walks. Routines live in reusable slots, told apart by a generation number.
 */
#include "platform/core/World.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {

// Set early in the constructor and cleared as the last act of the destructor, so Current still
// works while scenes and services are torn down.
World* gCurrent = nullptr;

/// Keeps holes in the behaviour list stable while a walk runs.
struct WalkGuard {
    int& depth;
    explicit WalkGuard(int& aDepth) : depth(aDepth) { ++depth; }
    ~WalkGuard() { --depth; }
};

} // namespace

World::World()
{
    if (gCurrent != nullptr) {
        std::fprintf(stderr, "Engine::World: a second world was created; there is one per process\n");
        std::abort();
    }
    gCurrent = this;
    Time::Reset();
    _behaviours.reserve(1024);
    for (HookWalk& walk : _hookWalks)
        walk.members.reserve(1024);
    _pendingStarts.reserve(1024);
    _routines.reserve(256);
    _destroyQueue.reserve(256);
    _destroyScratch.reserve(256);
    _activeScene = &CreateScene("Main");
    _storageScene = &CreateScene("Storage", false);
}

World::~World()
{
    for (size_t i = 0; i < _services.size(); ++i)
        _services[i]->OnWorldEnding();
    // Scenes go in reverse order of creation, each destroying its objects.
    while (!_scenes.empty()) {
        _scenes.back()->DestroyAll();
        _scenes.pop_back();
    }
    for (RoutineEntry& entry : _routines)
        if (entry.root)
            Routine::DestroyChain(entry.root);
    // Members are destroyed in reverse order of declaration, so _hooks would be gone before
    // _services. Emptying the list here lets a service destructor, such as Input's, still call
    // RemoveHook. Popping from the back also destroys a service before those created ahead of it.
    while (!_services.empty())
        _services.pop_back();
    gCurrent = nullptr;
}

World& World::Current()
{
    if (gCurrent == nullptr) {
        std::fprintf(stderr, "Engine::World::Current: no world exists\n");
        std::abort();
    }
    return *gCurrent;
}

bool World::HasCurrent() noexcept { return gCurrent != nullptr; }

void World::Step(float aDeltaTime)
{
    Time::BeginFrame(aDeltaTime < 0.0f ? 0.0f : aDeltaTime);
    RunHooks(FramePhase::Input);
    RunFixedSteps();
    // A new behaviour gets no frame hook before this call has bound it, so one registered before
    // the frame misses this frame's FixedUpdate, and one registered during Update waits for the
    // next frame.
    RunStarts();
    RunUpdates();
    ResumeRoutines();
    RunHooks(FramePhase::Tweens);
    RunLateUpdates();
    RunHooks(FramePhase::Render);
    RunDestroys();
    CompactBehaviours();
    RunHooks(FramePhase::EndOfFrame);
}

void World::RunFrames(int aFrames, float aDeltaTime)
{
    for (int i = 0; i < aFrames; ++i)
        Step(aDeltaTime);
}

int World::AddHook(FramePhase aPhase, Hook aHook)
{
    const int id = _nextHookId++;
    _hooks[static_cast<size_t>(aPhase)].push_back({id, std::move(aHook)});
    return id;
}

void World::RemoveHook(int aId)
{
    for (auto& hooks : _hooks)
        std::erase_if(hooks, [aId](const HookEntry& aEntry) { return aEntry.id == aId; });
}

void World::RunHooks(FramePhase aPhase)
{
    auto& hooks = _hooks[static_cast<size_t>(aPhase)];
    for (size_t i = 0; i < hooks.size(); ++i)
        hooks[i].hook();
}

template <int Hook> void World::RunBehaviourHook()
{
    WalkGuard guard(_walkDepth);
    std::vector<HookWalkEntry>& members = _hookWalks[Hook].members;
    // Index walk: hooks may register behaviours (appended) or drop them (holes). Each entry
    // holds its bound call, so a call reads the list and then only what the hook itself
    // reads; asking for the behaviours ahead would fetch lines the hook may never touch.
    for (size_t i = 0; i < members.size(); ++i) {
        const HookWalkEntry entry = members[i];
        if (entry.call == nullptr) // a hole, or not started yet
            continue;
        entry.call(*entry.behaviour);
    }
}

void World::RunFixedSteps()
{
    const double step = Time::fixedDeltaTime();
    _accumulator += Time::deltaTime();
    int steps = 0;
    // A small tolerance keeps 0.02 s frames from skipping a step to rounding.
    while (_accumulator + 1e-7 >= step && steps < _maxFixedSteps) {
        Time::BeginFixedStep();
        RunBehaviourHook<FixedUpdateHook>();
        RunHooks(FramePhase::PhysicsStep);
        Time::EndFixedStep();
        _accumulator -= step;
        ++steps;
    }
    // A full step is left here only when the cap stopped the loop. With a step of 0.02, a cap of 8
    // and 0.21 accumulated, eight steps use 0.16 and leave 0.05; fmod drops two whole steps and
    // keeps 0.01, so no backlog builds up.
    if (_accumulator >= step)
        _accumulator = std::fmod(_accumulator, step);
    // The tolerance can run a step slightly early, for example at 0.01999995, which leaves a tiny
    // negative remainder; it is dropped.
    if (_accumulator < 0.0)
        _accumulator = 0.0;
    _fixedStepsLastFrame = steps;
}

void World::RunStarts()
{
    WalkGuard guard(_walkDepth);
    // Registration order, as the full list has it; behaviours registered by a Start are
    // started in the same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Behaviour* behaviour = _pendingStarts[i];
        if (behaviour == nullptr)
            continue;
        _pendingStarts[i] = nullptr;
        behaviour->_pendingStartIndex = -1;
        if (!behaviour->_isStarted) {
            // Set before Start is called: if Start unregisters and registers the behaviour again,
            // Register sees it as started, binds its calls at once and does not queue a second
            // Start.
            behaviour->_isStarted = true;
            for (int hook = 0; hook < 3; ++hook)
                if (behaviour->_hookIndex[hook] >= 0)
                    _hookWalks[hook].members[static_cast<size_t>(behaviour->_hookIndex[hook])].call =
                        behaviour->_frameHookCalls[hook];
            behaviour->Start();
        }
    }
    _pendingStarts.clear();
}

void World::RunUpdates() { RunBehaviourHook<UpdateHook>(); }

void World::RunLateUpdates() { RunBehaviourHook<LateUpdateHook>(); }

// A second call while registered does nothing. With _skippedHooks equal to 5, bits 0 and 2 are set
// and only the Update walk gets an entry. A behaviour already started is bound at once, while a
// new one gets a null call and waits in _pendingStarts.
void World::Register(Behaviour& aBehaviour)
{
    if (aBehaviour._worldIndex >= 0)
        return;
    aBehaviour._worldIndex = static_cast<int32_t>(_behaviours.size());
    _behaviours.push_back(&aBehaviour);
    for (int hook = 0; hook < 3; ++hook) {
        if ((aBehaviour._skippedHooks & (1u << hook)) != 0)
            continue;
        std::vector<HookWalkEntry>& members = _hookWalks[hook].members;
        aBehaviour._hookIndex[hook] = static_cast<int32_t>(members.size());
        members.push_back({&aBehaviour, aBehaviour._isStarted ? aBehaviour._frameHookCalls[hook] : nullptr});
    }
    if (!aBehaviour._isStarted && aBehaviour._pendingStartIndex < 0) {
        aBehaviour._pendingStartIndex = static_cast<int32_t>(_pendingStarts.size());
        _pendingStarts.push_back(&aBehaviour);
    }
}

// Leaves a hole rather than erasing, because erasing would shift the later entries under a running
// walk and make their stored _hookIndex wrong. Calling it again for the same hook does nothing, so
// holes stays an exact count.
void World::DropFromHook(Behaviour& aBehaviour, int aHook) noexcept
{
    int32_t& index = aBehaviour._hookIndex[aHook];
    if (index < 0)
        return;
    HookWalk& walk = _hookWalks[aHook];
    walk.members[static_cast<size_t>(index)] = {nullptr, nullptr};
    index = -1;
    ++walk.holes;
}

void World::Unregister(Behaviour& aBehaviour)
{
    if (aBehaviour._worldIndex < 0)
        return;
    _behaviours[static_cast<size_t>(aBehaviour._worldIndex)] = nullptr;
    aBehaviour._worldIndex = -1;
    ++_holes;
    for (int hook = 0; hook < 3; ++hook)
        DropFromHook(aBehaviour, hook);
    if (aBehaviour._pendingStartIndex >= 0) {
        _pendingStarts[static_cast<size_t>(aBehaviour._pendingStartIndex)] = nullptr;
        aBehaviour._pendingStartIndex = -1;
    }
}

// Closes the holes in place, keeping registration order, and rewrites the index each behaviour
// stores. For entries A, hole, C, the write position is 1 when C is read, so C moves from 2 to 1
// and the list shrinks to two. The write position never passes the read position, so no unread
// entry is overwritten.
void World::CompactBehaviours()
{
    if (_walkDepth > 0)
        return;
    for (int hook = 0; hook < 3; ++hook) {
        HookWalk& walk = _hookWalks[hook];
        if (walk.holes == 0)
            continue;
        size_t write = 0;
        for (const HookWalkEntry& entry : walk.members) {
            if (entry.behaviour == nullptr)
                continue;
            entry.behaviour->_hookIndex[hook] = static_cast<int32_t>(write);
            walk.members[write++] = entry;
        }
        walk.members.resize(write);
        walk.holes = 0;
    }
    if (_holes == 0)
        return;
    size_t write = 0;
    for (size_t read = 0; read < _behaviours.size(); ++read) {
        Behaviour* behaviour = _behaviours[read];
        if (behaviour == nullptr)
            continue;
        behaviour->_worldIndex = static_cast<int32_t>(write);
        _behaviours[write++] = behaviour;
    }
    _behaviours.resize(write);
    _holes = 0;
}

// Routines -----------------------------------------------------------------

RoutineHandle World::StartRoutine(Behaviour& aOwner, Routine aRoutine)
{
    Routine::Handle root = aRoutine.Release();
    if (!root)
        return {};
    uint32_t index;
    if (!_freeRoutines.empty()) {
        index = _freeRoutines.back();
        _freeRoutines.pop_back();
    } else {
        index = static_cast<uint32_t>(_routines.size());
        _routines.push_back({});
    }
    RoutineEntry& entry = _routines[index];
    entry.root = root;
    entry.owner = &aOwner;
    entry.isRunning = true;
    entry.isExecuting = true;
    entry.lastStepFrame = Time::frameCount();
    // Taken before the first step, because FreeRoutine raises the generation. If the routine ends
    // in that step, the caller gets a handle of, say, generation 1 to a slot now at 2, and it
    // reads as not running.
    const RoutineHandle handle{index, entry.generation};

    const bool unfinished = Routine::Step(root, true);
    // The step may have started routines and grown the table.
    RoutineEntry& after = _routines[index];
    after.isExecuting = false;
    if (!unfinished || !after.isRunning)
        FreeRoutine(index);
    return handle;
}

void World::ResumeRoutines()
{
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < _routines.size(); ++i) {
        // Passes over routines already stepped this frame, such as one started in Update or by
        // another routine in this loop, so that none advances twice in a frame.
        if (!_routines[i].isRunning || _routines[i].lastStepFrame == frame)
            continue;
        _routines[i].isExecuting = true;
        _routines[i].lastStepFrame = frame;
        const bool unfinished = Routine::Step(_routines[i].root, false);
        RoutineEntry& entry = _routines[i];
        entry.isExecuting = false;
        if (!unfinished || !entry.isRunning)
            FreeRoutine(static_cast<uint32_t>(i));
    }
}

// Resets the slot and offers it for reuse before destroying the chain, so code run by that
// destruction may start or stop routines; entry is not touched after it. The raised generation
// makes old handles to the slot stale.
void World::FreeRoutine(uint32_t aIndex)
{
    RoutineEntry& entry = _routines[aIndex];
    Routine::Handle root = entry.root;
    entry.root = {};
    entry.owner = nullptr;
    entry.isRunning = false;
    ++entry.generation;
    _freeRoutines.push_back(aIndex);
    if (root)
        Routine::DestroyChain(root);
}

void World::StopRoutine(RoutineHandle aHandle)
{
    if (!IsRoutineRunning(aHandle))
        return;
    RoutineEntry& entry = _routines[aHandle.index];
    entry.isRunning = false;
    // A routine that stops itself is freed once its step returns.
    if (!entry.isExecuting)
        FreeRoutine(aHandle.index);
}

void World::StopRoutinesOf(const Behaviour& aOwner)
{
    for (size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i].isRunning && _routines[i].owner == &aOwner)
            StopRoutine({static_cast<uint32_t>(i), _routines[i].generation});
}

bool World::IsRoutineRunning(RoutineHandle aHandle) const noexcept
{
    if (aHandle.index >= _routines.size())
        return false;
    const RoutineEntry& entry = _routines[aHandle.index];
    return entry.generation == aHandle.generation && entry.isRunning;
}

// HasCurrent comes first because Current aborts the process when no world exists.
bool RoutineHandle::IsRunning() const noexcept
{
    return World::HasCurrent() && World::Current().IsRoutineRunning(*this);
}

// Scenes and destruction -----------------------------------------------------

Scene& World::CreateScene(std::string aName, bool aIsLive)
{
    _scenes.push_back(std::make_unique<Scene>(std::move(aName), aIsLive));
    return *_scenes.back();
}

void World::UnloadScene(Scene& aScene)
{
    if (&aScene == _storageScene)
        return;
    aScene.DestroyAll();
    auto found = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& aOwned) { return aOwned.get() == &aScene; });
    if (found == _scenes.end())
        return;
    if (_activeScene == &aScene)
        _activeScene = _scenes.front().get() != &aScene ? _scenes.front().get() : nullptr;
    _scenes.erase(found);
    // Done after the erase, because CreateScene appends to _scenes and could invalidate found.
    if (_activeScene == nullptr)
        _activeScene = &CreateScene("Main");
}

Scene& World::ActiveScene() { return *_activeScene; }

Scene& World::StorageScene() { return *_storageScene; }

void World::QueueDestroy(Object& aObject) { _destroyQueue.push_back(aObject.Id()); }

void World::RunDestroys()
{
    // Destroy hooks may queue more destroys; those run in the same pass.
    while (!_destroyQueue.empty()) {
        // After the swap, new requests go to the emptied queue, not to the vector being iterated;
        // the outer loop then takes them in another round.
        _destroyScratch.swap(_destroyQueue);
        for (const ObjectId id : _destroyScratch) {
            Object* object = Object::Resolve(id);
            if (object == nullptr)
                continue;
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                GameObject::DestroyImmediate(gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                component->gameObject().RemoveComponentNow(component);
            }
        }
        _destroyScratch.clear();
    }
}

} // namespace Engine
