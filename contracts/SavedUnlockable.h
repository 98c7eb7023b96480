#pragma once

#include "contracts/IInstallableID.h"
#include "contracts/IStoredObject.h"
#include "contracts/IStoredUnlockable.h"

/// The three saved values every saved unlockable carries, with their accessors: its stage
/// identifier (IInstallableID), its unlocked flag (IStoredUnlockable) and its dirty flag
/// (IStoredObject). A saved class takes this beside the marker of its kind (`IStoredLine`,
/// `IStoredDoors`, ...), names "_id" and "_isUnlocked" in its own Describe, and sets
/// `_needSaveObject` whenever a saved field changes. The accessors only store and read the
/// values; applying them is the class's own business.
class SavedUnlockable : public IInstallableID, public IStoredObject, public virtual IStoredUnlockable {
public:
    /// Handed out by the identifier installer when the stage wakes; a scene's `_id` is
    /// overwritten then (it stays only on an object inactive at that moment).
    [[nodiscard]] int ID() const noexcept override { return _id; }
    void SetID(int aId) noexcept override { _id = aId; }
    [[nodiscard]] bool IsUnlocked() const noexcept override { return _isUnlocked; }
    void SetIsUnlocked(bool aIsUnlocked) noexcept override { _isUnlocked = aIsUnlocked; }
    [[nodiscard]] bool NeedSaveObject() const noexcept override { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) noexcept override { _needSaveObject = aNeedSave; }

protected:
    SavedUnlockable() = default;

    /// The saved fields as members, for the owner's Describe (`Field("_id", IdField())`):
    /// a component's own `_id` name is ambiguous with the engine object's.
    [[nodiscard]] static constexpr int SavedUnlockable::*IdField() noexcept { return &SavedUnlockable::_id; }
    [[nodiscard]] static constexpr bool SavedUnlockable::*IsUnlockedField() noexcept { return &SavedUnlockable::_isUnlocked; }

    int _id = 0;
    bool _isUnlocked = false;
    bool _needSaveObject = false;
};
