#pragma once

#include "platform/scene/TypeRegistry.h"

/// A stage object bought through an unlockable area: it has a locked and an unlocked state.
/// aSaveData asks the object to mark itself for the next save; each class decides
/// whether it honours it.
class IUnlockable {
public:
    virtual ~IUnlockable() = default;
    virtual void Unlock(bool aSaveData) = 0;
    virtual void Lock(bool aSaveData) = 0;
};

/// Declares Unlock and Lock bindable from event lists ({"method": "Unlock", "args": [true]}).
/// Every IUnlockable calls it from its own Describe, so an area's unlock events reach any
/// kind of target through this one contract.
template <typename T>
void DescribeUnlockable(Engine::TypeBuilder<T>& aType)
{
    static_assert(std::is_base_of_v<IUnlockable, T>, "only unlockable types bind Unlock and Lock");
    aType.Method("Unlock", &IUnlockable::Unlock).Method("Lock", &IUnlockable::Lock);
}
