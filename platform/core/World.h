#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Behaviour;
class GameObject;
class Scene;

/// Points of the frame where engine services run their work.
enum class FramePhase : uint8_t {
    Input,      ///< first: pointer and touch events are gathered
    PhysicsStep,///< inside each fixed step, after FixedUpdate: simulation and trigger callbacks
    Tweens,     ///< after routines resume
    Render,     ///< after LateUpdate
    EndOfFrame, ///< after deferred destroys: the store commits
    Count
};

/// An engine service owned by the world (physics, navigation, tweens, input, UI).
/// Services outlive every scene object, so components may call them until they go.
class WorldService {
public:
    virtual ~WorldService() = default;
    /// Called when the world ends, before its scenes are destroyed, while every object
    /// still exists (drop work that refers to them).
    virtual void OnWorldEnding() {}
};

/// The frame loop and the owner of every scene; one per process. Each `Step`:
/// 1. input; 2. fixed steps from an accumulator (FixedUpdate, physics, triggers);
/// 3. Start for new behaviours, then Update; 4. routines resume; 5. tweens;
/// 6. LateUpdate; 7. render; 8. deferred destroys, then end-of-frame services.
class World {
public:
    using Hook = std::function<void()>;
    /// The behaviours' frame hooks, each walked over its own list.
    static constexpr int FixedUpdateHook = 0;
    static constexpr int UpdateHook = 1;
    static constexpr int LateUpdateHook = 2;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The process's world. Asserts that one exists.
    [[nodiscard]] static World& Current();
    [[nodiscard]] static bool HasCurrent() noexcept;

    /// Runs one frame of aDeltaTime unscaled seconds.
    void Step(float aDeltaTime);
    /// Headless runner: aFrames frames of aDeltaTime seconds each.
    void RunFrames(int aFrames, float aDeltaTime);
    /// At most this many fixed steps per frame (default 8); the rest of a long frame is dropped.
    void SetMaxFixedStepsPerFrame(int aSteps) noexcept { _maxFixedSteps = aSteps < 1 ? 1 : aSteps; }
    [[nodiscard]] int fixedStepsLastFrame() const noexcept { return _fixedStepsLastFrame; }

    /// Registers work of a service at a phase; returns an id for RemoveHook.
    int AddHook(FramePhase aPhase, Hook aHook);
    void RemoveHook(int aId);

    /// A new live scene with no objects (runtime objects go to the active scene).
    Scene& CreateScene(std::string aName, bool aIsLive = true);
    /// Destroys a scene's objects and the scene itself.
    void UnloadScene(Scene& aScene);
    [[nodiscard]] Scene& ActiveScene();
    void SetActiveScene(Scene& aScene) noexcept { _activeScene = &aScene; }
    [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& Scenes() const noexcept { return _scenes; }
    /// Stores objects that never run (loaded templates, objects being built).
    [[nodiscard]] Scene& StorageScene();

    /// The world's service of type T, created (with a World& constructor) on first use.
    template <typename T>
    T& Service()
    {
        static_assert(std::is_base_of_v<WorldService, T>, "services derive from WorldService");
        for (const auto& service : _services)
            if (auto* typed = dynamic_cast<T*>(service.get()))
                return *typed;
        auto created = std::make_unique<T>(*this);
        T& result = *created;
        _services.push_back(std::move(created));
        return result;
    }
    /// The service of type T if it was created, else nullptr.
    template <typename T>
    [[nodiscard]] T* FindService() const noexcept
    {
        for (const auto& service : _services)
            if (auto* typed = dynamic_cast<T*>(service.get()))
                return typed;
        return nullptr;
    }

    /// Queues an object or component for destruction at the end of the frame.
    void QueueDestroy(Object& aObject);
    /// Number of behaviours currently listed for the per-frame walks.
    [[nodiscard]] size_t RunningBehaviourCount() const noexcept { return _behaviours.size() - _holes; }

    // Used by behaviours.
    void Register(Behaviour& aBehaviour);
    void Unregister(Behaviour& aBehaviour);
    /// Takes aBehaviour out of the walk of aHook (it left that hook as it is).
    void DropFromHook(Behaviour& aBehaviour, int aHook) noexcept;
    RoutineHandle StartRoutine(Behaviour& aOwner, Routine aRoutine);
    void StopRoutine(RoutineHandle aHandle);
    void StopRoutinesOf(const Behaviour& aOwner);
    [[nodiscard]] bool IsRoutineRunning(RoutineHandle aHandle) const noexcept;

private:
    struct RoutineEntry {
        Routine::Handle root;
        Behaviour* owner = nullptr;
        uint32_t generation = 1;
        int64_t lastStepFrame = -1;
        bool isRunning = false;
        bool isExecuting = false;
    };
    struct HookEntry {
        int id;
        Hook hook;
    };

    /// What a walk needs of a behaviour, kept in the list, so that a call touches only the
    /// list and what the behaviour's own hook touches.
    struct HookWalkEntry {
        Behaviour* behaviour;     ///< null: a hole
        void (*call)(Behaviour&); ///< the behaviour's hook as bound to its type; null until Start has run
    };
    struct HookWalk {
        std::vector<HookWalkEntry> members; ///< in registration order
        size_t holes = 0;
    };

    void RunHooks(FramePhase aPhase);
    template <int Hook> void RunBehaviourHook();
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ResumeRoutines();
    void RunDestroys();
    void CompactBehaviours();
    void FreeRoutine(uint32_t aIndex);

    std::vector<std::unique_ptr<WorldService>> _services; ///< destroyed after the scenes
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _storageScene = nullptr;

    std::vector<Behaviour*> _behaviours; ///< running behaviours in registration order; holes are null
    size_t _holes = 0;
    /// Per frame hook, the running behaviours that have work for it, in registration order:
    /// a walk visits exactly the behaviours the full list would call, without the others.
    HookWalk _hookWalks[3];
    std::vector<Behaviour*> _pendingStarts; ///< registered, not yet started; holes are null
    int _walkDepth = 0;

    std::vector<RoutineEntry> _routines;
    std::vector<uint32_t> _freeRoutines;

    std::vector<ObjectId> _destroyQueue;
    std::vector<ObjectId> _destroyScratch;

    std::vector<HookEntry> _hooks[static_cast<size_t>(FramePhase::Count)];
    int _nextHookId = 1;

    double _accumulator = 0.0;
    int _maxFixedSteps = 8;
    int _fixedStepsLastFrame = 0;
};

} // namespace Engine
