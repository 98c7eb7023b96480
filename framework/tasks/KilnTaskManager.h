#pragma once

#include "framework/core/Event.h"
#include "framework/tasks/ITask.h"
#include "framework/tasks/KilnTask.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kiln::Tasks {

class KilnTaskManager;
class KilnTaskManagerScenario;

enum class UpdateMode : int32_t { Auto = 0, Manual = 1 };

using TaskManagerDelegate = std::function<void(KilnTaskManager&)>;
using TaskManagerCompleteDelegate = std::function<void()>;

/// Runs a queue of tasks one after another, one step per frame: a task is called every
/// step until it reports done, an instant task once, a delay until the engine's scaled
/// frame times summed over its steps reach its length in seconds. A cycled manager puts
/// each finished task back at the end of the queue (unless the task ignores the cycle).
///
/// Builders chain and start the manager: `KilnTaskManager::Do(true)->Task(...).Delay(0.5f)`.
/// The first step of a new manager's first task happens in the next walk of the task
/// scenario. In Auto mode that scenario steps the manager once per frame inside
/// KilnEngine::Execute() and keeps it alive while it runs; in Manual mode the owner calls
/// Execute(). Managers are shared objects: make them with Do (or std::make_shared).
///
/// Builders that carry arguments take the cycle flag last and always:
/// `Task(process, arg1, arg2, ignoreCycle)`; the forms without arguments default it to false.
///
/// A task process that throws ends the frame's walk; its manager is left exactly as it was
/// before the step (the task stays the running one and is tried again in the next step).
class KilnTaskManager : public std::enable_shared_from_this<KilnTaskManager> {
public:
    explicit KilnTaskManager(bool aIsCycled = false) noexcept : _isCycled(aIsCycled) {}
    ~KilnTaskManager();
    KilnTaskManager(const KilnTaskManager&) = delete;
    KilnTaskManager& operator=(const KilnTaskManager&) = delete;

    /// A new, not yet started manager.
    [[nodiscard]] static std::shared_ptr<KilnTaskManager> Do(bool aIsCycled = false);

    /// Raised once when the manager finds its queue done, in the step after the last task
    /// finished. A cycled manager whose tasks keep the cycle never finishes.
    Kiln::Core::Event<KilnTaskManager&> EventFinished;

    /// Appends a task called each step until aProcess returns true.
    template <typename TProcess, typename... TArgsThenIgnoreCycle>
    KilnTaskManager& Task(TProcess&& aProcess, TArgsThenIgnoreCycle&&... aArgsThenIgnoreCycle)
    {
        return Append<KilnTask>(false, std::forward<TProcess>(aProcess),
                                std::forward_as_tuple(std::forward<TArgsThenIgnoreCycle>(aArgsThenIgnoreCycle)...));
    }
    /// Appends a task called once.
    template <typename TProcess, typename... TArgsThenIgnoreCycle>
    KilnTaskManager& InstantTask(TProcess&& aProcess, TArgsThenIgnoreCycle&&... aArgsThenIgnoreCycle)
    {
        return Append<KilnInstantTask>(false, std::forward<TProcess>(aProcess),
                                       std::forward_as_tuple(std::forward<TArgsThenIgnoreCycle>(aArgsThenIgnoreCycle)...));
    }
    /// As Task, at the front of the queue.
    template <typename TProcess, typename... TArgsThenIgnoreCycle>
    KilnTaskManager& UrgentTask(TProcess&& aProcess, TArgsThenIgnoreCycle&&... aArgsThenIgnoreCycle)
    {
        return Append<KilnTask>(true, std::forward<TProcess>(aProcess),
                                std::forward_as_tuple(std::forward<TArgsThenIgnoreCycle>(aArgsThenIgnoreCycle)...));
    }
    /// As InstantTask, at the front of the queue.
    template <typename TProcess, typename... TArgsThenIgnoreCycle>
    KilnTaskManager& UrgentInstantTask(TProcess&& aProcess, TArgsThenIgnoreCycle&&... aArgsThenIgnoreCycle)
    {
        return Append<KilnInstantTask>(true, std::forward<TProcess>(aProcess),
                                       std::forward_as_tuple(std::forward<TArgsThenIgnoreCycle>(aArgsThenIgnoreCycle)...));
    }
    /// Appends a wait of aTime seconds of scaled frame time.
    KilnTaskManager& Delay(float aTime, bool aIgnoreCycle = false);
    /// As Delay, at the front of the queue.
    KilnTaskManager& UrgentDelay(float aTime, bool aIgnoreCycle = false);

