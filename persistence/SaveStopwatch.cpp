/*
 * Formats elapsed time into a fixed buffer inside Line; the string-returning method is a wrapper
 * that copies that buffer out.
 */
#include "persistence/SaveStopwatch.h"

#include <algorithm>
#include <charconv>

// The temporary Line lives until the end of this expression, so its view is still valid while the
// string copies it.
std::string SaveStopwatch::ElapsedMilliseconds() const { return std::string(ElapsedLine({}).Text()); }

SaveStopwatch::Line SaveStopwatch::ElapsedLine(std::string_view aSuffix) const noexcept
{
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    Line line;
    char* const begin = line._text.data();
    // The shortest round-trip form of a double takes at most 24 characters, so it always fits.
    const auto result = std::to_chars(begin, begin + line._text.size(), milliseconds);
    const size_t digits = static_cast<size_t>(result.ptr - begin);
    // With 24 digits written, 72 of the 96 characters remain for the suffix.
    const size_t suffix = std::min(aSuffix.size(), line._text.size() - digits);
    std::copy_n(aSuffix.data(), suffix, result.ptr);
    line._size = digits + suffix;
    return line;
}
