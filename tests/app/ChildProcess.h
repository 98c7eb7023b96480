#pragma once

// A built program of this project started in the background, in a home of the test's own,
// so a test can run two at once, wait for one to be under way, signal it and read what it
// wrote.

#include "app/ProgramRun.h"
#include "support/TempDir.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class ChildProcess {
public:
    /// Starts aProgram with aArguments; aEnvironment ("NAME=value") is added to a copy of
    /// this process's environment without HARVESTLINE_STORE and HARVESTLINE_ASSETS, whose
    /// data, config and temporary folders are in aHome. Output goes to aHome/<aName>.out and .err.
    ChildProcess(const TempDir& aHome, const std::string& aName, const std::filesystem::path& aProgram,
                 const std::vector<std::string>& aArguments, const std::vector<std::string>& aEnvironment = {})
        : _out(aHome / (aName + ".out")), _err(aHome / (aName + ".err"))
    {
        std::filesystem::create_directories(aHome / "tmp");
        std::vector<std::string> environment;
        const auto isReplaced = [](const std::string& aVariable) {
            for (const char* name : {"HARVESTLINE_STORE=", "HARVESTLINE_ASSETS=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=",
                                     "TMPDIR=", "DISPLAY=", "WAYLAND_DISPLAY="})
                if (aVariable.starts_with(name))
                    return true;
            return false;
        };
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (!isReplaced(*variable))
                environment.emplace_back(*variable);
        environment.push_back("XDG_DATA_HOME=" + aHome.Path().string());
        environment.push_back("XDG_CONFIG_HOME=" + aHome.Path().string());
        environment.push_back("TMPDIR=" + (aHome / "tmp").string());
        environment.insert(environment.end(), aEnvironment.begin(), aEnvironment.end());

        std::vector<std::string> argv{aProgram.string()};
        argv.insert(argv.end(), aArguments.begin(), aArguments.end());
        _pid = fork();
        if (_pid != 0)
            return;
        std::vector<char*> args;
        for (std::string& argument : argv)
            args.push_back(argument.data());
        args.push_back(nullptr);
        std::vector<char*> env;
        for (std::string& variable : environment)
            env.push_back(variable.data());
        env.push_back(nullptr);
        if (!freopen("/dev/null", "r", stdin) || !freopen(_out.c_str(), "w", stdout) || !freopen(_err.c_str(), "w", stderr))
            _exit(126);
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    ~ChildProcess()
    {
        if (_pid > 0 && !_isDone) {
            kill(_pid, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] pid_t Pid() const noexcept { return _pid; }
    void Signal(int aSignal) const { kill(_pid, aSignal); }
    /// True while the process runs.
    [[nodiscard]] bool IsRunning()
    {
        if (_isDone)
            return false;
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid)
            Finish(status);
        return !_isDone;
    }
    /// Waits for the end, at most aTimeout (then kills it); the exit code, or -1 after a signal.
    int Wait(std::chrono::seconds aTimeout = std::chrono::seconds(120))
    {
        const auto deadline = std::chrono::steady_clock::now() + aTimeout;
        while (IsRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!_isDone) {
            kill(_pid, SIGKILL);
            int status = 0;
            waitpid(_pid, &status, 0);
            Finish(status);
            _exitCode = -1;
        }
        return _exitCode;
    }
    [[nodiscard]] std::string Output() const { return ReadText(_out); }
    [[nodiscard]] std::string Error() const { return ReadText(_err); }

private:
    void Finish(int aStatus)
    {
        _isDone = true;
        _exitCode = WIFEXITED(aStatus) ? WEXITSTATUS(aStatus) : -1;
    }

    std::filesystem::path _out;
    std::filesystem::path _err;
    pid_t _pid = -1;
    bool _isDone = false;
    int _exitCode = -1;
};

/// Polls aCondition every 20 ms until it holds or aTimeout passes; its last answer.
inline bool WaitFor(const std::function<bool()>& aCondition, std::chrono::milliseconds aTimeout)
{
    const auto deadline = std::chrono::steady_clock::now() + aTimeout;
    while (!aCondition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return aCondition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace TestSupport
