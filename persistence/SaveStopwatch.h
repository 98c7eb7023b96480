#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

/// Times a set-up or save step for its log line.
class SaveStopwatch {
public:
    /// A log line built in place, without the heap: the milliseconds, then a suffix.
    class Line {
    public:
        /// Characters a line holds; a longer suffix is cut there.
        static constexpr size_t kCapacity = 96;

        [[nodiscard]] std::string_view Text() const noexcept { return {_text.data(), _size}; }

    private:
        friend class SaveStopwatch;
        std::array<char, kCapacity> _text{};
        size_t _size = 0;
    };

    SaveStopwatch() : _start(std::chrono::steady_clock::now()) {}

    /// Milliseconds since construction, in the shortest digits that read back the same.
    [[nodiscard]] std::string ElapsedMilliseconds() const;
    /// `ElapsedMilliseconds()` followed by aSuffix, for a log line on a path that must not
    /// allocate (the autosave).
    [[nodiscard]] Line ElapsedLine(std::string_view aSuffix) const noexcept;

private:
    std::chrono::steady_clock::time_point _start;
};
