#pragma once

#include "framework/tasks/ITask.h"

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace Kiln::Tasks {

/// A task whose callback is called once per step until it returns true. The variants with
/// template arguments call it with the arguments stored by SetArguments.
template <typename... TArgs>
class KilnTask : public ITask {
public:
    using Process = std::function<bool(TArgs...)>;

    explicit KilnTask(bool aIgnoreCycle = false) noexcept : _ignoreCycle(aIgnoreCycle) {}

    [[nodiscard]] bool IgnoreCycle() const noexcept override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnoreCycle) noexcept override { _ignoreCycle = aIgnoreCycle; }

    /// Calls the callback with the stored arguments; a task without a callback (or without
    /// its arguments) is finished.
    bool Execute() override
    {
        if (!_process)
            return true;
        if constexpr (sizeof...(TArgs) == 0) {
            return _process();
        } else {
            if (!_arguments)
                return true;
            return std::apply(_process, *_arguments);
        }
    }
    void Release() override
    {
        _process = nullptr;
        _arguments.reset();
    }

    KilnTask& SetProcess(Process aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    KilnTask& SetArguments(TArgs... aArgs)
    {
        _arguments.emplace(std::move(aArgs)...);
        return *this;
    }

private:
    bool _ignoreCycle;
    Process _process;
    std::optional<std::tuple<TArgs...>> _arguments;
};

/// A task whose callback is called once; it is finished after that one step.
template <typename... TArgs>
class KilnInstantTask : public ITask {
public:
    using Process = std::function<void(TArgs...)>;

    explicit KilnInstantTask(bool aIgnoreCycle = false) noexcept : _ignoreCycle(aIgnoreCycle) {}

    [[nodiscard]] bool IgnoreCycle() const noexcept override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnoreCycle) noexcept override { _ignoreCycle = aIgnoreCycle; }

    bool Execute() override
    {
        if (!_process)
            return true;
        if constexpr (sizeof...(TArgs) == 0) {
            _process();
        } else if (_arguments) {
            std::apply(_process, *_arguments);
        }
        return true;
    }
    void Release() override
    {
        _process = nullptr;
        _arguments.reset();
    }

    KilnInstantTask& SetProcess(Process aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    KilnInstantTask& SetArguments(TArgs... aArgs)
    {
        _arguments.emplace(std::move(aArgs)...);
        return *this;
    }

private:
    bool _ignoreCycle;
    Process _process;
    std::optional<std::tuple<TArgs...>> _arguments;
};

} // namespace Kiln::Tasks
