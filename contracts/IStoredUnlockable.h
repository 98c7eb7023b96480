#pragma once

/// What the save loaders read and write on a saved unlockable besides the two contracts it
/// implements beside this one, once each: IInstallableID (its stage identifier, matched
/// against the records) and IStoredObject (its dirty flag, set by the object whenever a
/// saved field changes and cleared only by the loaders). `SavedUnlockable` implements all
/// three once for the stage's classes. Setting a field through this contract only stores
/// the value: the object applies it itself before its first frame (Unlock(false) or
/// Lock(false)).
class IStoredUnlockable {
public:
    virtual ~IStoredUnlockable() = default;
    [[nodiscard]] virtual bool IsUnlocked() const = 0;
    virtual void SetIsUnlocked(bool aIsUnlocked) = 0;
};

// The kinds of saved unlockables, one loader and one store key each. A class takes the
// marker of its kind; the registry files it by that marker.

/// A prop or decoration shown when bought; saved under "simpleUnlockables".
class IStoredSimpleUnlockable : public virtual IStoredUnlockable {};
/// A production line; saved under "lines".
class IStoredLine : public virtual IStoredUnlockable {};
/// A porter or loader; saved under "assistants".
class IStoredAssistant : public virtual IStoredUnlockable {};
/// A pickup point with its counter; saved under "pickupPoints".
class IStoredPickupPoint : public virtual IStoredUnlockable {};
/// A gate opened by its key; saved under "bigDoors".
class IStoredBigDoors : public virtual IStoredUnlockable {};
/// A passage; saved under "doors".
class IStoredDoors : public virtual IStoredUnlockable {};
