/*
 * Steps one current task at a time and feeds it from a queue. Enqueue starts the manager, which
 * moves the first task up and, in Auto mode, registers with the scenario that calls Execute. Each
 * finished task makes way for the next, until a step finds none and Finish stops the manager; a
 * later Enqueue starts it again.
 */
#include "framework/tasks/KilnTaskManager.h"

#include "framework/A.h"
#include "framework/core/KilnLazyScenario.h"
#include "framework/tasks/KilnTaskManagerScenario.h"

#include "platform/core/Time.h"

namespace Kiln::Tasks {

KilnTaskManagerScenario& KilnTaskManager::Scenario()
{
    return Kiln::Core::KilnLazyScenario<KilnTaskManagerScenario, -1>::Get();
}

KilnTaskManager::~KilnTaskManager() = default;

std::shared_ptr<KilnTaskManager> KilnTaskManager::Do(bool aIsCycled)
{
    return std::make_shared<KilnTaskManager>(aIsCycled);
}

KilnTaskManager& KilnTaskManager::Delay(float aTime, bool aIgnoreCycle)
{
    // Captures a raw this: the manager owns the task, and a shared_ptr here would form a cycle
    // keeping both alive.
    return Task([this](float aDelayTime) { return DelayProcess(aDelayTime); }, aTime, aIgnoreCycle);
}

KilnTaskManager& KilnTaskManager::UrgentDelay(float aTime, bool aIgnoreCycle)
{
    return UrgentTask([this](float aDelayTime) { return DelayProcess(aDelayTime); }, aTime, aIgnoreCycle);
}

KilnTaskManager& KilnTaskManager::OnComplete(TaskManagerCompleteDelegate aCallback)
{
    _completeDelegate = std::move(aCallback);
    return *this;
}

KilnTaskManager& KilnTaskManager::SetUpdateMode(UpdateMode aUpdateMode)
{
    // Guards against a second registration, as the scenario's Add does not check for duplicates.
    if (aUpdateMode == _updateMode)
        return *this;
    _updateMode = aUpdateMode;
    if (!_isStarted)
        return *this;
    if (aUpdateMode == UpdateMode::Manual)
        Scenario().Remove(*this);
    else
        Scenario().Add(shared_from_this());
    return *this;
}

KilnTaskManager& KilnTaskManager::Enqueue(std::shared_ptr<ITask> aTask, bool aIsUrgent)
{
    // Urgent tasks do not interrupt the running one, and the last added goes first: urgent A then
    // urgent B run as B, A.
    if (aIsUrgent)
        _queue.insert(_queue.begin(), std::move(aTask));
    else
        _queue.push_back(std::move(aTask));
    Start();
    return *this;
}

void KilnTaskManager::Execute()
{
    if (!_isStarted || _isPaused)
        return;
    if (!_isHasTask) {
        Finish();
        return;
    }
    // Held for the step: the process may Break or Kill this manager, which drops the task.
    const std::shared_ptr<ITask> task = _currentTask;
    const bool isDone = task->Execute();
    // If the process called Break, another task may be current already, and advancing again would
    // skip it.
    if (isDone && _currentTask == task)
        NextTask(task->IgnoreCycle());
}

void KilnTaskManager::Break() { NextTask(_currentTask != nullptr && _currentTask->IgnoreCycle()); }

void KilnTaskManager::Kill()
{
    Stop();
    for (const std::shared_ptr<ITask>& task : _queue)
        task->Release();
    _queue.clear();
}

void KilnTaskManager::Start()
{
    if (_isStarted)
        return;
    if (_updateMode == UpdateMode::Auto) {
        std::shared_ptr<KilnTaskManager> self = weak_from_this().lock();
        A::Assert(self == nullptr, "A task manager in Auto mode must be made with KilnTaskManager::Do.",
                  "[KilnTaskManager]");
        if (self != nullptr)
            Scenario().Add(std::move(self));
    }
    NextTask(false);
    _isPaused = false;
    _isStarted = true;
}

// The scenario may hold the last reference to this manager; its walk keeps one of its own
// for the step, so removing here never destroys the manager under its own call.
void KilnTaskManager::Stop()
{
    if (!_isStarted)
        return;
    if (_updateMode == UpdateMode::Auto)
        Scenario().Remove(*this);
    _isStarted = false;
}

// The delay sum belongs to the running task: a delay abandoned by Break or Kill must not
// shorten the next one.
void KilnTaskManager::NextTask(bool aIgnoreCycle)
{
    _delay = 0.0f;
    if (_currentTask != nullptr) {
        // Requeued before the front is taken, so a cycled manager with a single task gets that
        // same task back.
        if (!_isCycled || aIgnoreCycle)
            _currentTask->Release();
        else
            _queue.push_back(_currentTask);
        _currentTask.reset();
    }
    if (!_queue.empty()) {
        _currentTask = std::move(_queue.front());
        _queue.erase(_queue.begin());
    }
    _isHasTask = _currentTask != nullptr;
}

bool KilnTaskManager::DelayProcess(float aTime)
{
    _delay += Engine::Time::deltaTime();
    // With a length of 0.5 and frames of 0.2, the sums 0.2, 0.4 and 0.6 finish on the third step;
    // the extra 0.1 is not carried over. A length of zero ends on the first step.
    if (aTime > _delay)
        return false;
    _delay = 0.0f;
    return true;
}

void KilnTaskManager::Finish()
{
    // Stopped first, so a handler that enqueues a task starts the manager anew.
    Stop();
    EventFinished(*this);
    TaskManagerCompleteDelegate complete = std::move(_completeDelegate);
    // A moved-from std::function has an unspecified value, hence the explicit clear; it precedes
    // the call so that a callback set from inside is kept.
    _completeDelegate = nullptr;
    if (complete)
        complete();
}

} // namespace Kiln::Tasks
