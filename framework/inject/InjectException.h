#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Kiln::Inject {

/// Raised by the container for registration conflicts and failed resolves. A registration
/// conflict carries the error that caused it as its inner error.
class InjectException : public std::runtime_error {
public:
    explicit InjectException(const std::string& aMessage, std::exception_ptr aInnerError = nullptr)
        : std::runtime_error(aMessage), _innerError(std::move(aInnerError))
    {
    }

    /// The error this one wraps, or null.
    [[nodiscard]] const std::exception_ptr& InnerError() const noexcept { return _innerError; }
    /// The inner error's message, or empty when there is none.
    [[nodiscard]] std::string InnerMessage() const
    {
        if (!_innerError)
            return {};
        try {
            std::rethrow_exception(_innerError);
        } catch (const std::exception& aError) {
            return aError.what();
        } catch (...) {
            return {};
        }
    }

private:
    std::exception_ptr _innerError;
};

} // namespace Kiln::Inject
