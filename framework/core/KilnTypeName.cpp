/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name on failure.
 */
#include "framework/core/KilnTypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Kiln::Core {

std::string KilnTypeName(std::type_index aType)
{
    int status = 0;
    // The returned buffer is malloc-allocated, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status != 0 || demangled == nullptr)
        return aType.name();
    return demangled.get();
}

} // namespace Kiln::Core
