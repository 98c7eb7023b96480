#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Kiln::Json {

/// What the Kiln JSON readers throw for text or bytes they cannot read. Message() is the
/// bare message ("KilnJSON Parse: To many closing brackets."); what() adds the place:
/// line and column for text, the byte offset for the stream form.
class KilnJSONException : public std::runtime_error {
public:
    /// A fault in text at aOffset (bytes from the start), on aLine and aColumn (both from 1).
    KilnJSONException(const std::string& aMessage, size_t aOffset, size_t aLine, size_t aColumn)
        : std::runtime_error(aMessage + " (line " + std::to_string(aLine) + ", column " + std::to_string(aColumn) + ")"),
          _message(aMessage), _offset(aOffset), _line(aLine), _column(aColumn)
    {
    }
    /// A fault in the stream form at byte aOffset.
    KilnJSONException(const std::string& aMessage, size_t aOffset)
        : std::runtime_error(aMessage + " (byte " + std::to_string(aOffset) + ")"), _message(aMessage), _offset(aOffset)
    {
    }
    /// A fault without a place (a missing file).
    explicit KilnJSONException(const std::string& aMessage) : std::runtime_error(aMessage), _message(aMessage) {}

    [[nodiscard]] const std::string& Message() const noexcept { return _message; }
    [[nodiscard]] size_t Offset() const noexcept { return _offset; }
    /// 0 when the fault is not in text.
    [[nodiscard]] size_t Line() const noexcept { return _line; }
    [[nodiscard]] size_t Column() const noexcept { return _column; }

private:
    std::string _message;
    size_t _offset = 0;
    size_t _line = 0;
    size_t _column = 0;
};

} // namespace Kiln::Json
