#pragma once

#include "shell/save/SaveBox.h"

namespace Brindle {

/// Reads and writes the SaveBox in the main key-value store. No state.
class SaveBoxLoader {
public:
    SaveBoxLoader() = delete;

    /// A new record with the defaults, then every field read from the store (a key never
    /// written keeps the default).
    [[nodiscard]] static SaveBox Load();
    /// Every field of aSaveBox read from the store; a key never written keeps the record's
    /// own value. Returns aSaveBox.
    static SaveBox& Load(SaveBox& aSaveBox);
    /// Writes every field under its key, commits the store to disk at once and applies the
    /// switches (Apply).
    static void Write(const SaveBox& aSaveBox);
    /// The game follows the switches: sounds are muted while enableSounds is false, and
    /// vibration plays only while enableVibro is true.
    static void Apply(const SaveBox& aSaveBox);
};

} // namespace Brindle
