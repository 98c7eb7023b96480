#pragma once

#include "persistence/ISavable.h"

#include <string>
#include <vector>

/// The application's version text under "applicationVersions". Loading it first starts the
/// game from scratch whenever the version changed: the whole store is wiped (every key,
/// those of other parts of the program included) and the running version stored. Before a
/// saved game is wiped (another version, a version key that is not text, or no version but
/// some of the game's own records), a whole copy of its file is kept beside it as
/// "<file>.before-<saved version or 'unknown'>-<UTC time>" and the wipe is logged with its
/// reason. A store holding only what other parts wrote before the first load (the template's
/// settings, the attribution record) is a first installation, wiped without a copy.
#include <vector>
class ApplicationVersionSaveLoader final : public ISavable {
public:
    /// aGameKeys: the keys of the game's own records, whose presence makes a store a saved game.
    ApplicationVersionSaveLoader(std::string aVersion, std::string aKey, std::vector<std::string> aGameKeys);

    /// Nothing: the version is written only when it changes.
    void Save() override;
    /// The first installation.
    void Load() override;
    /// Keeps the store when it holds the running version; otherwise wipes it and stores the
    /// running version. Both versions are logged when one is stored.
    void FirstInstallation() override;

private:
    /// Keeps the copy of the file and logs the wipe.
    static void WipeWithCopy(const std::string& aStoredVersion, const std::string& aReason);

    std::string _version;
    std::string _key;
    std::vector<std::string> _gameKeys;
};
