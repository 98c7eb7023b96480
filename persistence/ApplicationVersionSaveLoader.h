#pragma once

#include "persistence/ISavable.h"

#include <string>

/// The application's version text under "applicationVersions". Loading it first starts the
/// game from scratch whenever the version changed: the whole store is wiped (every key,
/// those of other parts of the program included) and the running version stored. Before a
/// store holding anything else is wiped (another version, or no version text at all), a
/// whole copy of its file is kept beside it as "<file>.before-<saved version or
/// 'unknown'>-<UTC time>" and the wipe is logged with its reason.
class ApplicationVersionSaveLoader final : public ISavable {
public:
    ApplicationVersionSaveLoader(std::string aVersion, std::string aKey);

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
};
