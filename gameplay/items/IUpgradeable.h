#pragma once

/// An object that can be raised to a given processing stage (items, raised by machines).
class IUpgradeable {
public:
    virtual ~IUpgradeable() = default;
    /// Raises the object to the absolute stage aLevel; false when it cannot be raised.
    virtual bool TryUpgrade(int aLevel) = 0;
};
