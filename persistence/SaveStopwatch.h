#pragma once

#include <chrono>
#include <string>

/// Times a set-up or save step for its log line.
class SaveStopwatch {
public:
    SaveStopwatch() : _start(std::chrono::steady_clock::now()) {}

    /// Milliseconds since construction, in the shortest digits that read back the same.
    [[nodiscard]] std::string ElapsedMilliseconds() const;

private:
    std::chrono::steady_clock::time_point _start;
};
