#pragma once

/// A save loader: keeps one kind of saved state under one key of the key-value store.
class ISavable {
public:
    virtual ~ISavable() = default;
    /// Writes the loader's state to the store.
    virtual void Save() = 0;
    /// Reads it back into the stage objects; with nothing stored (or nothing readable) under
    /// the key, creates the first-installation state instead.
    virtual void Load() = 0;
    /// Creates and stores the state of a fresh installation.
    virtual void FirstInstallation() = 0;
};
