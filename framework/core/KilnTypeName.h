#pragma once

#include <string>
#include <typeindex>

namespace Kiln::Core {

/// The readable, qualified name of a type ("Kiln::Core::KilnEntity"), for log lines and
/// error messages.
[[nodiscard]] std::string KilnTypeName(std::type_index aType);

} // namespace Kiln::Core
