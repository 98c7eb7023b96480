#pragma once

#include "persistence/ISavable.h"

#include <string>

class IStoredTutorial;

/// The tutorial's last passed checkpoint under "tutorial", an integer. Written only once the
/// tutorial marks itself for saving; a stage without a tutorial saves nothing here.
class TutorialSaveLoader final : public ISavable {
public:
    /// Borrows aTutorial (may be null).
    TutorialSaveLoader(IStoredTutorial* aTutorial, std::string aKey);

    /// Stores the checkpoint and clears the flag, only while the flag is set.
    void Save() override;
    /// The stored checkpoint, or 0 with none stored. Nothing is written.
    void Load() override;
    /// Checkpoint 0: no checkpoint passed yet.
    void FirstInstallation() override;

private:
    IStoredTutorial* _tutorial;
    std::string _key;
};