    /// Sets the one-shot completion callback, replacing any earlier one. It runs right
    /// after EventFinished and is cleared before it runs.
    KilnTaskManager& OnComplete(TaskManagerCompleteDelegate aCallback);
    /// Switching a started manager to Manual takes it out of the task scenario; back to
    /// Auto puts it in. Setting the mode it has changes nothing.
    KilnTaskManager& SetUpdateMode(UpdateMode aUpdateMode);
    [[nodiscard]] UpdateMode GetUpdateMode() const noexcept { return _updateMode; }

    /// One step: nothing when not started or paused; with no running task the manager
    /// stops and reports that it finished; otherwise the running task runs and, when it
    /// is done, the next one becomes current.
    void Execute();
    /// Abandons the running task as if it had finished.
    void Break();
    /// Stops the manager and releases every queued task; the running task stays current.
    void Kill();

    /// Tasks waiting in the queue (the running task is not counted).
    [[nodiscard]] int32_t TaskCount() const noexcept { return static_cast<int32_t>(_queue.size()); }
    [[nodiscard]] bool HasTask() const noexcept { return _isHasTask; }
    [[nodiscard]] bool IsCycled() const noexcept { return _isCycled; }
    void SetIsCycled(bool aIsCycled) noexcept { _isCycled = aIsCycled; }
    /// A paused manager's steps do nothing.
    [[nodiscard]] bool IsPaused() const noexcept { return _isPaused; }
    void SetIsPaused(bool aIsPaused) noexcept { _isPaused = aIsPaused; }
    [[nodiscard]] bool IsStarted() const noexcept { return _isStarted; }
    void SetIsStarted(bool aIsStarted) noexcept { _isStarted = aIsStarted; }

    /// The task-manager scenario. The first use adds it to the engine's root with
    /// priority -1; so does the first use after the root was replaced.
    [[nodiscard]] static KilnTaskManagerScenario& Scenario();

private:
    template <template <typename...> class TTask, typename TProcess, typename TTuple>
    KilnTaskManager& Append(bool aIsUrgent, TProcess&& aProcess, TTuple&& aArgsThenIgnoreCycle)
    {
        constexpr std::size_t size = std::tuple_size_v<std::remove_reference_t<TTuple>>;
        if constexpr (size == 0) {
            return Append<TTask>(aIsUrgent, std::forward<TProcess>(aProcess), std::tuple<bool>(false));
        } else {
            using Flag = std::remove_cvref_t<std::tuple_element_t<size - 1, std::remove_reference_t<TTuple>>>;
            static_assert(std::is_same_v<Flag, bool>,
                          "a task builder with arguments takes the ignore-cycle flag as its last argument");
            return Build<TTask>(aIsUrgent, std::forward<TProcess>(aProcess), aArgsThenIgnoreCycle,
                                std::make_index_sequence<size - 1>{});
        }
    }

    template <template <typename...> class TTask, typename TProcess, typename TTuple, std::size_t... I>
    KilnTaskManager& Build(bool aIsUrgent, TProcess&& aProcess, TTuple& aArgsThenIgnoreCycle, std::index_sequence<I...>)
    {
        using Made = TTask<std::decay_t<std::tuple_element_t<I, std::remove_reference_t<TTuple>>>...>;
        const bool ignoreCycle = std::get<sizeof...(I)>(aArgsThenIgnoreCycle);
        auto task = std::make_shared<Made>(ignoreCycle);
        task->SetProcess(std::forward<TProcess>(aProcess));
        task->SetArguments(std::forward<std::tuple_element_t<I, std::remove_reference_t<TTuple>>>(
            std::get<I>(aArgsThenIgnoreCycle))...);
        return Enqueue(std::move(task), aIsUrgent);
    }

    KilnTaskManager& Enqueue(std::shared_ptr<ITask> aTask, bool aIsUrgent);
    void Start();
    void Stop();
    void NextTask(bool aIgnoreCycle);
    bool DelayProcess(float aTime);
    void Finish();

    TaskManagerCompleteDelegate _completeDelegate;
    std::vector<std::shared_ptr<ITask>> _queue;
    std::shared_ptr<ITask> _currentTask;
    bool _isHasTask = false;
    float _delay = 0.0f;
    UpdateMode _updateMode = UpdateMode::Auto;
    bool _isCycled;
    bool _isPaused = false;
    bool _isStarted = false;
};

} // namespace Kiln::Tasks
