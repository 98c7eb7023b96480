#pragma once

namespace Kiln::Tasks {

/// One step of a task manager's queue.
class ITask {
public:
    virtual ~ITask() = default;
    /// When true, a cycled manager drops the task once it finishes instead of queueing it again.
    [[nodiscard]] virtual bool IgnoreCycle() const noexcept = 0;
    virtual void SetIgnoreCycle(bool aIgnoreCycle) noexcept = 0;
    /// Runs one step; true when the task is finished.
    virtual bool Execute() = 0;
    /// Drops the callback and the stored arguments.
    virtual void Release() = 0;
};

} // namespace Kiln::Tasks
