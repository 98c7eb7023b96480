#include "persistence/SaveStopwatch.h"

#include <array>
#include <charconv>

std::string SaveStopwatch::ElapsedMilliseconds() const
{
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), milliseconds);
    return std::string(digits.data(), result.ptr);
}
