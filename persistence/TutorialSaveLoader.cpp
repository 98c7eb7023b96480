/*
 * Moves a single checkpoint number between the tutorial and the store. Saving depends on the
 * tutorial's own need-save flag, while loading sets a checkpoint whenever a tutorial exists.
 */
#include "persistence/TutorialSaveLoader.h"

#include "contracts/IStoredObject.h"
#include "contracts/StoredText.h"
#include "persistence/IStoredTutorial.h"
#include "persistence/SaveLimits.h"
#include "platform/store/PlayerPrefs.h"

#include <utility>

TutorialSaveLoader::TutorialSaveLoader(IStoredTutorial* aTutorial, std::string aKey) : _tutorial(aTutorial), _key(std::move(aKey)) {}

void TutorialSaveLoader::Save()
{
    // The flag belongs to IStoredObject, a separate interface, hence the cast. A null tutorial
    // also yields null here and ends the save.
    auto* stored = dynamic_cast<IStoredObject*>(_tutorial);
    if (stored == nullptr || !stored->NeedSaveObject())
        return;
    Engine::PlayerPrefs::SetInt(_key, _tutorial->LastPassedCheckpointID());
    // Cleared only after the write, so later autosaves skip an unchanged checkpoint.
    stored->SetNeedSaveObject(false);
}

void TutorialSaveLoader::Load()
{
    if (_tutorial == nullptr)
        return;
    int stored = 0;
    if (!StoredText::ReadInteger(_key, stored, SaveLimits::kMinCheckpoint, SaveLimits::kMaxCheckpoint)) {
        FirstInstallation();
        return;
    }
    _tutorial->SetLastPassedCheckpointID(stored);
}

void TutorialSaveLoader::FirstInstallation()
{
    if (_tutorial != nullptr)
        _tutorial->SetLastPassedCheckpointID(0);
}
