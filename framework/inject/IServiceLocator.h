#pragma once

#include "framework/inject/TypeId.h"

#include <string_view>

namespace Kiln::Inject {

/// Resolves registered services. Throws InjectException for a type or key that is not
/// registered, and for a type the container cannot make.
class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;

    /// The service registered for T under aKey (empty: the default key). Owned by the
    /// container or, for a ready instance, by whoever registered it; never null.
    template <typename T>
    [[nodiscard]] T* Resolve(std::string_view aKey = {})
    {
        return static_cast<T*>(Resolve(TypeId::Of<T>(), aKey));
    }

    /// The service as a pointer to aType.
    [[nodiscard]] virtual void* Resolve(TypeId aType, std::string_view aKey) = 0;
};

} // namespace Kiln::Inject
