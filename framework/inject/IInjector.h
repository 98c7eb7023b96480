#pragma once

#include "framework/inject/Type.h"

namespace Kiln::Inject {

/// Fills an object's injected members by resolving their declared types.
class IInjector {
public:
    virtual ~IInjector() = default;

    /// Injects using the member list of T (not of the object's run-time type); returns aObject.
    template <typename T>
    T* Inject(T* aObject)
    {
        return static_cast<T*>(Inject(Type::Of<T>(), aObject));
    }

    /// Injects aObject, which points to an aType; returns aObject.
    virtual void* Inject(const Type& aType, void* aObject) = 0;
};

} // namespace Kiln::Inject
